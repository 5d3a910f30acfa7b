/*
 * Encodes a tree of nodes, depth first, into one version resource. versionResource builds the tree
 * from the leaves up: the fixed numbers become the root's value, the strings and the translation
 * pair its two branches. encode then turns it into bytes.
 */
#include "tools/respack/version_block.h"

#include "tools/respack/resource.h"

#include <cstdio>
#include <string>

namespace respack {
namespace {

constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
constexpr std::uint32_t kFixedInfoVersion = 0x00010000;
constexpr std::uint32_t kVersionHigh = 1u << 16 | 0; // 1.0
constexpr std::uint32_t kVersionLow = 0u << 16 | 1;  // .0.1
constexpr std::uint32_t kFlagsMask = 0x3F;
constexpr std::uint32_t kOsWindows32 = 0x4;
constexpr std::uint32_t kTypeApplication = 1;
// Must be kept in step with kVersionHigh and kVersionLow by hand.
constexpr const char16_t* kVersionText = u"1, 0, 0, 1";

enum class ValueKind : std::uint16_t { binary = 0, text = 1 };

// One node of the block: its length, the length of its value (bytes, or
// characters with the terminator for text), its kind and key, the value, then
// its children, each starting on a 4-byte boundary.
struct Node {
  std::u16string key;
  ValueKind kind = ValueKind::text;
  std::vector<std::uint8_t> value;
  std::uint16_t valueLength = 0;
  std::vector<Node> children;
};

// Aligning by the node's own size works inside a parent because each child is appended on a 4-byte
// boundary. A node's length leaves out the padding after it, which the parent adds: FileVersion
// takes 6 + 24 bytes, padded to 32, plus 22 of value, so it records 54 and the next child starts
// at 56.
std::vector<std::uint8_t> encode(const Node& node) {
  ByteWriter out;
  out.u16(0); // length, patched below
  out.u16(node.valueLength);
  out.u16(static_cast<std::uint16_t>(node.kind));
  out.text(node.key);
  out.alignTo4();
  out.append(node.value);
  for (const Node& child : node.children) {
    out.alignTo4();
    out.append(encode(child));
  }
  out.patchU16(0, static_cast<std::uint16_t>(out.size()));
  return out.take();
}

Node textEntry(std::u16string key, const std::u16string& text) {
  ByteWriter value;
  value.text(text);
  // Counts characters, not bytes: the 10 of kVersionText and the terminator give 11, for 22 bytes.
  return Node{std::move(key), ValueKind::text, value.take(), static_cast<std::uint16_t>(text.size() + 1), {}};
}

std::vector<std::uint8_t> fixedInfo() {
  ByteWriter out;
  out.u32(kFixedInfoSignature);
  out.u32(kFixedInfoVersion);
  out.u32(kVersionHigh); // file version
  out.u32(kVersionLow);
  out.u32(kVersionHigh); // product version
  out.u32(kVersionLow);
  out.u32(kFlagsMask);
  out.u32(0); // flags
  out.u32(kOsWindows32);
  out.u32(kTypeApplication);
  out.u32(0); // subtype
  out.u32(0); // date
  out.u32(0);
  return out.take();
}

std::u16string tableKey() {
  char text[9];
  std::snprintf(text, sizeof text, "%04X%04X", unsigned{kVersionLanguage}, unsigned{kVersionCodePage});
  // Leaves out the terminator, since encode writes one after the key. Language 0x0414 and code
  // page 1200 (0x04B0) give 041404B0.
  return std::u16string(text, text + 8);
}

} // namespace

std::vector<std::uint8_t> versionResource() {
  Node strings{tableKey(),
               ValueKind::text,
               {},
               0,
               {textEntry(u"FileDescription", u"Vorlex"), textEntry(u"FileVersion", kVersionText),
                textEntry(u"ProductName", u"Vorlex"), textEntry(u"ProductVersion", kVersionText)}};
  ByteWriter translation;
  translation.u16(kVersionLanguage);
  translation.u16(kVersionCodePage);
  Node var{u"Translation", ValueKind::binary, translation.take(), 4, {}};

  std::vector<std::uint8_t> fixed = fixedInfo();
  // Taken before fixed is moved into the root: 13 values of 4 bytes, 52.
  const auto fixedLength = static_cast<std::uint16_t>(fixed.size());
  Node root{u"VS_VERSION_INFO",
            ValueKind::binary,
            std::move(fixed),
            fixedLength,
            {Node{u"StringFileInfo", ValueKind::text, {}, 0, {std::move(strings)}},
             Node{u"VarFileInfo", ValueKind::text, {}, 0, {std::move(var)}}}};
  return encode(root);
}

} // namespace respack
