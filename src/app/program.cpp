#include "app/program.h"

#include <QCoreApplication>
#include <QLabel>

#include "calendar/holiday_file.h"
#include "core/about_window.h"
#include "core/current_user.h"
#include "core/guard.h"
#include "core/main_window.h"
#include "core/messages.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "entrylist/entry_list_screen.h"
#include "keywords/keyword_tables.h"
#include "platform/grid.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "registration/day_clock.h"
#include "registration/registration_screen.h"
#include "settings/display_sets.h"
#include "settings/setting_values.h"
#include "settings/settings_screen.h"
#include "settings/user_list.h"

namespace {

QWidget* MakePlaceholderScreen(const QString& title) {
  auto* screen = new QWidget;
  screen->setWindowTitle(title);
  SetBackColor(screen, kScreenBackground);
  return screen;
}

}  // namespace

Program::Program(SharedState& state) : state_(state), main_(std::make_unique<MDIForm1>(state)) {
  form1_ = new Form1(state);
  form2_ = new Form2(state);
  form3_ = MakePlaceholderScreen(QStringLiteral("勤務レポート"));
  form4_ = new Form4(state);
  main_->SetScreen(1, form1_);
  main_->SetScreen(2, form2_);
  main_->SetScreen(3, form3_);
  main_->SetScreen(4, form4_);
  InstallEntryListOperations(state, *form2_);
}

Program::~Program() = default;

template <typename F>
void Program::Step(F&& body) {
  // A step without handling of its own is reported, and start-up goes on with the next one.
  WithLocation(state_, QString::fromUtf8(kStartupLocation), std::forward<F>(body));
}

bool Program::StartupInit() {
  if (running_) {
    pending_ = true;
    return true;
  }
  if (!state_.InstanceLock().Acquire(state_.ProgramFolder())) {
    ShowText(state_, QStringLiteral("このアプリケーションは　すでに起動されています。"));
    return false;
  }
  running_ = true;
  do {
    pending_ = false;
    RunStartupSequence();
  } while (pending_);
  running_ = false;
  return true;
}

void Program::RunStartupSequence() {
  SharedState& s = state_;
  MDIForm1& main = *main_;
  Form6& about = *main.AboutWindow();

  main.PlaceAtHome();
  main.Minimise();
  about.ShowAsSplash();
  about.SetSplashText(QStringLiteral("データを初期化しています。"));

  s.ToolbarHover = 2;
  s.ToolbarSelected = 1;
  s.CurrentScreen = 1;
  main.ShowCurrentScreenSelected();
  main.ShowStartupDate(s.Clock().Now());

  Step([&] { MakeFolders(s.ProgramFolder() + QStringLiteral("VoiceHelp/")); });
  main.Minimise();
  about.SetSplashText(QStringLiteral("休日データを読み込んでいます。"));

  Step([&] { LoadHolidayFile(s); });
  Step([&] { LoadCurrentUser(s); });
  ChooseDataFolder(s);
  form4_->Label32->setText(s.CurrentUserName);
  main.Label3->setText(s.CurrentUserName);

  Step([&] { LoadKeywordTables(s); });
  Step([&] { SetupSettingRows(s, *form4_); });
  Step([&] { Load各種設定(s, *form4_); });
  QCoreApplication::processEvents();
  main.Minimise();

  s.KeywordKind = 1;
  Step([&] { ColourKeywordKindButtons(s, *form1_); });
  Step([&] { s.Run(s.ops.LoadEntryList); });
  Step([&] { SetupEntryDetailGrid(s, *form1_); });

  s.CalendarYearMonth = {int16_t(s.Clock().Today().year()), int16_t(s.Clock().Today().month())};
  s.KeywordPanelMode = 1;
  Step([&] { OpenRegistrationScreen(s, *form1_); });
  Step([&] { Load表示設定(s, *form4_); });

  main.ShowMaximised(form2_);
  QCoreApplication::processEvents();
  main.ShowMaximised(form1_);

  Step([&] { ApplyStartupDisplaySet(s, *form1_); });
  Step([&] {
    form2_->Label5->setText(QStringLiteral("1"));
    FlexGrid* list = form2_->VSFlexGrid1;
    if (list->Rows() < 5) list->SetRows(20);
  });
  Step([&] { PresetStartTime(s, *form1_); });

  about.SetSplashText(QStringLiteral("保存したデータを読み込んでいます。"));
  Step([&] { BuildDaySlotTable(s); });

  s.CalendarYearMonth = {int16_t(s.Clock().Today().year()), int16_t(s.Clock().Today().month())};
  // The row the user clicked while start-up paused, or the newest entry.
  Step([&] { PresetEntryFromList(s, *form1_, qMax(1, form2_->Label5->text().toInt())); });
  Step([&] { RefreshTimeGrid(s, *form1_); });

  Step([&] { LoadUserList(s, *form4_); });

  Step([&] { PlaceStartupPanels(*form1_); });
  Step([&] { OpenRegistrationScreen(s, *form1_); });
  Step([&] { EnableCorrectionSave(s, *form1_); });
  Step([&] { SetupKeywordGridMerging(*form1_); });
  Step([&] { FillWorkHoursTable(s, *form1_); });

  main.Restore();
  form1_->Label9->clear();
  main.ShowMaximised(form1_);
  about.raise();  // the restored main window must not cover the splash's last texts
  WaitSeconds(s, 1.5);
  about.SetSplashText(QStringLiteral("データ読込完了"));
  WaitSeconds(s, 0.5);
  about.EndSplash();
}
