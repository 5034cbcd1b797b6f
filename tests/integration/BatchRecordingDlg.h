#pragma once
// The main dialog, recording each batch the receive parser takes (in the
// hex display the dialog starts with). While stalled it lets WM_COMM_READ go
// unhandled, as a UI thread that has stopped taking bytes, so the receive
// queue stays full.
#include <QListWidget>
#include <cstdint>
#include <vector>

#include "app/QD47_TESTDlg.h"
#include "link/LinkMessages.h"
#include "resources/Resources.h"

class BatchRecordingDlg : public CQD47_TESTDlg {
 public:
  using Bytes = std::vector<uint8_t>;

  LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMM_READ && stalled) return 0;
    const int32_t lines = m_nListLines;
    const LRESULT result = CQD47_TESTDlg::WindowProc(message, wParam, lParam);
    if (message == WM_COMM_READ && m_nListLines > lines) batches.push_back(NewestListedBatch());
    return result;
  }
  // The batch the parser just took, read back from the newest receive-list
  // line ("Rev nn :  41 42 ..."): bytes that a reader queues while the batch
  // is taken may belong to it, so the queue's count beforehand does not tell.
  Bytes NewestListedBatch() const {
    Bytes bytes;
    QListWidget* list = ListBox(IDC_LIST_RECV);
    if (!list || list->count() == 0) return bytes;
    const QString line = list->item(list->count() - 1)->text();
    for (const QString& hex : line.section(QLatin1Char(':'), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
      bytes.push_back(static_cast<uint8_t>(hex.toUInt(nullptr, 16)));
    return bytes;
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
