#include "app/program.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "calendar/holiday_file.h"
#include "core/about_window.h"
#include "core/current_user.h"
#include "core/date_time.h"
#include "core/guard.h"
#include "core/main_window.h"
#include "core/messages.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "entrylist/entry_list_screen.h"
#include "keywords/keyword_panel.h"
#include "keywords/keyword_tables.h"
#include "platform/atomic_file.h"
#include "platform/clock_timer.h"
#include "platform/grid.h"
#include "platform/posix_io.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "registration/calendar_panel.h"
#include "registration/choice_list.h"
#include "registration/day_clock.h"
#include "registration/day_copy_window.h"
#include "registration/registration_screen.h"
#include "registration/reminder.h"
#include "registration/time_picker_panel.h"
#include "registration/whole_day_window.h"
#include "reports/chart_screen.h"
#include "reports/comparison_screen.h"
#include "reports/report_export.h"
#include "reports/report_screen.h"
#include "settings/display_sets.h"
#include "settings/sample_data.h"
#include "settings/setting_values.h"
#include "settings/settings_screen.h"
#include "settings/user_list.h"
#include "settings/users_panel.h"

namespace {

// Temp files of rewrites that a kill cut short, in every folder that holds the program's files
// and so every folder a rewrite can write in: the two data folders (the shared files, the keyword
// and employee files), the entry files' folder of each (the sample entry file is written whole),
// the program folder (the workbooks). Only names with the program's own marker are taken; a
// user's copies beside the data stay.
void RemoveSaveLeftovers(const SharedState& s) {
  for (const QString& dataFolder : {s.DataCabinet(), s.ProgramFolder() + kSampleDataFolderName}) {
    RemoveLeftoverTempFiles(dataFolder);
    RemoveLeftoverTempFiles(dataFolder + QStringLiteral("Main_Data/"));
  }
  RemoveLeftoverTempFiles(s.ProgramFolder());
  // The employee file is replaced by a rename of its temp file, so it never goes missing while
  // the temp file is the only copy; should it be missing all the same, the copy stays.
  if (QFileInfo::exists(s.DataCabinet() + recordfile::kEmployee)) {
    QFile::remove(EmployeeTempFilePath(s));
  }
}

}  // namespace

Program::Program(SharedState& state) : state_(state), main_(std::make_unique<MDIForm1>(state)) {
  form1_ = new Form1(state);
  form2_ = new Form2(state);
  form3_ = new Form3(state);
  form4_ = new Form4(state);
  main_->SetScreen(1, form1_);
  main_->SetScreen(2, form2_);
  main_->SetScreen(3, form3_);
  main_->SetScreen(4, form4_);
  form5_ = new Form5(state);
  main_->AddOtherWindow(form5_);
  form7_ = new Form7(state, *form3_->VSFlexGrid1[2]);
  main_->AddOtherWindow(form7_);
  // Tool windows of the main window, over it and never blocking it.
  form81_ = new Form81(state, *form1_, main_.get());
  form82_ = new Form82(state, *form1_, main_.get());
  new HourlyReminder(state, *main_, *form1_);  // owned by the registration screen
  InstallOperations();
}

void Program::InstallOperations() {
  InstallEntryListOperations(state_, *form2_);
  InstallSettingsOperations(state_, *form4_);
  InstallRegistrationOperations(state_, *form1_);
  InstallReportOperations(state_, *form3_);
  InstallComparisonOperations(state_, *form5_);
  InstallChartOperations(state_, *form7_);
  // The program places the report, comparison and chart screens among the main window's child
  // windows, so it shows them and takes them away too.
  state_.ops.ShowReportScreen = [this] { main_->ShowMaximised(form3_); };
  state_.ops.HideReportScreen = [this] { main_->HideWindow(form3_); };
  state_.ops.ShowMonthComparison = [this] { main_->ShowMaximised(form5_); };
  state_.ops.HideMonthComparison = [this] { main_->HideWindow(form5_); };
  state_.ops.ShowChartScreen = [this] { main_->ShowMaximised(form7_); };
  state_.ops.HideChartScreen = [this] { main_->HideWindow(form7_); };
  state_.ops.ShowRegistrationScreen = [this] {
    main_->ShowMaximised(form1_);
    main_->SetButtonPicture(kSettingsScreen, ButtonPicture::Normal);
    main_->SetButtonPicture(kRegistrationScreen, ButtonPicture::Selected);
  };
  state_.ops.EndProgram = [this] { End(); };
  state_.ops.StartupInit = [this] { StartupInit(); };
  state_.ops.ShowCalendarYearMonth = [this] { form1_->Frame5->ShowCalendarYearMonth(); };
  InstallDayCopyOperations(state_, *form81_);
  InstallWholeDayOperations(state_, *form82_);
}

void Program::End() {
  state_.Ending = true;
  state_.Waits().StopAll();
  main_->HideAllWindows();
  form81_->hide();
  form82_->hide();
  main_->hide();
  // Inside the event loop this ends it; before it, start-up sees Ending at its next step and
  // main() never enters the loop.
  QCoreApplication::quit();
}

Program::~Program() = default;

template <typename F>
void Program::Step(F&& body) {
  // Once the program is ending, no further step runs: nothing may show a window again.
  if (state_.Ending) return;
  // A step without handling of its own is reported, and start-up goes on with the next one.
  WithLocation(state_, QString::fromUtf8(kStartupLocation), std::forward<F>(body));
}

bool Program::StartupInit() {
  if (running_) {
    pending_ = true;
    return true;
  }
  // The lock lives with the data it protects, so that every copy started on them finds it.
  switch (state_.InstanceLock().Acquire(state_.DataCabinet())) {
    case InstanceLockResult::kHeld:
      break;
    case InstanceLockResult::kHeldElsewhere:
      ShowText(state_, QStringLiteral("このアプリケーションは　すでに起動されています。"));
      return false;
    case InstanceLockResult::kUnavailable:
      // Without the lock a second copy could write the same files: the program does not run.
      SetMsgLines(state_, {QStringLiteral("データフォルダに書き込めないため起動出来ません。"),
                           QDir::toNativeSeparators(state_.DataCabinet()),
                           QStringLiteral("フォルダの書き込み権限を確認してください。")});
      ShowMsgLines(state_, MsgIcon::Stop, MsgButtons::Ok);
      return false;
  }
  running_ = true;
  do {
    pending_ = false;
    RunStartupSequence();
  } while (pending_ && !state_.Ending);
  running_ = false;
  return !state_.Ending;
}

void Program::RunStartupSequence() {
  SharedState& s = state_;
  MDIForm1& main = *main_;
  Form6& about = *main.AboutWindow();
  // Every step, also the plain ones, goes through Step: a close asked for in any pause (a wait,
  // a progress text, a message box) ends start-up at the next step.
  const auto splash = [&](const char* text) {
    Step([&] { about.SetSplashText(QString::fromUtf8(text)); });
  };
  const auto thisMonth = [&] {
    s.CalendarYearMonth = {int16_t(s.Clock().Today().year()), int16_t(s.Clock().Today().month())};
  };

  Step([&] {
    main.PlaceAtHome();
    main.Minimise();
    about.ShowAsSplash();
  });
  splash("データを初期化しています。");

  Step([&] {
    s.ToolbarHover = 2;
    s.ToolbarSelected = 1;
    s.CurrentScreen = 1;
    main.ShowCurrentScreenSelected();
    main.ShowStartupDate(s.Clock().Now());
  });
  Step([&] { form1_->List1->SetStartupItemHeight(); });

  Step([&] { MakeFolders(s.ProgramFolder() + QStringLiteral("VoiceHelp/")); });
  // The instance lock is held by now: no other copy of the program can be saving meanwhile.
  Step([&] { RemoveSaveLeftovers(s); });
  Step([&] { main.Minimise(); });
  splash("休日データを読み込んでいます。");

  Step([&] { LoadHolidayFile(s); });
  Step([&] { LoadCurrentUser(s); });
  Step([&] {
    ChooseDataFolder(s);
    form4_->Frame31->Label32->setText(s.CurrentUserName);
    main.Label3->setText(s.CurrentUserName);
  });

  Step([&] { LoadKeywordTables(s); });
  Step([&] { SetupSettingRows(s, *form4_); });
  Step([&] { Load各種設定(s, *form4_); });
  Step([&] { QCoreApplication::processEvents(); });
  Step([&] { main.Minimise(); });

  Step([&] {
    s.KeywordKind = 1;
    ColourKeywordKindButtons(s, *form1_);
  });
  Step([&] { s.ops.LoadEntryList(); });
  Step([&] { SetupEntryDetailGrid(s, *form1_); });
  Step([&] { SetupCalendarPanel(s, *form1_); });

  Step([&] {
    thisMonth();
    s.KeywordPanelMode = 1;
    OpenRegistrationScreen(s, *form1_);
  });
  Step([&] { form1_->Frame1->Load_分類(); });
  Step([&] { Load表示設定(s, *form4_); });

  Step([&] { main.ShowMaximised(form2_); });
  Step([&] { QCoreApplication::processEvents(); });
  Step([&] { main.ShowMaximised(form1_); });

  Step([&] { ApplyStartupDisplaySet(s, *form1_); });
  Step([&] {
    form2_->Label5->setText(QStringLiteral("1"));
    FlexGrid* list = form2_->VSFlexGrid1;
    if (list->Rows() < 5) list->SetRows(20);
  });
  Step([&] { PresetStartupStart(s, *form1_, qMax(1, form2_->Label5->text().toInt())); });

  splash("保存したデータを読み込んでいます。");
  Step([&] { BuildDaySlotTable(s); });
  // From here on the date line and the clock run, and the hourly reminder with them.
  Step([&] { form1_->Timer1->setInterval(500); });

  // The calendar shows the month of the preset day, which setting 16 may have put before today.
  Step([&] {
    const QDate day = PresetDay(s, *form1_);
    s.CalendarYearMonth = {int16_t(day.year()), int16_t(day.month())};
    form1_->Frame5->ShowCalendarYearMonth();
  });
  // The row the user clicked while start-up paused, or the newest entry.
  Step([&] { PresetEntryFromList(s, *form1_, qMax(1, form2_->Label5->text().toInt())); });
  Step([&] {
    RefreshTimeGrid(s, *form1_);
    PaintDayClock(s, *form1_->VSFlexGrid3, DayNumberOf(PresetDay(s, *form1_)));
  });
  Step([&] { form3_->SetPeriodOfToday(); });

  Step([&] { form4_->Frame31->LoadUserList(); });

  Step([&] { PlaceStartupPanels(*form1_); });
  Step([&] { InitTimePickers(s, *form1_); });
  Step([&] { OpenRegistrationScreen(s, *form1_); });
  Step([&] { EnableCorrectionSave(s, *form1_); });
  Step([&] { SetupKeywordGridMerging(*form1_); });
  Step([&] { FillWorkHoursTable(s, *form1_); });

  Step([&] {
    main.Restore();
    form1_->Label9->clear();
    main.ShowMaximised(form1_);
    about.raise();  // the restored main window must not cover the splash's last texts
  });
  Step([&] {
    int16_t kind = 1;
    form1_->Frame1->SetupShow1(kind, 1);
  });
  Step([&] { WaitSeconds(s, 1.5); });
  splash("データ読込完了");
  Step([&] { WaitSeconds(s, 0.5); });
  Step([&] { about.EndSplash(); });
}
