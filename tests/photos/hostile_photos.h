#pragma once
// Files that claim to be photos and are not what they claim: headers of
// enormous pictures with no pixels behind them, in each kind the image
// library reads, and JPEG files damaged in the ways files are damaged.

#include <string>

namespace phototest {

// Headers alone, each claiming width x height.
void writePngHeader(const std::string& path, int width, int height);
// 16-bit colour with transparency, interlaced: decoded whole before it can be shrunk.
void writeDeepPngHeader(const std::string& path, int width, int height);
void writeGifHeader(const std::string& path, int width, int height);
void writeJpegHeader(const std::string& path, int width, int height);
void writeWebpHeader(const std::string& path, int width, int height);
void writeTiffHeader(const std::string& path, int width, int height);
void writeSvg(const std::string& path, int width, int height);

// A PNG of one colour (compresses to almost nothing).
void writeFlatPng(const std::string& path, int width, int height);

// A photo cut in half, with an end marker after the half.
void writeJpegCutInHalf(const std::string& path);
// A photo with 200 bytes of its picture data inverted.
void writeJpegWithFlippedBytes(const std::string& path);

} // namespace phototest
