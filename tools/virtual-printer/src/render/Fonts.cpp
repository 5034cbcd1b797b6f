/*
 * Loads a fixed set of faces into FreeType at construction, finding each one through fontconfig
 * and recording any that are missing in problem_, then draws glyphs for the renderer. Get looks up
 * a cache keyed by character, cell size and face and falls back to Draw. Draw tries the requested
 * face and then the rest in kFaces order, and renders the first face that has the character into
 * an 8-bit coverage bitmap placed relative to the cell. The cache is emptied all at once when
 * full, so a pointer returned by Get is invalidated by a later Get that clears it.
 */
#include "Fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>

namespace vp::render {

namespace {

struct FaceSpec {
  Face face;
  const char* pattern;  // fontconfig pattern
  const char* family;   // the family the pattern must find, or the face counts as missing
};

constexpr FaceSpec kFaces[] = {
    {Face::kMono, "DejaVu Sans Mono:style=Book", "DejaVu Sans Mono"},
    {Face::kWide, "NanumGothicCoding:style=Regular", "NanumGothicCoding"},
    {Face::kSans, "NanumGothic:style=Regular", "NanumGothic"},
    {Face::kSansBold, "NanumGothic:style=Bold", "NanumGothic"},
    {Face::kSerif, "NanumMyeongjo:style=Regular", "NanumMyeongjo"},
    {Face::kLatin, "DejaVu Sans:style=Book", "DejaVu Sans"},
};

// The file fontconfig matches for `pattern`, if its family is `family`.
std::string FindFile(const char* pattern, const char* family) {
  FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (p == nullptr) return {};
  // Applies the usual fontconfig substitutions before matching. Because fontconfig returns its
  // nearest font even when the family differs, the match is accepted only when the family is the
  // one asked for.
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, p, &result);
  std::string file;
  FcChar8* found_family = nullptr;
  FcChar8* found_file = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &found_family) == FcResultMatch &&
      FcPatternGetString(match, FC_FILE, 0, &found_file) == FcResultMatch &&
      std::string(reinterpret_cast<const char*>(found_family)) == family) {
    file = reinterpret_cast<const char*>(found_file);
  }
  // Both patterns are destroyed only after the file name has been copied into `file`.
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(p);
  return file;
}

}  // namespace

// Faces are indexed like kFaces, and an entry is null when that face was not found.
struct Fonts::Loaded {
  FT_Library library = nullptr;
  std::array<FT_Face, std::size(kFaces)> faces{};
};

Fonts::Fonts() : loaded_(std::make_unique<Loaded>()) {
  // If FreeType does not start, every face stays null and Draw returns null for every character.
  if (FT_Init_FreeType(&loaded_->library) != 0) {
    problem_ = "FreeType did not start";
    return;
  }
  for (std::size_t i = 0; i < std::size(kFaces); ++i) {
    const std::string file = FindFile(kFaces[i].pattern, kFaces[i].family);
    // Each missing face adds its family to the message. Because kSans and kSansBold share a
    // family, that family may be listed twice.
    if (file.empty() || FT_New_Face(loaded_->library, file.c_str(), 0, &loaded_->faces[i]) != 0) {
      loaded_->faces[i] = nullptr;
      problem_ += std::string(problem_.empty() ? "" : ", ") + kFaces[i].family + " not installed";
    }
  }
}

Fonts::~Fonts() {
  for (FT_Face f : loaded_->faces) {
    if (f != nullptr) FT_Done_Face(f);
  }
  if (loaded_->library != nullptr) FT_Done_FreeType(loaded_->library);
}

Face Fonts::FaceForTrueTypeName(const std::string& file_name) {
  std::string upper = file_name;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  // The stem is everything before the first dot, uppercased. For example, "abcb.ttf" becomes ABCB,
  // which gives kSansBold.
  const std::string stem = upper.substr(0, upper.find('.'));
  // Korean printer fonts (FHY...: the Ulleungdo faces) look like a Myeongjo face; the others
  // are Latin sans faces, bold when the name ends in B.
  if (stem.rfind("FHY", 0) == 0) return Face::kSerif;
  return !stem.empty() && stem.back() == 'B' ? Face::kSansBold : Face::kSans;
}

std::unique_ptr<Glyph> Fonts::Draw(char32_t cp, int w, int h, Face face) {
  // The asked face first, then the others in table order.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < std::size(kFaces); ++i) {
    if (kFaces[i].face == face)
      order.insert(order.begin(), i);
    else
      order.push_back(i);
  }
  for (std::size_t i : order) {
    FT_Face f = loaded_->faces[i];
    if (f == nullptr) continue;
    const FT_UInt index = FT_Get_Char_Index(f, cp);
    if (index == 0) continue;
    // Size the face so that its line (ascender to descender) fills the cell's height and a
    // character of a monospace face fills its width; proportional faces keep their shape.
    const double line = static_cast<double>(f->ascender - f->descender) / f->units_per_EM;
    // For example, ascender 800, descender -200 and 1000 units per em give a line of 1.0, so h =
    // 24 sets 24 dots per em. At 72 dpi a point equals a dot, and FreeType sizes are 26.6 fixed
    // point, hence * 64.
    const double py = h / line;
    FT_Set_Char_Size(f, 0, static_cast<FT_F26Dot6>(py * 64), 72, 72);
    if (FT_Load_Glyph(f, index, FT_LOAD_DEFAULT) != 0) continue;
    double px = py;
    // Grid faces are loaded once at py to measure the advance, then stretched horizontally so that
    // the advance equals w. For example, an advance of 14.4 with w = 12 gives px = 20.
    if (FT_IS_FIXED_WIDTH(f) || kFaces[i].face == Face::kWide) {
      const double advance = f->glyph->metrics.horiAdvance / 64.0;
      if (advance > 0) px = py * w / advance;
      FT_Set_Char_Size(f, static_cast<FT_F26Dot6>(px * 64), static_cast<FT_F26Dot6>(py * 64), 72, 72);
      if (FT_Load_Glyph(f, index, FT_LOAD_DEFAULT) != 0) continue;
    }
    if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
    const FT_Bitmap& bm = f->glyph->bitmap;
    auto g = std::make_unique<Glyph>();
    g->width = static_cast<int>(bm.width);
    g->height = static_cast<int>(bm.rows);
    // The baseline is measured down from the top of the cell; `top` places the bitmap by its
    // distance above the baseline.
    const int baseline = static_cast<int>(std::lround(f->ascender * py / f->units_per_EM));
    g->top = baseline - f->glyph->bitmap_top;
    // Proportional glyphs sit where their bearing puts them; grid glyphs are centred.
    const int advance = static_cast<int>(std::lround(f->glyph->metrics.horiAdvance / 64.0));
    // For grid faces the advance measured after stretching is centred in the cell, and the
    // horizontal bearing is added.
    g->left = (FT_IS_FIXED_WIDTH(f) || kFaces[i].face == Face::kWide) ? (w - advance) / 2 + f->glyph->bitmap_left
                                                                      : f->glyph->bitmap_left;
    g->advance = (FT_IS_FIXED_WIDTH(f) || kFaces[i].face == Face::kWide) ? w : advance;
    g->ink.resize(static_cast<std::size_t>(g->width) * g->height);
    for (int y = 0; y < g->height; ++y) {
      // The pitch may exceed the width, so rows are copied one at a time into the packed `ink`
      // buffer.
      const uint8_t* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
      std::copy(src, src + g->width, g->ink.begin() + static_cast<std::ptrdiff_t>(y) * g->width);
    }
    return g;
  }
  return nullptr;
}

const Glyph* Fonts::Get(char32_t cp, int w, int h, Face face) {
  const auto key = std::make_tuple(cp, w, h, face);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second.get();
  // Clears the whole cache. Null results are cached too, so characters that no face has are not
  // searched for again.
  if (cache_.size() >= kMaxCachedGlyphs) cache_.clear();
  return (cache_[key] = Draw(cp, w, h, face)).get();
}

}  // namespace vp::render
