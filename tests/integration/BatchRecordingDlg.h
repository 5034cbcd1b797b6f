#pragma once
// The main dialog, recording each batch the receive parser takes: the queued
// count when WM_COMM_READ arrives, and then those bytes from the receive
// buffer. While stalled it lets WM_COMM_READ go unhandled, as a UI thread
// that has stopped taking bytes, so the receive queue stays full.
#include <cstdint>
#include <vector>

#include "app/QD47_TESTDlg.h"
#include "link/LinkMessages.h"

class BatchRecordingDlg : public CQD47_TESTDlg {
 public:
  using Bytes = std::vector<uint8_t>;

  LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMM_READ && stalled) return 0;
    const int queued = QueueRead().GetCount();
    const LRESULT result = CQD47_TESTDlg::WindowProc(message, wParam, lParam);
    if (message == WM_COMM_READ && queued > 0) batches.emplace_back(RecvBuf(), RecvBuf() + queued);
    return result;
  }
  std::vector<size_t> BatchSizes() const {
    std::vector<size_t> sizes;
    for (const Bytes& batch : batches) sizes.push_back(batch.size());
    return sizes;
  }
  Bytes AllBatches() const {
    Bytes all;
    for (const Bytes& batch : batches) all.insert(all.end(), batch.begin(), batch.end());
    return all;
  }

  std::vector<Bytes> batches;
  bool stalled = false;
};
