#include "vp/Renderer.h"

#include <algorithm>
#include <cstring>

#include "Fonts.h"
#include "Format.h"
#include "Symbols.h"
#include "printer-bytes/Pcx.h"
#include "printer-bytes/Raster.h"
#include "vp/CodeTables.h"

namespace vp {

namespace {

using render::Face;
using Bytes = std::vector<uint8_t>;

constexpr int kDefaultLineSpacing = 30;  // dots, 1/6 inch at 180 dpi as printers of this class
constexpr int kTabCells = 8;
constexpr int kPlaceholderWidth = 256;  // stored images: their size lives in the printer
constexpr int kPlaceholderHeight = 128;
constexpr int kMaxPageRows = 8192;
constexpr uint8_t kInk = 255;
constexpr uint8_t kMarkInk = 110;  // cut and drawer marks: grey, not print

unsigned Le16(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

bool Starts(const Bytes& raw, std::initializer_list<uint8_t> prefix) {
  return raw.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), raw.begin());
}

unsigned Plain(uint8_t v) { return v >= '0' && v <= '9' ? v - '0' : v; }

bool IsWide(char32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
         (cp >= 0xFFE0 && cp <= 0xFFE6);
}

// Half-width katakana (FF61 .. FF9F), which the installed faces lack, as the full-width
// characters they stand for; they are drawn squeezed into a single cell.
constexpr char16_t kFullWidthKana[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5,
    0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC,
    0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4,
    0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C};

struct Style {
  int cell_w = 12, cell_h = 24;  // font A; font B is 9 x 17; ours adds 9 x 24 and 8 x 16
  int wide = 1, tall = 1;
  bool bold = false, italic = false, reverse = false;
  int underline = 0;
};

// One piece of a line waiting for its line feed: a character or a picture.
struct Item {
  int x = 0, w = 0, h = 0;
  char32_t cp = 0;
  Face face = Face::kMono;
  Style style;
  int glyph_w = 0, glyph_h = 0;  // the character's cell, before the right-side spacing
  Image picture;                 // when not a character
  bool is_picture = false;
};

}  // namespace

struct Renderer::State {
  explicit State(JobSink s) : sink(std::move(s)) { Reset(); }

  // ---- printer settings ------------------------------------------------------------------
  JobSink sink;
  render::Fonts fonts;
  render::CodeTables tables;
  Style style;
  int table = 0;
  bool double_byte = false;
  bool size_index_next = false;  // after our macro 01 00 06 00, ESC ! carries a size index
  int justify = 0;
  int line_spacing = kDefaultLineSpacing;
  int right_spacing = 0;
  int left_margin = 0, area_width = kPaperDots;
  int bar_height = 162, bar_module = 3, hri_position = 0, hri_font = 0;
  int symbol_2d = 0;  // ours: GS Z n
  int qr_module = 3, qr_level = 2;
  std::string qr_data;
  int pdf_module = 3, pdf_columns = 0, pdf_level = -1;
  std::string pdf_data;
  Image graphics;     // GS ( L function 112, printed by function 50
  Bytes raster_line;  // ESC X 3, printed by ESC X 2
  Face truetype_face = Face::kSans;

  // ---- the job ----------------------------------------------------------------------------
  Image strip{kPaperDots, 0};
  int y = 0;  // top of the next line on the strip
  std::string first_line;
  int jobs = 0;
  bool job_started = false;

  // ---- the line and page mode ---------------------------------------------------------------
  std::vector<Item> line;
  int cursor_x = 0;
  bool page_mode = false;
  int page_x = 0, page_y = 0, page_w = kPaperDots, page_h = 1000;
  Image page{kPaperDots, 0};
  int page_line_y = 0;

  void Reset() {
    style = Style{};
    table = 0;
    double_byte = false;
    size_index_next = false;
    justify = 0;
    line_spacing = kDefaultLineSpacing;
    right_spacing = 0;
    left_margin = 0;
    area_width = kPaperDots;
    bar_height = 162;
    bar_module = 3;
    hri_position = hri_font = 0;
    line.clear();
    cursor_x = 0;
    page_mode = false;
  }

  // ---- the strip ------------------------------------------------------------------------
  Image& Target() { return page_mode ? page : strip; }
  int& TargetY() { return page_mode ? page_line_y : y; }

  // Makes room for `rows` more rows at the target's current line; hands over a full job.
  void Room(int rows) {
    if (page_mode) {
      if (page_line_y + rows > page.height) page.Grow(std::min(kMaxPageRows, page_line_y + rows) - page.height);
      return;
    }
    if (y + rows > kMaxJobRows && y > 0) Emit();
    if (y + rows > strip.height) strip.Grow(y + rows - strip.height);
  }

  void Feed(int dots) {
    if (dots <= 0) return;
    Room(dots);
    TargetY() += dots;
  }

  void Emit() {
    if (strip.height > 0) {
      RenderedJob job;
      job.number = ++jobs;
      job.first_line = first_line;
      job.image = std::move(strip);
      if (sink) sink(std::move(job));
    }
    strip = Image(kPaperDots, 0);
    y = 0;
    job_started = false;
  }

  // ---- text ------------------------------------------------------------------------------
  int LineLeft() const { return page_mode ? page_x : left_margin; }
  int LineRight() const { return page_mode ? page_x + page_w : std::min(kPaperDots, left_margin + area_width); }

  void AddItem(Item item) {
    if (!line.empty() && cursor_x + item.w > LineRight() - LineLeft()) PrintLine(-1);
    item.x = cursor_x;
    cursor_x += item.w;
    line.push_back(std::move(item));
  }

  void AddChar(char32_t cp, Face face = Face::kMono, int fixed_w = 0, int fixed_h = 0, int advance = -1) {
    Item item;
    item.cp = cp;
    item.style = style;
    const bool wide = IsWide(cp);
    item.face = wide ? Face::kWide : face;
    const int cell_w = fixed_w > 0 ? fixed_w : wide ? std::max(2 * style.cell_w, style.cell_h) : style.cell_w;
    const int cell_h = fixed_h > 0 ? fixed_h : style.cell_h;
    if (cp >= 0xFF61 && cp <= 0xFF9F) {
      item.cp = kFullWidthKana[cp - 0xFF61];
      item.face = Face::kWide;
    }
    item.glyph_w = cell_w * style.wide;
    item.glyph_h = cell_h * style.tall;
    item.w = (advance >= 0 ? advance : item.glyph_w) + right_spacing * style.wide;
    item.h = item.glyph_h;
    AddItem(std::move(item));
  }

  void Tab() {
    const int step = style.cell_w * kTabCells;
    cursor_x = (cursor_x / step + 1) * step;
  }

  void Text(const Bytes& bytes) {
    std::u32string utf8;
    if (double_byte && render::CodeTables::Utf8(bytes, utf8)) {
      for (char32_t cp : utf8) TextChar(cp);
      return;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const uint8_t b = bytes[i];
      if (b < 0x20) {
        TextChar(b);
      } else if (double_byte && b >= 0x81 && b <= 0xFE && i + 1 < bytes.size() && bytes[i + 1] >= 0x40 &&
                 bytes[i + 1] <= 0xFE) {
        AddChar(tables.Double(b, bytes[i + 1]), Face::kWide, std::max(2 * style.cell_w, style.cell_h));
        ++i;
      } else {
        AddChar(double_byte && b < 0x80 ? char32_t{b} : tables.Single(table, b));
      }
    }
  }

  void TextChar(char32_t cp) {
    if (cp == '\n') {
      PrintLine(-1);
    } else if (cp == '\t') {
      Tab();
    } else if (cp >= 0x20) {
      AddChar(cp);
    }  // CR and other control characters print nothing
  }

  void DrawGlyph(Image& target, const Item& item, int x, int top) {
    const render::Glyph* g = fonts.Get(item.cp, item.glyph_w, item.glyph_h, item.face);
    if (item.cp == ' ') {
      // nothing to draw
    } else if (g == nullptr) {  // a character no font has: an empty box
      const int bw = std::max(2, item.glyph_w - 4), bh = std::max(2, item.glyph_h - 6);
      target.Fill(x + 2, top + 3, bw, 1, kInk);
      target.Fill(x + 2, top + 2 + bh, bw, 1, kInk);
      target.Fill(x + 2, top + 3, 1, bh, kInk);
      target.Fill(x + 1 + bw, top + 3, 1, bh, kInk);
    } else {
      for (int passes = item.style.bold ? 2 : 1, p = 0; p < passes; ++p) {
        for (int row = 0; row < g->height; ++row) {
          const int shear = item.style.italic ? (g->height - row) / 5 : 0;
          for (int col = 0; col < g->width; ++col) {
            target.Darken(x + g->left + col + p + shear, top + g->top + row,
                          g->ink[static_cast<std::size_t>(row) * g->width + col]);
          }
        }
      }
    }
    if (item.style.underline > 0)
      target.Fill(x, top + item.glyph_h - item.style.underline, item.w, item.style.underline, kInk);
    if (item.style.reverse) target.Invert(x, top, item.w, item.h);
  }

  // Prints the line: its pieces stand on a common bottom edge, placed by the justification;
  // then the paper moves on by the line spacing (or `advance` dots when given).
  void PrintLine(int advance) {
    int height = 0, used = 0;
    for (const Item& item : line) {
      height = std::max(height, item.h);
      used = std::max(used, item.x + item.w);
    }
    if (line.empty()) height = 0;
    const int room = LineRight() - LineLeft();
    const int shift = LineLeft() + (justify == 1   ? std::max(0, (room - used) / 2)
                                    : justify == 2 ? std::max(0, room - used)
                                                   : 0);
    Room(std::max(height, 1));
    Image& target = Target();
    const int top = TargetY();
    for (const Item& item : line) {
      const int item_top = top + height - item.h;
      if (item.is_picture) {
        target.Stamp(item.picture, shift + item.x, item_top);
      } else {
        DrawGlyph(target, item, shift + item.x, item_top);
      }
    }
    const int move = advance >= 0 ? advance : std::max(height, line_spacing);
    line.clear();
    cursor_x = 0;
    Feed(move);
  }

  void FlushLine() {
    if (!line.empty()) PrintLine(-1);
  }

  // ---- pictures ---------------------------------------------------------------------------

  // Prints a picture on its own, placed by the justification.
  void PrintPicture(const Image& picture) {
    FlushLine();
    if (picture.width <= 0 || picture.height <= 0) return;
    const int room = LineRight() - LineLeft();
    const int x = LineLeft() + (justify == 1   ? std::max(0, (room - picture.width) / 2)
                                : justify == 2 ? std::max(0, room - picture.width)
                                               : 0);
    Room(picture.height);
    Target().Stamp(picture, x, TargetY());
    TargetY() += picture.height;
  }

  Image Label(const std::string& text, int w, int h, uint8_t ink) {
    Image out(w, h);
    int x = 4;
    for (char c : text) {
      if (const render::Glyph* g = fonts.Get(static_cast<unsigned char>(c), 9, 17, Face::kMono)) {
        for (int row = 0; row < g->height; ++row) {
          for (int col = 0; col < g->width; ++col) {
            const int v = g->ink[static_cast<std::size_t>(row) * g->width + col] * ink / 255;
            out.Darken(x + g->left + col, (h - 17) / 2 + g->top + row, static_cast<uint8_t>(v));
          }
        }
      }
      x += 9;
    }
    return out;
  }

  void Placeholder(const std::string& text) {
    Image box = Label(text, kPlaceholderWidth, kPlaceholderHeight, kMarkInk);
    box.Fill(0, 0, box.width, 2, kMarkInk);
    box.Fill(0, box.height - 2, box.width, 2, kMarkInk);
    box.Fill(0, 0, 2, box.height, kMarkInk);
    box.Fill(box.width - 2, 0, 2, box.height, kMarkInk);
    PrintPicture(box);
  }

  // Rows of bits, most significant bit first, `bytes_per_row` a row; a set bit is ink. What
  // falls beyond the paper's width or a job's height is left out, so a huge announced image
  // cannot take much memory.
  static Image Bits(const uint8_t* data, int bytes_per_row, int rows, int scale_x = 1, int scale_y = 1) {
    const int columns = std::min(bytes_per_row * 8, (kPaperDots + scale_x - 1) / scale_x);
    rows = std::min(rows, kMaxJobRows / scale_y);
    Image out(columns * scale_x, rows * scale_y);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        if ((data[static_cast<std::size_t>(r) * bytes_per_row + c / 8] & (0x80 >> (c % 8))) == 0) continue;
        out.Fill(c * scale_x, r * scale_y, scale_x, scale_y, kInk);
      }
    }
    return out;
  }

  void RasterImage(const Token& t) {
    const Bytes& raw = t.raw;
    const unsigned mode = Plain(raw[3]);
    const int x = static_cast<int>(Le16(raw, 4)), rows = static_cast<int>(Le16(raw, 6));
    PrintPicture(Bits(t.payload.data(), x, rows, (mode & 1) ? 2 : 1, (mode & 2) ? 2 : 1));
  }

  // ESC *: columns of 8 or 24 dots, top bit first; joins the line like a character.
  void BitImage(const Token& t) {
    const uint8_t m = t.raw[2];
    const int columns = static_cast<int>(Le16(t.raw, 3));
    const int bytes_per_column = m >= 32 ? 3 : 1;
    const int dot_w = (m & 1) != 0 ? 1 : 2, dot_h = m >= 32 ? 1 : 3;
    Item item;
    item.is_picture = true;
    item.picture = Image(columns * dot_w, bytes_per_column * 8 * dot_h);
    for (int c = 0; c < columns; ++c) {
      for (int bit = 0; bit < bytes_per_column * 8; ++bit) {
        const uint8_t byte = t.payload[static_cast<std::size_t>(c) * bytes_per_column + bit / 8];
        if ((byte & (0x80 >> (bit % 8))) != 0) item.picture.Fill(c * dot_w, bit * dot_h, dot_w, dot_h, kInk);
      }
    }
    item.w = item.picture.width;
    item.h = item.picture.height;
    AddItem(std::move(item));
  }

  // ESC f 255: a one-bit PCX image. The palette says which of the two values is dark.
  void PcxImage(const Token& t) {
    if (t.raw.size() < 3 + pb::kPcxHeaderBytes) return;
    const std::span<const uint8_t> file(t.raw.data() + 3, t.raw.size() - 3);
    const pb::PcxHeader h = pb::ReadPcxHeader(file.first<pb::kPcxHeaderBytes>());
    if (h.bits_per_pixel != 1 || h.planes != 1) {
      Placeholder(Format("PCX %u x %u, %u bit", h.Width(), h.Height(), h.bits_per_pixel));
      return;
    }
    Bytes data;
    data.reserve(h.DataBytes());
    for (std::size_t i = pb::kPcxHeaderBytes; i < file.size() && data.size() < h.DataBytes(); ++i) {
      if ((file[i] & 0xC0) == 0xC0 && i + 1 < file.size()) {
        data.insert(data.end(), file[i] & 0x3F, file[i + 1]);
        ++i;
      } else {
        data.push_back(file[i]);
      }
    }
    data.resize(h.DataBytes(), 0xFF);
    const int bright0 = file[16] + file[17] + file[18], bright1 = file[19] + file[20] + file[21];
    const bool one_is_ink = bright1 < bright0;
    Image picture(std::min<int>(h.Width(), kPaperDots), std::min<int>(h.Height(), kMaxJobRows));
    for (int r = 0; r < picture.height; ++r) {
      for (int c = 0; c < picture.width; ++c) {
        const bool bit = (data[static_cast<std::size_t>(r) * h.bytes_per_line + c / 8] & (0x80 >> (c % 8))) != 0;
        if (bit == one_is_ink) picture.ink[static_cast<std::size_t>(r) * picture.width + c] = kInk;
      }
    }
    PrintPicture(picture);
  }

  void Graphics(const Token& t) {
    const Bytes& p = t.payload;  // m fn ...
    if (p.size() >= 10 && p[1] == 112) {
      const int x = static_cast<int>(p[6] | (p[7] << 8)), rows = static_cast<int>(p[8] | (p[9] << 8));
      if (p.size() >= 10 + static_cast<std::size_t>((x + 7) / 8) * rows) {
        graphics = Bits(p.data() + 10, (x + 7) / 8, rows, p[3] == 2 ? 2 : 1, p[4] == 2 ? 2 : 1);
      }
    } else if (p.size() >= 2 && (p[1] == 50 || p[1] == 2)) {
      PrintPicture(graphics);
    } else if (p.size() >= 4 && p[1] == 69) {
      Placeholder(Format("stored image \"%c%c\"", p[2], p[3]));
    }
  }

  // ---- barcodes ----------------------------------------------------------------------------

  void Hri(const std::string& text, int width) {
    Image out(width, hri_font == 1 ? 20 : 26);
    const int cw = hri_font == 1 ? 9 : 12, ch = hri_font == 1 ? 17 : 24;
    int x = std::max(0, (width - static_cast<int>(text.size()) * cw) / 2);
    for (char c : text) {
      if (const render::Glyph* g = fonts.Get(static_cast<unsigned char>(c), cw, ch, Face::kMono)) {
        for (int row = 0; row < g->height; ++row) {
          for (int col = 0; col < g->width; ++col) {
            out.Darken(x + g->left + col, g->top + row, g->ink[static_cast<std::size_t>(row) * g->width + col]);
          }
        }
      }
      x += cw;
    }
    PrintPicture(out);
  }

  void Symbol(render::SymbolRequest request, const std::string& hri) {
    std::string error;
    const Image picture = render::DrawSymbol(request, error);
    if (picture.width == 0) {
      Placeholder("symbol: " + error.substr(0, 24));
      return;
    }
    const bool linear = request.height_dots > 0;
    if (linear && (hri_position == 1 || hri_position == 3)) Hri(hri, picture.width);
    PrintPicture(picture);
    if (linear && (hri_position == 2 || hri_position == 3)) Hri(hri, picture.width);
  }

  void Barcode(const Token& t) {
    using render::Symbology;
    const uint8_t m = t.raw[2];
    static constexpr Symbology kByType[] = {Symbology::kUpcA,           Symbology::kUpcE,
                                            Symbology::kEan13,          Symbology::kEan8,
                                            Symbology::kCode39,         Symbology::kItf,
                                            Symbology::kCodabar,        Symbology::kCode93,
                                            Symbology::kCode128,        Symbology::kGs1_128,
                                            Symbology::kDataBarOmni,    Symbology::kDataBarTruncated,
                                            Symbology::kDataBarLimited, Symbology::kDataBarExpanded,
                                            Symbology::kCode128};
    // GS k 0 .. 6 and 65 .. 79 name the same types in the same order from UPC-A on.
    const int type = m <= 6 ? m : (m >= 65 && m <= 79 ? m - 65 : 8);
    render::SymbolRequest r;
    r.symbology = kByType[std::min(type, 14)];
    std::string data(t.payload.begin(), t.payload.end());
    // CODE128 data may open with a code-set selection ({A, {B, {C}; zint picks code sets itself.
    if (r.symbology == Symbology::kCode128 && data.size() >= 2 && data[0] == '{') {
      std::string plain;
      for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i] == '{' && i + 1 < data.size()) {
          if (data[i + 1] == '{') plain += '{';
          ++i;
        } else {
          plain += data[i];
        }
      }
      data = plain;
    }
    r.data = data;
    r.module_dots = bar_module;
    r.height_dots = bar_height;
    Symbol(r, data);
  }

  void DataBar(const Token& t) {
    using render::Symbology;
    static constexpr Symbology kTypes[] = {Symbology::kDataBarOmni,           Symbology::kDataBarTruncated,
                                           Symbology::kDataBarStacked,        Symbology::kDataBarStackedOmni,
                                           Symbology::kDataBarLimited,        Symbology::kDataBarExpanded,
                                           Symbology::kDataBarExpandedStacked};
    render::SymbolRequest r;
    r.symbology = kTypes[std::min<unsigned>(t.raw[2], 6)];
    r.data.assign(t.payload.begin(), t.payload.end());
    if (r.symbology != Symbology::kDataBarExpanded && r.symbology != Symbology::kDataBarExpandedStacked) {
      std::string digits;
      for (char c : r.data.rfind("[01]", 0) == 0 ? r.data.substr(4) : r.data) {
        if (c >= '0' && c <= '9' && digits.size() < 13) digits += c;
      }
      r.data = digits;
    }
    r.module_dots = std::max(1, bar_module);
    r.height_dots =
        r.symbology == Symbology::kDataBarExpanded || r.symbology == Symbology::kDataBarOmni ? bar_height : 0;
    Symbol(r, r.data);
  }

  void TwoDimensional(const Token& t) {  // ours: GS Z n, then ESC Z p1 p2 p3 nL nH data
    render::SymbolRequest r;
    r.symbology = symbol_2d == 5   ? render::Symbology::kMaxiCode
                  : symbol_2d == 0 ? render::Symbology::kPdf417
                                   : render::Symbology::kQrCode;
    r.data.assign(t.payload.begin(), t.payload.end());
    r.module_dots = 3;
    Symbol(r, "");
  }

  void SymbolFunction(const Token& t) {
    const Bytes& raw = t.raw;  // 1D 28 6B pL pH cn fn ...
    if (raw.size() < 8) return;
    const uint8_t cn = raw[5], fn = raw[6], n = raw[7];
    if (cn == 49) {
      if (fn == 67) qr_module = n;
      if (fn == 69) qr_level = n - 47;
      if (fn == 80) qr_data.assign(t.payload.begin(), t.payload.end());
      if (fn == 81) {
        render::SymbolRequest r;
        r.symbology = render::Symbology::kQrCode;
        r.data = qr_data;
        r.module_dots = qr_module;
        r.qr_level = qr_level;
        Symbol(r, "");
      }
    } else if (cn == 48) {
      if (fn == 65) pdf_columns = n;
      if (fn == 67) pdf_module = n;
      if (fn == 69 && raw.size() >= 9 && n == 48) pdf_level = raw[8] - 48;
      if (fn == 80) pdf_data.assign(t.payload.begin(), t.payload.end());
      if (fn == 81) {
        render::SymbolRequest r;
        r.symbology = render::Symbology::kPdf417;
        r.data = pdf_data;
        r.module_dots = pdf_module;
        r.pdf_columns = pdf_columns;
        r.pdf_level = pdf_level;
        Symbol(r, "");
      }
    }
  }

  // ---- TrueType text -----------------------------------------------------------------------

  void TrueTypeText(const Token& t) {
    const int w = std::max(8, static_cast<int>(t.raw[3])), h = std::max(8, static_cast<int>(t.raw[4]));
    for (std::size_t i = 0; i + 1 < t.payload.size(); i += 2) {
      const char32_t cp = static_cast<char32_t>(t.payload[i] << 8 | t.payload[i + 1]);
      const render::Glyph* g = fonts.Get(cp, w, h, truetype_face);
      Item item;
      item.cp = cp;
      item.face = truetype_face;
      item.style = style;
      item.glyph_w = w;
      item.glyph_h = h;
      item.w = g != nullptr ? g->advance : w / 2;
      item.h = h;
      AddItem(std::move(item));
    }
    PrintLine(-1);
  }

  // ---- marks ------------------------------------------------------------------------------

  void Mark(const std::string& text, bool dashed) {
    FlushLine();
    Room(24);
    for (int x = 0; x < kPaperDots; ++x) {
      if (!dashed || (x / 8) % 2 == 0) Target().Darken(x, TargetY() + 11, kMarkInk);
    }
    Image label = Label(text, static_cast<int>(text.size()) * 9 + 8, 24, kMarkInk);
    Target().Fill(kPaperDots - label.width - 8, TargetY(), label.width, 24, 0);
    for (int r = 0; r < label.height; ++r) {
      for (int c = 0; c < label.width; ++c) {
        uint8_t& dot =
            Target().ink[static_cast<std::size_t>(TargetY() + r) * kPaperDots + kPaperDots - label.width - 8 + c];
        dot = label.At(c, r);
      }
    }
    TargetY() += 24;
  }

  void Cut(const std::string& what, int feed) {
    FlushLine();
    Feed(feed);
    Mark(what, what != "full cut");
    Emit();
  }

  // ---- page mode ---------------------------------------------------------------------------

  void EnterPageMode() {
    FlushLine();
    page_mode = true;
    page = Image(kPaperDots, std::min(kMaxPageRows, page_y + page_h));
    page_line_y = page_y;
  }

  void PrintPage(bool leave_page_mode) {
    if (!page_mode) {
      FlushLine();
      return;
    }
    FlushLine();
    const Image printed = std::move(page);
    page_mode = false;
    Room(printed.height);
    strip.Stamp(printed, 0, y);
    y += printed.height;
    page = Image(kPaperDots, std::min(kMaxPageRows, page_y + page_h));
    page_line_y = page_y;
    page_mode = !leave_page_mode;
    Emit();
  }

  // ---- commands ----------------------------------------------------------------------------

  void PrintMode(uint8_t n) {
    if (size_index_next) {  // ours: 0 = 12 x 24, 1 = 9 x 24, 2 = 8 x 16
      static constexpr int kSizes[][2] = {{12, 24}, {9, 24}, {8, 16}};
      style.cell_w = kSizes[std::min<unsigned>(n, 2)][0];
      style.cell_h = kSizes[std::min<unsigned>(n, 2)][1];
      size_index_next = false;
      return;
    }
    style.cell_w = (n & 1) != 0 ? 9 : 12;
    style.cell_h = (n & 1) != 0 ? 17 : 24;
    style.bold = (n & 0x08) != 0;
    style.tall = (n & 0x10) != 0 ? 2 : 1;
    style.wide = (n & 0x20) != 0 ? 2 : 1;
    style.underline = (n & 0x80) != 0 ? 1 : 0;
  }

  void Command(const Token& t) {
    const Bytes& r = t.raw;
    const uint8_t p = r.size() > 2 ? r[2] : 0;
    if (Starts(r, {0x1B, 0x40})) return Reset();
    if (Starts(r, {0x1B, 0x1C, 0x2B}) && r.size() >= 7) {
      if (r[5] == 0x06) {
        size_index_next = true;
      } else {
        style = Style{};
      }
      return;
    }
    if (Starts(r, {0x1B, 0x21})) return PrintMode(p);
    if (Starts(r, {0x1D, 0x21})) {
      style.wide = std::clamp((p >> 4) + 1, 1, 8);
      style.tall = std::clamp((p & 0x0F) + 1, 1, 8);
      return;
    }
    if (Starts(r, {0x1B, 0x74})) {
      table = p;
      double_byte = p == 0xFF;
      return;
    }
    if (Starts(r, {0x1B, 0x45})) {
      style.bold = (p & 1) != 0;
      return;
    }
    if (Starts(r, {0x1B, 0x2D})) {
      style.underline = static_cast<int>(std::min(Plain(p), 2u));
      return;
    }
    if (Starts(r, {0x1B, 0x00, 0x62}) && r.size() >= 4) {
      style.bold = r[3] == 1;
      return;
    }
    if (Starts(r, {0x1B, 0x00, 0x69}) && r.size() >= 4) {
      style.italic = r[3] == 1;
      return;
    }
    if (Starts(r, {0x1D, 0x42})) {
      style.reverse = (p & 1) != 0;
      return;
    }
    if (Starts(r, {0x1B, 0x4D}) && Plain(p) <= 2) {
      style.cell_w = Plain(p) == 0 ? 12 : 9;
      style.cell_h = Plain(p) == 0 ? 24 : 17;
      return;
    }
    if (Starts(r, {0x1B, 0x61})) {
      justify = static_cast<int>(std::min(Plain(p), 2u));
      return;
    }
    if (Starts(r, {0x1B, 0x20})) {
      right_spacing = p;
      return;
    }
    if (Starts(r, {0x1B, 0x32})) {
      line_spacing = kDefaultLineSpacing;
      return;
    }
    if (Starts(r, {0x1B, 0x33})) {
      line_spacing = p;
      return;
    }
    if (Starts(r, {0x1B, 0x24})) {
      cursor_x = static_cast<int>(Le16(r, 2));
      return;
    }
    if (Starts(r, {0x1B, 0x5C})) {
      cursor_x = std::max(0, cursor_x + static_cast<int16_t>(Le16(r, 2)));
      return;
    }
    if (Starts(r, {0x1D, 0x4C})) {
      left_margin = std::min(kPaperDots - 8, static_cast<int>(Le16(r, 2)));
      return;
    }
    if (Starts(r, {0x1D, 0x57})) {
      area_width = std::max(8, static_cast<int>(Le16(r, 2)));
      return;
    }
    if (Starts(r, {0x1B, 0x64})) {
      FlushLine();
      return Feed(p * line_spacing);
    }
    if (Starts(r, {0x1B, 0x4A})) {
      return line.empty() ? Feed(p) : PrintLine(p);
    }
    if (Starts(r, {0x0C})) return page_mode ? PrintPage(true) : FlushLine();
    if (Starts(r, {0x1B, 0x0C})) return PrintPage(false);
    if (Starts(r, {0x1B, 0x4C})) return EnterPageMode();
    if (Starts(r, {0x1B, 0x53})) {
      page_mode = false;
      line.clear();
      cursor_x = 0;
      return;
    }
    if (Starts(r, {0x18})) {
      if (page_mode) page = Image(kPaperDots, page.height), page_line_y = page_y;
      return;
    }
    if (Starts(r, {0x1B, 0x57}) && r.size() >= 10) {
      page_x = std::min(kPaperDots - 8, static_cast<int>(Le16(r, 2)));
      page_y = static_cast<int>(Le16(r, 4));
      page_w = std::min(kPaperDots - page_x, static_cast<int>(Le16(r, 6)));
      page_h = static_cast<int>(Le16(r, 8));
      if (page_mode) page = Image(kPaperDots, std::min(kMaxPageRows, page_y + page_h)), page_line_y = page_y;
      return;
    }
    if (Starts(r, {0x1B, 0x4F}) && r.size() >= 6) {  // ours: print position x, y in the page area
      FlushLine();
      cursor_x = static_cast<int>(Le16(r, 2));
      page_line_y = page_y + static_cast<int>(Le16(r, 4));
      return;
    }
    if (Starts(r, {0x1D, 0x56})) {
      const bool full = p == 0 || p == 48 || p == 65 || p == 97 || p == 103;
      return Cut(full ? "full cut" : "partial cut", r.size() >= 4 && p >= 65 && p <= 98 ? r[3] : 0);
    }
    if (Starts(r, {0x1B, 0x69}) || Starts(r, {0x1B, 0x6D})) return Cut("partial cut", 0);
    if (Starts(r, {0x1B, 0x70}) && r.size() >= 5) return Mark(Format("drawer pulse, pin %u", Plain(r[2]) + 2), true);
    if (Starts(r, {0x1D, 0x68})) {
      bar_height = std::max<int>(1, p);
      return;
    }
    if (Starts(r, {0x1D, 0x77})) {
      bar_module = std::clamp<int>(p, 1, 6);
      return;
    }
    if (Starts(r, {0x1D, 0x48})) {
      hri_position = static_cast<int>(Plain(p) & 3);
      return;
    }
    if (Starts(r, {0x1D, 0x66})) {
      hri_font = static_cast<int>(Plain(p) & 1);
      return;
    }
    if (Starts(r, {0x1D, 0x6B})) return Barcode(t);
    if (Starts(r, {0x1D, 0x31})) return DataBar(t);
    if (Starts(r, {0x1D, 0x5A})) {
      symbol_2d = p;
      return;
    }
    if (Starts(r, {0x1B, 0x5A})) return TwoDimensional(t);
    if (Starts(r, {0x1D, 0x28, 0x6B})) return SymbolFunction(t);
    if (Starts(r, {0x1D, 0x28, 0x4C}) || Starts(r, {0x1D, 0x38, 0x4C})) return Graphics(t);
    if (Starts(r, {0x1D, 0x76, 0x30})) return RasterImage(t);
    if (Starts(r, {0x1B, 0x2A})) return BitImage(t);
    if (Starts(r, {0x1B, 0x66, 0xFF})) return PcxImage(t);
    if (Starts(r, {0x1B, 0x66})) return Placeholder(Format("stored image %u", p));
    if (Starts(r, {0x1B, 0x58, 0x33}) && r.size() >= 5) {
      raster_line = pb::ExpandRasterLine(std::span(r).subspan(5));
      raster_line.resize(r[3], 0);
      return;
    }
    if (Starts(r, {0x1B, 0x58, 0x32})) {
      FlushLine();
      if (!raster_line.empty()) {
        PrintPicture(Bits(raster_line.data(), static_cast<int>(raster_line.size()), 1, 1,
                          std::max<int>(1, r.size() > 3 ? r[3] : 1)));
      }
      return;
    }
    if (Starts(r, {0x1B, 0x67, 0x55})) return TrueTypeText(t);
    if (Starts(r, {0x1B, 0x67})) {
      truetype_face = render::Fonts::FaceForTrueTypeName(std::string(t.payload.begin(), t.payload.end()));
      return;
    }
  }

  void Take(const Token& t) {
    if (!t.ok && t.kind != TokenKind::kText) return;  // broken commands print nothing
    if (!job_started) {
      first_line = FormatTokenLine(t);
      job_started = true;
    }
    if (t.kind == TokenKind::kText) {
      Text(t.payload);
    } else if (t.kind == TokenKind::kProtocolFrame) {
      Text(t.payload);  // the framed transport carries text to print
    } else if (t.kind == TokenKind::kCommand) {
      Command(t);
    }
  }
};

Renderer::Renderer(JobSink sink) : state_(std::make_unique<State>(std::move(sink))) {}

Renderer::~Renderer() = default;

void Renderer::Take(const Token& token) { state_->Take(token); }

void Renderer::EndJob() {
  state_->FlushLine();
  if (state_->page_mode) state_->PrintPage(true);
  state_->Emit();
}

const Image& Renderer::Strip() const { return state_->strip; }

std::string Renderer::FontProblem() const { return state_->fonts.Problem(); }

}  // namespace vp
