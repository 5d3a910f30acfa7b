#pragma once
// The blend engine behind every fade: copies a rectangle of a target context
// into a 24-bit top-down working bitmap, runs the tint pass over it and copies
// it back. The working bitmap is made on first use and kept; a later rectangle
// of another width, or taller than it, gets a new one of its own size, so the
// pass and both copies always stay inside the working bitmap.

#include "platform/gdi/gdi.h"

#include <cstdint>

class cFader {
public:
  cFader() = default;
  ~cFader();
  cFader(const cFader&) = delete;
  cFader& operator=(const cFader&) = delete;

  // prepare, then (when it reports 1) copyFromTarget, tint over the
  // rectangle's rows and copyToTarget. An empty rectangle changes nothing.
  void apply(gdi::Dc target, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
             std::int32_t threshold, std::int32_t level, gdi::Colour colour);
  // Records the call's target and rectangle; makes the working bitmap when
  // there is none fit for the rectangle. 1 when one exists afterwards.
  std::int32_t prepare(gdi::Dc target, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                       std::int32_t threshold, std::int32_t level, gdi::Colour colour);
  // The rectangle from the target to (0, 0) of the working bitmap.
  void copyFromTarget();
  // The blend pass over `rows` rows of `width` pixels. Returns 1.
  std::int32_t tint(std::uint8_t* pixels, std::int32_t width, std::int32_t rows, std::int32_t threshold,
                    std::int32_t level, gdi::Colour colour);
  // The working bitmap back onto the rectangle; releases the working context.
  void copyToTarget();
  // Deletes the working bitmap, if there is one.
  void release();

  gdi::Bitmap workingBitmap() const { return workingBitmap_; }

private:
  bool workingBitmapFits(std::int32_t width, std::int32_t height) const;
  bool createWorkingBitmap(std::int32_t width, std::int32_t height);

  gdi::Bitmap previousBitmap_;
  gdi::Bitmap workingBitmap_;
  std::int32_t threshold_ = 0;
  std::int32_t level_ = 0;
  std::int32_t y_ = 0;
  std::int32_t x_ = 0;
  std::int32_t bottom_ = 0;
  std::int32_t width_ = 0;
  std::uint8_t* pixels_ = nullptr;
  gdi::BitmapInfo header_{};
  gdi::Dc workingDc_;
  gdi::Dc targetDc_;
};

// The one engine of the run.
extern cFader fader;
