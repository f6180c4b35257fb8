#pragma once
// A picture in memory: 8-bit RGBA, rows from the top. What screenshots
// capture and what tests compare, loaded from and saved to PNG files.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace sky {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, top row first

  // The pixel at x from the left and y from the BOTTOM, like screen positions.
  const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4]; }
  Color ColorAt(int x, int y) const {
    const std::uint8_t* p = At(x, y);
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
  }
};

// False (and one log line) when the file cannot be read as a picture.
bool LoadImage(const std::string& path, Image& out);
bool SaveImage(const std::string& path, const Image& image);

// How two pictures of the same size differ: the number of pixels where any
// channel differs by more than `tolerance` (0 to 255), and the largest
// channel difference. Pictures of different sizes differ everywhere.
struct ImageDiff {
  long pixelsOver = 0;
  int maxDelta = 0;
};
ImageDiff CompareImages(const Image& a, const Image& b, int tolerance);

}  // namespace sky
