// vorlex_respack <art folder> <output.cpp>: checks the show's pictures against
// the catalogue and writes the executable's resource table. Any picture that
// does not fit fails the build, naming its file.

#include "tools/respack/art_folder.h"
#include "tools/respack/icons.h"
#include "tools/respack/shell_resources.h"
#include "tools/respack/table_writer.h"
#include "tools/respack/version_block.h"

#include "platform/res/res.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

std::vector<respack::Resource> otherResources() {
  std::vector<respack::Resource> resources;
  resources.push_back({u"", res::RT_RCDATA, respack::kMenuBarId, respack::menuBarResource()});
  resources.push_back({u"", res::RT_MENU, respack::kMenuBarId, respack::menuResource()});
  for (respack::Resource& icon : respack::iconResources()) {
    resources.push_back(std::move(icon));
  }
  resources.push_back({u"", res::RT_VERSION, respack::kVersionId, respack::versionResource()});
  return resources;
}

// Writes beside the output and renames, so a failed run leaves no half table.
bool writeAtomically(const std::string& path, const std::vector<respack::Resource>& resources) {
  const std::string partial = path + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    respack::writeTableSource(out, resources);
    out.flush();
    if (!out) {
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  return !error;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: vorlex_respack <art folder> <output.cpp>\n";
    return 2;
  }
  respack::ArtFolder art = respack::readArtFolder(argv[1]);
  if (!art.faults.empty()) {
    for (const std::string& fault : art.faults) {
      std::cerr << "vorlex_respack: " << fault << '\n';
    }
    std::cerr << "vorlex_respack: " << art.faults.size() << " picture(s) do not fit the catalogue\n";
    std::error_code ignored;
    std::filesystem::remove(argv[2], ignored); // no stale table stays behind
    return 1;
  }
  std::vector<respack::Resource> resources = std::move(art.pictures);
  for (respack::Resource& other : otherResources()) {
    resources.push_back(std::move(other));
  }
  if (!writeAtomically(argv[2], resources)) {
    std::cerr << "vorlex_respack: " << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
