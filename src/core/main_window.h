#pragma once

#include <QMainWindow>

class QMdiArea;
class SharedState;

// The frame of the whole program: the screens are its maximised child windows.
class MDIForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit MDIForm1(SharedState& state, QWidget* parent = nullptr);

  QMdiArea* Area() const { return area_; }

 private:
  SharedState& state_;
  QMdiArea* area_;
};
