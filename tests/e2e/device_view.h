#pragma once
// The device screen as a host shows it: at the largest whole-number scale that
// fits the host picture, centred, black around it. Reading device pixels out
// of a screenshot, and checking that the host really shows it that way.

#include "tests/support/x_session.h"

#include <cstdint>
#include <optional>
#include <string>

namespace e2e {

inline constexpr std::int32_t kDeviceWidth = 240;
inline constexpr std::int32_t kDeviceHeight = 320;

struct Placement {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t scale = 0;
};

// Where the device screen goes in a host of this size; none when it does not
// fit at scale 1.
std::optional<Placement> placeDevice(std::int32_t hostWidth, std::int32_t hostHeight);

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  int brightest() const;
  int darkest() const;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
std::string describe(Rgb colour);

class DeviceView {
public:
  // `host` must outlive the view.
  DeviceView(const xtest::Image& host, Placement where) : host_(host), where_(where) {}
  // None when the device screen does not fit in `host`.
  static std::optional<DeviceView> of(const xtest::Image& host);

  const Placement& placement() const { return where_; }
  const xtest::Image& host() const { return host_; }
  // The device pixel (x, y): the top-left host pixel of its block.
  Rgb at(std::int32_t x, std::int32_t y) const;
  // Empty when every block of scale x scale host pixels is of one colour and,
  // with `blackAround`, every host pixel outside the device screen is black;
  // else where the first pixel breaks that.
  std::string scalingFault(bool blackAround) const;
  // The device screen at the host's scale, as PNG-ready rows.
  xtest::Image crop() const;

private:
  const xtest::Image& host_;
  Placement where_;
};

} // namespace e2e
