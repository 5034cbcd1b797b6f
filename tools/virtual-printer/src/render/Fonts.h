#pragma once
// The printer's fonts, drawn with FreeType from installed fonts that fontconfig finds: a
// monospace face for the single-byte grid (DejaVu Sans Mono), a Korean-capable face for
// double-width characters (NanumGothicCoding, from fonts-nanum), and proportional faces for
// the TrueType text command, and DejaVu Sans for the Latin letters the others lack (such as
// the Vietnamese ones). A character missing from its face is taken from the others.
// Glyphs are cached by character and cell size; the cache is bounded. Not thread-safe: each
// renderer has its own.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace vp::render {

enum class Face { kMono, kWide, kSans, kSansBold, kSerif, kLatin };

struct Glyph {
  int width = 0, height = 0;  // of `ink`
  int left = 0;               // from the cell's left edge to the bitmap
  int top = 0;                // from the cell's top edge to the bitmap
  int advance = 0;            // dots to the next character (the cell's width on the grid)
  std::vector<uint8_t> ink;   // width * height, 0 .. 255
};

class Fonts {
 public:
  static constexpr std::size_t kMaxCachedGlyphs = 20000;

  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // "" when every face was found, else which were not.
  const std::string& Problem() const { return problem_; }

  // `cp` drawn to fill a cell of w x h dots in `face` (or a face that has it). Null when no
  // face has it; the caller draws a box.
  const Glyph* Get(char32_t cp, int w, int h, Face face);
  // The file of the installed face a job's TrueType font name stands for.
  static Face FaceForTrueTypeName(const std::string& file_name);

 private:
  struct Loaded;
  std::unique_ptr<Glyph> Draw(char32_t cp, int w, int h, Face face);

  std::unique_ptr<Loaded> loaded_;
  std::string problem_;
  std::map<std::tuple<char32_t, int, int, Face>, std::unique_ptr<Glyph>> cache_;
};

}  // namespace vp::render
