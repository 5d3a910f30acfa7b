// Damaged pictures: real pictures of the catalogue cut short at many places,
// cut to their headers, flipped at random bytes, and files that are no JPEG at
// all, each loaded as the one "JPG" resource of a child process. Each either
// decodes (with the library's warning on standard error when it had to make
// do) or ends the child with status 1 after the library's message. Never a
// crash, a hang or a sanitizer's report.

#include "common/system_facts.h"
#include "pictures/picture_decoder.h"
#include "platform/gdi/gdi.h"
#include "platform/res/res.h"
#include "tests/support/forked_child.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_seed.h"
#include "tests/pictures/jpeg_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <stdlib.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

constexpr std::int32_t kSmallPicture = 172; // 240x131
constexpr std::int32_t kFullPicture = 166;  // 240x320
constexpr std::int32_t kTestId = 500;
constexpr int kDecoded = 10;
constexpr int kRefused = 11; // read to its end, but no picture made

Bytes cataloguePicture(std::int32_t id) {
  const res::Hrsrc found = res::findResource(base::kModuleInstance, id, kPictureResourceType);
  const auto* data = static_cast<const std::uint8_t*>(res::loadResource(base::kModuleInstance, found));
  return data != nullptr ? Bytes(data, data + res::sizeofResource(base::kModuleInstance, found)) : Bytes{};
}

// The bytes up to the end of the start-of-scan header: everything but the data.
Bytes headerOnly(const Bytes& jpeg) {
  for (std::size_t i = 2; i + 3 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) {
      const std::size_t length = static_cast<std::size_t>(jpeg[i + 2]) << 8 | jpeg[i + 3];
      return Bytes(jpeg.begin(),
                   jpeg.begin() + static_cast<std::ptrdiff_t>(std::min(jpeg.size(), i + 2 + length)));
    }
  }
  return jpeg;
}

// A small picture that is grey or four-component (CMYK).
Bytes encoded(fixture::JpegKind kind) {
  fixture::JpegSpec spec;
  spec.width = 16;
  spec.height = 8;
  spec.kind = kind;
  return fixture::makeJpeg(spec);
}

struct BadPicture {
  std::string name;
  Bytes bytes;
};

std::vector<BadPicture> badPictures(unsigned seed) {
  std::vector<BadPicture> cases;
  const Bytes small = cataloguePicture(kSmallPicture);
  const Bytes full = cataloguePicture(kFullPicture);
  if (small.size() < 1000 || full.size() < 1000) return cases;

  // A cut past the end of a picture would be no cut at all.
  const auto cut = [&](const char* what, const Bytes& picture, std::size_t at) {
    if (at >= picture.size()) return;
    cases.push_back({std::string(what) + " cut at " + std::to_string(at),
                     Bytes(picture.begin(), picture.begin() + static_cast<std::ptrdiff_t>(at))});
  };
  for (std::size_t at : {0, 1, 2, 3, 4, 11, 20, 100, 200, 400, 700, 1000, 2000, 3000, 4500})
    cut("small", small, at);
  for (std::size_t back : {300, 100, 3, 2, 1}) cut("small", small, small.size() - back);
  for (std::size_t quarter = 1; quarter < 4; ++quarter) cut("full", full, full.size() * quarter / 4);
  cases.push_back({"small header only", headerOnly(small)});
  cases.push_back({"full header only", headerOnly(full)});

  cases.push_back({"text", Bytes{'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}});
  cases.push_back({"zeros", Bytes(1000, 0)});
  cases.push_back({"png signature", Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13}});
  cases.push_back({"start marker then nothing but 0xFF", [] {
                     Bytes b(2000, 0xFF);
                     b[1] = 0xD8;
                     return b;
                   }()});
  cases.push_back({"grey picture", encoded(fixture::JpegKind::greyscale)});
  cases.push_back({"four-component picture", encoded(fixture::JpegKind::cmyk)});

  std::mt19937 random(seed);
  Bytes noise(3000);
  for (auto& b : noise) b = static_cast<std::uint8_t>(random());
  cases.push_back({"random bytes", noise});
  noise[0] = 0xFF;
  noise[1] = 0xD8;
  cases.push_back({"random bytes after a start marker", noise});

  const auto flipped = [&](const char* what, const Bytes& picture, int flips) {
    for (int n = 0; n < 4; ++n) {
      Bytes damaged = picture;
      std::uniform_int_distribution<std::size_t> where(2, picture.size() - 1);
      for (int k = 0; k < flips; ++k) damaged[where(random)] ^= static_cast<std::uint8_t>(1u << (random() % 8));
      cases.push_back(
          {std::string(what) + ", " + std::to_string(flips) + " bits flipped #" + std::to_string(n + 1), damaged});
    }
  };
  for (int flips : {1, 3, 10, 40}) flipped("small", small, flips);
  for (int flips : {1, 10}) flipped("full", full, flips);
  // In the headers, where sizes and tables live.
  const Bytes smallHeader = headerOnly(small);
  for (int n = 0; n < 6; ++n) {
    Bytes damaged = small;
    std::uniform_int_distribution<std::size_t> where(2, smallHeader.size() - 1);
    damaged[where(random)] ^= static_cast<std::uint8_t>(1u << (random() % 8));
    cases.push_back({"small, a header bit flipped #" + std::to_string(n + 1), damaged});
  }
  return cases;
}

bool mentionsASanitizer(const std::string& text) {
  return text.find("Sanitizer") != std::string::npos || text.find("runtime error") != std::string::npos;
}

TEST(BadPictures, eachDecodesOrEndsTheProcessWithOneAfterTheLibrarysMessage) {
  const unsigned seed = apptest::testSeed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  const apptest::TemporaryFolder runtime; // the children's private directories go there
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  const auto cases = badPictures(seed);
  ASSERT_GE(cases.size(), 50u) << "the catalogue's pictures are not in the resource table";
  int decoded = 0, fatal = 0;
  for (const BadPicture& picture : cases) {
    SCOPED_TRACE(picture.name);
    const forked::ChildResult child = forked::runInChild(
        [&] {
          const res::Entry only{kPictureResourceType, 0, kTestId, picture.bytes.data(),
                                static_cast<std::uint32_t>(picture.bytes.size())};
          res::installTable({&only, 1});
          loadPictureResource(kTestId);
          return currentPicture ? kDecoded : kRefused;
        },
        60s);
    ASSERT_FALSE(child.timedOut) << "hangs";
    ASSERT_EQ(child.signal, 0) << child.standardError;
    EXPECT_FALSE(mentionsASanitizer(child.standardError)) << child.standardError;
    ASSERT_TRUE(child.exited);
    if (child.code == 1) {
      ++fatal;
      EXPECT_NE(child.standardError, "") << "the library says why";
    } else {
      EXPECT_TRUE(child.code == kDecoded || child.code == kRefused) << child.code << "\n" << child.standardError;
      decoded += child.code == kDecoded ? 1 : 0;
    }
  }
  RecordProperty("decoded", decoded);
  RecordProperty("fatal", fatal);
  // The set reaches both ends: pictures that still decode, and fatal errors.
  EXPECT_GT(decoded, 0);
  EXPECT_GT(fatal, 0);
  unsetenv("XDG_RUNTIME_DIR");
}

} // namespace
