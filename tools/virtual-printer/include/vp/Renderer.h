#pragma once
// Draws what a printer with 576-dot (72 mm) lines at 203 dpi would print from one stream of
// decoded tokens: text in the selected code table with its print modes, sizes,
// justification and line spacing; page mode; raster lines, raster and bit images, inline
// PCX images; barcodes and two-dimensional symbols (zint); TrueType text; stored logos and
// images as labelled placeholders; cuts and drawer pulses as marks on the strip.
//
// A job ends at a cut, at a page print, or when the owner calls EndJob (the stream went
// quiet for kJobGapMs, or ended). Each finished job goes to the job sink with the first
// decoded line of the job. A job taller than kMaxJobRows is handed over in parts.
//
// Not thread-safe: one renderer belongs to one stream.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "vp/Image.h"
#include "vp/Token.h"

namespace vp {

struct RenderedJob {
  int number = 0;          // 1, 2, ... per renderer
  std::string first_line;  // FormatTokenLine of the job's first token
  Image image;             // kPaperDots wide
};

class Renderer {
 public:
  static constexpr int kPaperDots = 576;
  static constexpr int kMaxJobRows = 32768;
  // Quiet after which the owner ends a job that was not cut.
  static constexpr std::chrono::milliseconds kJobGapMs{2000};

  using JobSink = std::function<void(RenderedJob)>;

  explicit Renderer(JobSink sink);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws what `token` prints; a cut or a page print hands the job over.
  void Take(const Token& token);
  // Prints a line still waiting for its line feed and hands the job over, if it has any.
  void EndJob();
  // The job drawn so far (for a preview of the strip as it grows).
  const Image& Strip() const;
  // "" when every font was found, else which were not (text then shows as boxes).
  std::string FontProblem() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace vp
