#pragma once

#include <QLabel>

// The registration screen's warning banner `Text6`: a centred text over the screen that is shown
// whole however long it is. The text wraps onto as many lines as it needs at the banner's width,
// between words where it can and inside a word only where one is wider than a line.
class WarningBanner : public QLabel {
  Q_OBJECT

 public:
  explicit WarningBanner(QWidget* parent = nullptr);

  // Shows `text` in front, at least `lowestHeight` pixels high and as high as its lines need.
  void ShowWhole(const QString& text, int lowestHeight);
  // The height its lines need at `width`, the frame included.
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
