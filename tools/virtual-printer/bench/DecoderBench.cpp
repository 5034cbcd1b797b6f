// Decoder throughput on the streams the program sends, fed the way the links deliver them.
// Prints figures; asserts nothing. Run: build/bin/vp_decoder_bench

#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "vp/Decoder.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

// The Latin form job: 16 pattern blocks of 20 compressed raster lines, 4 black-band blocks.
Bytes RasterJob() {
  Bytes job;
  for (int block = 0; block < 16; ++block) {
    for (int line = 0; line < 20; ++line) {
      job.insert(job.end(), {0x1B, 0x58, 0x33, 0x48, 0x01});
      for (int i = 0; i < 5; ++i) {
        job.push_back(0x8E);
        for (int k = 0; k < 7; ++k) job.insert(job.end(), {0x49, 0x00});
      }
      job.insert(job.end(), {0x82, 0x49, 0x00, 0x1B, 0x58, 0x32, 0x01});
    }
  }
  return job;
}

// The full GB18030 chart: ESC @, ESC t 255, then every lead 81..FE with trails 40..FE.
Bytes DoubleByteChart() {
  Bytes chart{0x1B, 0x40, 0x1B, 0x74, 0xFF};
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) chart.insert(chart.end(), {uint8_t(lead), uint8_t(trail)});
    chart.insert(chart.end(), {0x0A, 0x0A});
  }
  return chart;
}

// A framed text of 9999 bytes, the largest the length field allows.
Bytes LargestProtocolFrame() {
  Bytes frame{0xC0, 0x44, 0x31, '9', '9', '9', '9'};
  uint8_t even = 0, odd = 0;
  for (int i = 0; i < 9999; ++i) {
    const uint8_t b = static_cast<uint8_t>('A' + i % 26);
    (i % 2 == 0 ? even : odd) ^= b;
    frame.push_back(b);
  }
  frame.insert(frame.end(), {even, odd, 0xC1});
  return frame;
}

Bytes RandomBytes(std::size_t size) {
  std::mt19937 rng(1);
  Bytes out(size);
  for (uint8_t& b : out) b = static_cast<uint8_t>(rng());
  return out;
}

void Measure(const char* name, const Bytes& stream, std::size_t piece) {
  constexpr int kRounds = 3;
  std::size_t tokens = 0;
  const Clock::time_point start = Clock::now();
  for (int round = 0; round < kRounds; ++round) {
    vp::Decoder decoder;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
      const std::size_t n = std::min(piece, stream.size() - at);
      tokens += decoder.Feed(std::span(stream).subspan(at, n)).size();
    }
    tokens += decoder.Finish().size();
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count() / kRounds;
  std::printf("%-36s %9zu bytes in pieces of %5zu: %8.2f MB/s, %7.3f ms, %zu tokens\n", name, stream.size(), piece,
              stream.size() / seconds / 1e6, seconds * 1e3, tokens / kRounds);
}

}  // namespace

int main() {
  const Bytes raster = RasterJob();
  const Bytes chart = DoubleByteChart();
  const Bytes frame = LargestProtocolFrame();
  const Bytes noise = RandomBytes(1 << 20);
  Measure("raster job, whole", raster, raster.size());
  Measure("raster job, per line command", raster, 87);
  Measure("double-byte chart, byte by byte", chart, 1);
  Measure("protocol frame 9999, byte by byte", frame, 1);
  Measure("random bytes", noise, 4096);
  return 0;
}
