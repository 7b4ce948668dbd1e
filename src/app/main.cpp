#include <QApplication>
#include <QFont>

#include "calendar/holiday_file.h"
#include "core/current_user.h"
#include "core/guard.h"
#include "core/main_window.h"
#include "core/qt_program_services.h"
#include "core/shared_state.h"
#include "keywords/keyword_tables.h"
#include "settings/display_sets.h"
#include "settings/setting_values.h"
#include "settings/settings_screen.h"
#include "settings/user_list.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setFont(QFont(QStringLiteral("IPAGothic"), 9));

  // The data live beside the program.
  SharedState state(QCoreApplication::applicationDirPath(), MakeQtServices());

  if (!state.InstanceLock().Acquire(state.ProgramFolder())) {
    ShowText(state, QStringLiteral("このアプリケーションは　すでに起動されています。"));
    return 0;
  }

  MDIForm1 mainWindow(state);
  Form4 settingsScreen(state);
  mainWindow.show();

  HandleEvent(state, [&] { LoadHolidayFile(state); });
  HandleEvent(state, [&] {
    LoadCurrentUser(state);
    ChooseDataFolder(state);
  });
  HandleEvent(state, [&] { LoadKeywordTables(state); });
  HandleEvent(state, [&] { SetupSettingRows(state, settingsScreen); });
  HandleEvent(state, [&] { Load各種設定(state, settingsScreen); });
  HandleEvent(state, [&] { Load表示設定(state, settingsScreen); });
  HandleEvent(state, [&] { LoadUserList(state, settingsScreen); });

  return app.exec();
}
