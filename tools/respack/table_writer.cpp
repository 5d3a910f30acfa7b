#include "tools/respack/table_writer.h"

#include <string>

namespace respack {
namespace {

constexpr std::size_t kBytesPerLine = 24;

std::string arrayName(std::size_t index) { return "kResource" + std::to_string(index); }

std::string typeNameLiteral(const std::u16string& name) {
  std::string text = "u\"";
  for (const char16_t c : name) {
    if (c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\') {
      text += static_cast<char>(c);
    } else {
      constexpr const char* digits = "0123456789abcdef";
      text += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) {
        text += digits[(c >> shift) & 0xF];
      }
    }
  }
  return text + "\"";
}

void writeBytes(std::ostream& out, const std::vector<std::uint8_t>& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out << (i % kBytesPerLine == 0 ? "\n  " : "") << unsigned{bytes[i]} << ',';
  }
}

} // namespace

void writeTableSource(std::ostream& out, const std::vector<Resource>& resources) {
  out << "// Made by the resource packer from the artwork folder. Do not edit.\n"
         "#include \"platform/res/res.h\"\n\n"
         "#include <cstdint>\n\n"
         "namespace {\n\n";
  for (std::size_t i = 0; i < resources.size(); ++i) {
    const Resource& r = resources[i];
    // An empty resource still needs one byte of storage for its array.
    out << "alignas(4) const std::uint8_t " << arrayName(i) << "[] = {";
    writeBytes(out, r.bytes.empty() ? std::vector<std::uint8_t>{0} : r.bytes);
    out << "\n};\n";
  }
  out << "\nconst res::Entry kTable[] = {\n";
  for (std::size_t i = 0; i < resources.size(); ++i) {
    const Resource& r = resources[i];
    out << "  {" << (r.typeName.empty() ? std::string("nullptr") : typeNameLiteral(r.typeName)) << ", " << r.type
        << ", " << r.id << ", " << arrayName(i) << ", " << r.bytes.size() << "u},\n";
  }
  out << "};\n\n"
         "struct Installer {\n"
         "  Installer() { res::installTable(kTable); }\n"
         "};\n"
         "const Installer installer;\n\n"
         "} // namespace\n";
}

} // namespace respack
