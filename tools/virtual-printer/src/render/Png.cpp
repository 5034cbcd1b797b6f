// The PNG files of rendered jobs: 8-bit grey, one IDAT chunk, compressed with zlib. A small
// writer of our own instead of a picture library: the printer program needs nothing else.

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "vp/Image.h"

namespace vp {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::size_t kMaxDots = 64u * 1024 * 1024;

void Be32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t ReadBe32(const uint8_t* p) { return (uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Be32(out, static_cast<uint32_t>(data.size()));
  const std::size_t type_at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Be32(out, static_cast<uint32_t>(crc32(0, out.data() + type_at, static_cast<uInt>(data.size() + 4))));
}

int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the row filters of 8-bit grey data in place (one byte a dot).
bool Unfilter(std::vector<uint8_t>& raw, int width, int height, std::vector<uint8_t>& dots) {
  const std::size_t stride = static_cast<std::size_t>(width) + 1;
  if (raw.size() < stride * height) return false;
  dots.assign(static_cast<std::size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y) {
    const uint8_t filter = raw[y * stride];
    const uint8_t* in = &raw[y * stride + 1];
    uint8_t* row = &dots[static_cast<std::size_t>(y) * width];
    const uint8_t* up = y > 0 ? row - width : nullptr;
    for (int x = 0; x < width; ++x) {
      const int a = x > 0 ? row[x - 1] : 0, b = up ? up[x] : 0, c = (up && x > 0) ? up[x - 1] : 0;
      int v = in[x];
      switch (filter) {
        case 0: break;
        case 1: v += a; break;
        case 2: v += b; break;
        case 3: v += (a + b) / 2; break;
        case 4: v += Paeth(a, b, c); break;
        default: return false;
      }
      row[x] = static_cast<uint8_t>(v);
    }
  }
  return true;
}

}  // namespace

void Image::Fill(int x, int y, int w, int h, uint8_t value) {
  for (int row = std::max(0, y); row < std::min(height, y + h); ++row) {
    for (int col = std::max(0, x); col < std::min(width, x + w); ++col) Darken(col, row, value);
  }
}

void Image::Invert(int x, int y, int w, int h) {
  for (int row = std::max(0, y); row < std::min(height, y + h); ++row) {
    for (int col = std::max(0, x); col < std::min(width, x + w); ++col) {
      uint8_t& dot = ink[static_cast<std::size_t>(row) * width + col];
      dot = static_cast<uint8_t>(255 - dot);
    }
  }
}

void Image::Grow(int rows) {
  if (rows <= 0) return;
  height += rows;
  ink.resize(static_cast<std::size_t>(width) * height, 0);
}

void Image::Stamp(const Image& other, int x, int y) {
  for (int row = 0; row < other.height; ++row) {
    for (int col = 0; col < other.width; ++col) {
      if (const uint8_t v = other.At(col, row); v != 0) Darken(x + col, y + row, v);
    }
  }
}

bool WritePng(const std::string& path, const Image& image, std::string& error) {
  if (image.width <= 0 || image.height <= 0) {
    error = "empty picture";
    return false;
  }
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(image.width + 1) * image.height);
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // no row filter
    for (int x = 0; x < image.width; ++x) raw.push_back(static_cast<uint8_t>(255 - image.At(x, y)));
  }
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
    error = "zlib could not compress the picture";
    return false;
  }
  packed.resize(packed_size);
  std::vector<uint8_t> file(kSignature, kSignature + 8);
  std::vector<uint8_t> header;
  Be32(header, static_cast<uint32_t>(image.width));
  Be32(header, static_cast<uint32_t>(image.height));
  header.insert(header.end(), {8, 0, 0, 0, 0});  // 8-bit grey, deflate, no filter set, no interlace
  Chunk(file, "IHDR", header);
  Chunk(file, "IDAT", packed);
  Chunk(file, "IEND", {});
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!out || std::fwrite(file.data(), 1, file.size(), out.get()) != file.size() || std::fflush(out.get()) != 0) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, Image& image, std::string& error) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::vector<uint8_t> file;
  uint8_t buf[65536];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, in.get())) > 0;) file.insert(file.end(), buf, buf + n);
  if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) {
    error = path + " is not a PNG file";
    return false;
  }
  int width = 0, height = 0;
  std::vector<uint8_t> packed;
  for (std::size_t at = 8; at + 12 <= file.size();) {
    const uint32_t len = ReadBe32(&file[at]);
    if (at + 12 + len > file.size()) break;
    const std::string type(file.begin() + at + 4, file.begin() + at + 8);
    const uint8_t* data = &file[at + 8];
    if (type == "IHDR" && len >= 13) {
      width = static_cast<int>(ReadBe32(data));
      height = static_cast<int>(ReadBe32(data + 4));
      if (data[8] != 8 || data[9] != 0 || data[12] != 0) {
        error = path + " is not an 8-bit grey PNG without interlace";
        return false;
      }
    } else if (type == "IDAT") {
      packed.insert(packed.end(), data, data + len);
    }
    at += 12 + len;
  }
  if (width <= 0 || height <= 0 || static_cast<std::size_t>(width) * height > kMaxDots) {
    error = path + " has no usable size";
    return false;
  }
  uLongf raw_size = static_cast<uLongf>((static_cast<std::size_t>(width) + 1) * height);
  std::vector<uint8_t> raw(raw_size);
  std::vector<uint8_t> dots;
  if (uncompress(raw.data(), &raw_size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      !Unfilter(raw, width, height, dots)) {
    error = path + ": damaged picture data";
    return false;
  }
  image = Image(width, height);
  for (std::size_t i = 0; i < dots.size(); ++i) image.ink[i] = static_cast<uint8_t>(255 - dots[i]);
  return true;
}

}  // namespace vp
