/*
 * Builds the program over its shared state, runs start-up, then enters the event loop.
 */
#include <QApplication>
#include <QFont>

#include "app/program.h"
#include "core/qt_program_services.h"
#include "core/shared_state.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setFont(QFont(QStringLiteral("IPAGothic"), 9));

  // The data live beside the program.
  SharedState state(QCoreApplication::applicationDirPath(), MakeQtServices());
  Program program(state);
  // A quit() during start-up would not end an exec() entered afterwards.
  if (!program.StartupInit()) return 0;
  return app.exec();
}
