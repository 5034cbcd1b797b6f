#pragma once
// The --preview window of the qd47-virtual-printer program: the paper of the job being
// printed, as it grows, and the last finished job once it is done. The only part of the
// stand-in printer that uses Qt; the printer itself stays Qt-free.

#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <string>

#include "vp/Image.h"

namespace vp {

class PreviewWindow : public QScrollArea {
 public:
  // Rows of paper shown at most: the newest ones.
  static constexpr int kMaxShownRows = 6000;

  PreviewWindow();
  // Any thread: shows `strip` (the tail of it) from `link`; `finished` once the job is done.
  void Show(const Image& strip, const std::string& link, bool finished);

 private:
  void Display(const QImage& paper, const QString& title);

  QLabel* paper_;
};

}  // namespace vp
