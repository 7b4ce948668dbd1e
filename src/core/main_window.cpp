#include "core/main_window.h"

#include <QMdiArea>

#include "core/shared_state.h"
#include "platform/services.h"
#include "platform/units.h"

MDIForm1::MDIForm1(SharedState& state, QWidget* parent)
    : QMainWindow(parent), state_(state), area_(new QMdiArea(this)) {
  setWindowTitle(kProgramTitle);
  setCentralWidget(area_);
  twips::Place(this, 90, 1075, 15200, 11000);
}
