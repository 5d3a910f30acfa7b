/*
 * Judges a picture by a chain of tests and returns the first fault as text. A cheap look at the
 * first two bytes comes before the library runs; the probe's findings are then read from the
 * header outward to the pixel data. The order matters, because later probe fields mean little once
 * an earlier test has failed.
 */
#include "pictures/picture_check.h"

#include "pictures/jpeg_frame.h"
#include "pictures/jpeg_probe.h"

#include <cstdio>

namespace picture_check {
namespace {

bool startsLikeJpeg(std::span<const std::uint8_t> jpeg) {
  return jpeg.size() >= 2 && jpeg[0] == 0xFF && jpeg[1] == 0xD8;
}

std::string hex(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

std::string size(std::int32_t width, std::int32_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

// What the header says that the show cannot use; empty when it is fine.
std::string headerFault(const JpegProbe& probe, std::span<const std::uint8_t> jpeg) {
  if (probe.components == 1) {
    return "greyscale (one component); the show needs three-component colour";
  }
  if (probe.components == 4) {
    return "four components (CMYK or YCCK); the show needs three-component colour";
  }
  if (!probe.colour) {
    return std::to_string(probe.components) +
           " components or an unknown colour space; the show needs three-component colour";
  }
  if (probe.precision != 8) {
    return std::to_string(probe.precision) + "-bit samples; the show needs 8-bit";
  }
  if (probe.progressive) {
    return "progressive; the show needs baseline";
  }
  if (probe.arithmetic) {
    return "arithmetic coded; the show needs baseline";
  }
  const auto frame = frameMarker(jpeg);
  if (!frame) {
    return "no frame header before the first scan";
  }
  // Catches what the flags above let through, such as 0xC1, extended sequential, which is neither
  // progressive nor arithmetic.
  if (*frame != kBaselineFrame) {
    return "not baseline (frame marker " + hex(*frame) + ")";
  }
  return {};
}

} // namespace

std::string checkPicture(std::span<const std::uint8_t> jpeg, std::int32_t width, std::int32_t height) {
  if (!startsLikeJpeg(jpeg)) {
    return "not a JPEG file";
  }
  const JpegProbe probe = probeJpeg(jpeg, width, height);
  if (!probe.headerRead) {
    return probe.cutShort ? "cut short inside its header: " + probe.firstWarning
                          : "unreadable JPEG header: " + probe.fatalMessage;
  }
  if (std::string fault = headerFault(probe, jpeg); !fault.empty()) {
    return fault;
  }
  // Must come before the test of decoded: on a size mismatch the probe stops without decoding and
  // leaves no fatal message to show.
  if (!probe.sizeMatches) {
    return "is " + size(probe.width, probe.height) + " pixels; the catalogue says " + size(width, height);
  }
  // Missing data may end in a fatal error or only in warnings, so this goes first and names both
  // cases as cut short.
  if (probe.cutShort) {
    return "cut short: " + probe.firstWarning;
  }
  if (!probe.decoded) {
    return "corrupt: " + probe.fatalMessage;
  }
  // The library carries on after a warning, so a damaged picture can still count as decoded.
  if (probe.warnings > 0) {
    return "corrupt: " + probe.firstWarning;
  }
  return {};
}

} // namespace picture_check
