# Writes a C++ source holding the bytes of a font file, so the library carries its
# font with it and never reads one from disk at run time.
#   cmake -DINPUT=<font file> -DOUTPUT=<source> -DFUNCTION=<name> -P text_embed_font.cmake
if(NOT EXISTS "${INPUT}")
  message(FATAL_ERROR "font file ${INPUT} not found (install fonts-dejavu-core)")
endif()
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# One row of 32 bytes a line keeps the file readable by editors.
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){32})" "\\1\n" bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
"// Generated at build time from ${name}; do not edit.
#include \"platform/comdll/text_font_data.h\"

namespace comdll::text {
namespace {
const std::uint8_t kBytes[] = {
${bytes}
};
} // namespace

std::span<const std::uint8_t> ${FUNCTION}() { return {kBytes, sizeof kBytes}; }

} // namespace comdll::text
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
