// A smooth quantity worked out on a coarse grid and read back with bilinear
// interpolation: for noise that has no detail finer than a few pixels.
#pragma once

#include <vector>

#include "tools/artgen/fmath.h"

namespace artgen {

class Field {
public:
  // f(x, y) at every `step`-th pixel (and one step past the far edges).
  template <class F>
  Field(int width, int height, int step, F&& f)
      : step_(step), columns_(width / step + 2), rows_(height / step + 2) {
    values_.resize(static_cast<std::size_t>(columns_) * rows_);
    for (int j = 0; j < rows_; ++j)
      for (int i = 0; i < columns_; ++i)
        values_[static_cast<std::size_t>(j) * columns_ + i] = f(fm::fl(i * step), fm::fl(j * step));
  }

  float at(int x, int y) const {
    const int i = x / step_;
    const int j = y / step_;
    const float tx = fm::fl(x - i * step_) / fm::fl(step_);
    const float ty = fm::fl(y - j * step_) / fm::fl(step_);
    const float a = value(i, j);
    const float b = value(i + 1, j);
    const float c = value(i, j + 1);
    const float d = value(i + 1, j + 1);
    return fm::mix(fm::mix(a, b, tx), fm::mix(c, d, tx), ty);
  }

private:
  float value(int i, int j) const {
    i = i < columns_ ? i : columns_ - 1;
    j = j < rows_ ? j : rows_ - 1;
    return values_[static_cast<std::size_t>(j) * columns_ + i];
  }
  int step_;
  int columns_;
  int rows_;
  std::vector<float> values_;
};

} // namespace artgen
