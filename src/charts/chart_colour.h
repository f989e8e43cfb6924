#pragma once

// A colour as the charts set it: red, green and blue from 0 to 255.
namespace charts {

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const Rgb &) const = default;
};

}  // namespace charts
