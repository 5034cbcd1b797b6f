// Render time per job for the Latin form raster job and the longest chart built so far (the
// full GB18030 chart of the font page), against the time the job takes on the wire. Prints
// figures; asserts nothing. Run: build/bin/vp_render_bench

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "vp/Decoder.h"
#include "vp/Image.h"
#include "vp/Renderer.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

// The Latin form job: 16 pattern blocks of 20 compressed raster lines, LF, 4 black-band
// blocks of 5 lines, LF LF: 28223 bytes in 23 sends.
Bytes LatinRasterJob() {
  static constexpr uint8_t kPairs[20][2] = {{0x7F, 0}, {0x49, 0}, {0x49, 0}, {0x49, 0}, {0x49, 0}, {0x08, 0}, {0x08, 0},
                                            {0x08, 0}, {0x08, 0}, {0x3E, 0}, {0, 0x7F}, {0, 0x49}, {0, 0x49}, {0, 0x49},
                                            {0, 0x49}, {0, 0x08}, {0, 0x08}, {0, 0x08}, {0, 0x08}, {0, 0x3E}};
  Bytes block;
  for (const auto& pair : kPairs) {
    block.insert(block.end(), {0x1B, 0x58, 0x33, 0x48, 0x01});
    for (int i = 0; i < 5; ++i) {
      block.push_back(0x8E);
      for (int k = 0; k < 7; ++k) block.insert(block.end(), {pair[0], pair[1]});
    }
    block.insert(block.end(), {0x82, pair[0], pair[1], 0x1B, 0x58, 0x32, 0x01});
  }
  Bytes job;
  for (int i = 0; i < 16; ++i) job.insert(job.end(), block.begin(), block.end());
  job.push_back(0x0A);
  for (int i = 0; i < 4 * 5; ++i) {
    job.insert(job.end(), {0x1B, 0x58, 0x33, 0x48, 0x01, 0xCF, 0xFF, 0xCF, 0xFF, 0xCF, 0xFF, 0xCF, 0xFF, 0xCC, 0xFF,
                           0x1B, 0x58, 0x32, 0x0C});
  }
  job.insert(job.end(), {0x0A, 0x0A});
  return job;
}

// The full GB18030 chart: ESC @, ESC t 255, leads 81 .. FE with trails 40 .. FE, LF LF.
Bytes Gb18030Chart() {
  Bytes chart{0x1B, 0x40, 0x1B, 0x74, 0xFF};
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) chart.insert(chart.end(), {uint8_t(lead), uint8_t(trail)});
    chart.insert(chart.end(), {0x0A, 0x0A});
  }
  return chart;
}

void Measure(const char* name, const Bytes& job, int sends) {
  constexpr int kRounds = 3;
  double render_s = 0, png_s = 0;
  int height = 0;
  std::size_t png_bytes = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<vp::RenderedJob> jobs;
    const Clock::time_point start = Clock::now();
    vp::Renderer renderer([&jobs](vp::RenderedJob j) { jobs.push_back(std::move(j)); });
    vp::Decoder decoder;
    for (std::size_t at = 0; at < job.size(); at += 4096) {
      const std::size_t n = std::min<std::size_t>(4096, job.size() - at);
      for (const vp::Token& t : decoder.Feed(std::span(job).subspan(at, n))) renderer.Take(t);
    }
    for (const vp::Token& t : decoder.Finish()) renderer.Take(t);
    renderer.EndJob();
    const Clock::time_point rendered = Clock::now();
    std::string error;
    height = 0;
    for (const vp::RenderedJob& j : jobs) {
      height += j.image.height;
      const std::string path = "/tmp/vp_render_bench.png";
      vp::WritePng(path, j.image, error);
      if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fseek(f, 0, SEEK_END);
        png_bytes = static_cast<std::size_t>(std::ftell(f));
        std::fclose(f);
      }
    }
    render_s += std::chrono::duration<double>(rendered - start).count();
    png_s += std::chrono::duration<double>(Clock::now() - rendered).count();
  }
  render_s /= kRounds;
  png_s /= kRounds;
  // On the wire: 10 bits a byte at 115200 baud; the USB path pauses 10 ms after each send.
  const double serial_s = job.size() * 10.0 / 115200;
  const double usb_s = sends * 0.010;
  std::printf(
      "%-24s %7zu bytes, %6d dots tall: decode+draw %7.1f ms, PNG %6.1f ms (%zu KB); wire: %6.2f s at 115200 baud, "
      "%6.1f s on USB (%d sends)\n",
      name, job.size(), height, render_s * 1e3, png_s * 1e3, png_bytes / 1024, serial_s, usb_s, sends);
}

}  // namespace

int main() {
  const Bytes latin = LatinRasterJob();
  const Bytes chart = Gb18030Chart();
  Measure("Latin form raster job", latin, 23);
  Measure("GB18030 chart (F7)", chart, static_cast<int>(chart.size()) - 3);
  return 0;
}
