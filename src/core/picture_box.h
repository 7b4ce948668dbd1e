#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

// A picture box: shows one picture (at its own size or stretched over the box) on an optional
// back colour, and hands its click and its mouse moves to the window that owns it. Without a
// mouse-move handler, moves go on to the box's parent.
class PictureBox : public QWidget {
 public:
  explicit PictureBox(QWidget* parent = nullptr);

  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }
  void SetStretch(bool stretch);
  void SetBackColor(const QColor& color);

  std::function<void()> onClick;
  std::function<void()> onMouseMove;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  QColor backColor_;
  bool stretch_ = false;
  bool pressed_ = false;
};

// A command button that shows a picture instead of a caption; it lightens under the mouse and
// darkens while pressed.
class PictureButton : public QAbstractButton {
 public:
  explicit PictureButton(QWidget* parent = nullptr);

  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QImage picture_;
  bool hovered_ = false;
};
