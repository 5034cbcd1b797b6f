#pragma once
// A grey picture of printed paper, one byte a dot: 0 is bare paper, 255 full ink. Written to
// and read from 8-bit grey PNG files (white paper, black ink).

#include <cstdint>
#include <string>
#include <vector>

namespace vp {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> ink;  // width * height, row by row

  Image() = default;
  Image(int w, int h) : width(w), height(h), ink(static_cast<std::size_t>(w) * h, 0) {}
  uint8_t At(int x, int y) const { return ink[static_cast<std::size_t>(y) * width + x]; }
  // Adds ink at (x, y); dots outside the picture are ignored.
  void Darken(int x, int y, uint8_t value) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t& dot = ink[static_cast<std::size_t>(y) * width + x];
    if (value > dot) dot = value;
  }
  void Fill(int x, int y, int w, int h, uint8_t value);
  // Turns the ink of a rectangle over (white on black).
  void Invert(int x, int y, int w, int h);
  // Adds `rows` of bare paper at the bottom.
  void Grow(int rows);
  // Copies `other` with its top-left corner at (x, y), darkening only.
  void Stamp(const Image& other, int x, int y);
};

// Writes `image` as an 8-bit grey PNG; false with `error` set on failure.
bool WritePng(const std::string& path, const Image& image, std::string& error);
// Reads an 8-bit grey PNG without interlace (as WritePng writes, any row filter); false with
// `error` set for anything else.
bool ReadPng(const std::string& path, Image& image, std::string& error);

}  // namespace vp
