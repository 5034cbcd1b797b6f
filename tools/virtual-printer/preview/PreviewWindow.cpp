/*
 * Draws the newest rows of a print strip as a grey image inside a scrolling label. Show may be
 * called from any thread: it builds the image and the title there, then queues Display onto the
 * window's own thread, which sets both and scrolls to the bottom so the latest row stays in view.
 */
#include "PreviewWindow.h"

#include <QMetaObject>
#include <QScrollBar>

#include <algorithm>

namespace vp {

namespace {
constexpr int kMargin = 12;  // grey table around the paper
}

PreviewWindow::PreviewWindow() : paper_(new QLabel) {
  setWindowTitle("qd47-virtual-printer: paper");
  paper_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  paper_->setMargin(kMargin);
  paper_->setStyleSheet("background: #808080");
  setWidget(paper_);
  setWidgetResizable(true);
  resize(576 + 4 * kMargin, 800);
}

void PreviewWindow::Show(const Image& strip, const std::string& link, bool finished) {
  const int rows = std::min(strip.height, kMaxShownRows);
  QImage paper(std::max(1, strip.width), std::max(1, rows), QImage::Format_Grayscale8);
  paper.fill(255);
  // With 8000 strip rows and kMaxShownRows 6000, first is 2000, so rows 2000 .. 7999 are the ones
  // shown.
  const int first = strip.height - rows;
  for (int y = 0; y < rows; ++y) {
    uchar* line = paper.scanLine(y);
    for (int x = 0; x < strip.width; ++x) line[x] = static_cast<uchar>(255 - strip.At(x, first + y));
  }
  const QString title = QString("qd47-virtual-printer: %1, %2 (%3 dots)")
                            .arg(QString::fromStdString(link), finished ? "job done" : "printing")
                            .arg(strip.height);
  QMetaObject::invokeMethod(
      this, [this, paper, title] { Display(paper, title); }, Qt::QueuedConnection);
}

void PreviewWindow::Display(const QImage& paper, const QString& title) {
  paper_->setPixmap(QPixmap::fromImage(paper));
  setWindowTitle(title);
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

}  // namespace vp
