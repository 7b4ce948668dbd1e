#include "core/main_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

#include "core/about_window.h"
#include "core/picture_box.h"
#include "core/shared_state.h"
#include "platform/units.h"
#include "support/qstring_print.h"
#include "support/test_program.h"

namespace {

using Pic = ButtonPicture;

// Cuts the 8 characters of a voice file name such as "/W01.wav", leaving the part that the help
// line shows.
QString Explanation(const QString& helpText) {
  return helpText.left(helpText.size() - 8);
}

// sendEvent delivers before it returns and does not take ownership, so the event can live on the
// stack and its effect can be checked on the next line.
void SendMove(QWidget* widget) {
  const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &move);
}

// A press and a release at the centre of the widget. The release names the left button but reports
// none as held, as Qt does for a real one.
void SendClick(QWidget* widget) {
  const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &release);
}

// The main window with a plain widget for each screen and for the two further windows.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    // Counts instead of ending, so the test process goes on and can check the number.
    state().ops.EndProgram = [this] { ++ends; };
    state().ops.LoadEntryList = [] {};
    state().ops.FillReportWhenEmpty = [] {};
    for (int i = 1; i <= 4; ++i) {
      screens[i] = new QWidget;
      window.SetScreen(i, screens[i]);
    }
    comparison = new QWidget;
    charts = new QWidget;
    window.AddOtherWindow(comparison);
    window.AddOtherWindow(charts);
    // The windows are registered before anything is shown. ShowScreen then puts the window into
    // the state that the tests start from: the first screen on display and button 1 selected.
    window.PlaceAtHome();
    window.ShowScreen(kRegistrationScreen);
  }

  SharedState& state() { return program.State(); }
  Form6& about() { return *window.AboutWindow(); }
  // Asks the MDI subwindow around the widget, since that frame is what the main window shows and
  // hides.
  bool Shown(QWidget* w) { return window.SubWindowOf(w)->isVisible(); }
  // The registered windows on display.
  std::vector<QWidget*> ShownWindows() {
    // The order is fixed, screens by number and then the other two, so a result can be compared
    // with a plain vector whatever the stacking is.
    std::vector<QWidget*> shown;
    for (QWidget* w : {screens[1], screens[2], screens[3], screens[4], comparison, charts}) {
      if (Shown(w)) shown.push_back(w);
    }
    return shown;
  }
  // Pictures of buttons 1..6 as one comparable vector.
  std::vector<Pic> Pictures() {
    std::vector<Pic> pictures;
    for (int i = 1; i <= 6; ++i) pictures.push_back(window.PictureOf(i));
    return pictures;
  }
  QString HelpLine() { return window.Label2->text(); }

  TestProgram program;
  // Declared after program because it takes the program's state; members are destroyed in reverse,
  // so the window goes first.
  MDIForm1 window{program.State()};
  // Five places so that the index equals the screen number; place 0 stays null.
  std::array<QWidget*, 5> screens{};
  QWidget* comparison = nullptr;
  QWidget* charts = nullptr;
  int ends = 0;
};

TEST_F(MainWindowTest, EachScreenButtonShowsItsScreenAloneMaximised) {
  // Starts with 4 because screen 1 is already on display, and visits 3 twice to cover a return to
  // a screen that was hidden.
  for (int i : {4, 2, 3, 1, 3}) {
    // Whatever else is on display goes: another screen, the comparison, the about window.
    window.ShowMaximised(comparison);
    about().ShowOverOwner();
    window.Picture3_Click(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(state().CurrentScreen, i);
    EXPECT_EQ(state().ToolbarSelected, i);
    EXPECT_EQ(ShownWindows(), std::vector<QWidget*>{screens[i]});
    EXPECT_TRUE(window.SubWindowOf(screens[i])->isMaximized());
    EXPECT_EQ(window.Area()->activeSubWindow(), window.SubWindowOf(screens[i]));
    EXPECT_FALSE(about().isVisible());
    std::vector<Pic> expected(6, Pic::Normal);
    expected[i - 1] = Pic::Selected;
    EXPECT_EQ(Pictures(), expected);
  }
}

// Closing a subwindow must leave it registered, or its button would have nothing left to show.
TEST_F(MainWindowTest, ScreensAreOnlyHiddenNeverClosedForGood) {
  window.SubWindowOf(screens[3])->close();
  window.Picture3_Click(3);
  EXPECT_EQ(ShownWindows(), std::vector<QWidget*>{screens[3]});
  // The inner widget is checked too, because the frame could come back while its content stays
  // hidden.
  EXPECT_TRUE(screens[3]->isVisible());
}

TEST_F(MainWindowTest, SearchReloadsTheListEveryTimeAfterShowingIt) {
  int reloads = 0;
  state().ops.LoadEntryList = [&] {
    ++reloads;
    EXPECT_TRUE(Shown(screens[2])) << "the list is on display while it loads";
  };
  window.Picture3_Click(2);
  window.Picture3_Click(2);
  // The same button once more through real events, with the list already on display: it still
  // reloads.
  SendClick(window.Picture3[2]);
  EXPECT_EQ(reloads, 3);
}

TEST_F(MainWindowTest, ReportFillsItselfOnlyWhileItsListIsEmpty) {
  bool empty = true;
  int fills = 0;
  // Acts as the report's own check: the first call fills and clears the flag, a later one returns
  // before it counts. Unlike the search list, the report is filled before it is shown.
  state().ops.FillReportWhenEmpty = [&] {
    EXPECT_FALSE(Shown(screens[3])) << "filled before it is shown";
    if (!empty) return;
    ++fills;
    empty = false;
  };
  window.Picture3_Click(3);
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(ShownWindows(), std::vector<QWidget*>{screens[3]});
  window.Picture3_Click(1);
  window.Picture3_Click(3);
  EXPECT_EQ(fills, 1) << "the second visit shows the report as it was left";
}

// The about window is no screen. It lies over the current one, so CurrentScreen and
// ToolbarSelected stay at 3 although button 5 carries the selected picture. Those two values are
// what closing uses to put the toolbar back.
TEST_F(MainWindowTest, AboutOverTheReportKeepsTheReportAndClosingReselectsIt) {
  window.Picture3_Click(3);
  window.Picture3_MouseMove(5);
  window.Picture3_Click(5);
  EXPECT_TRUE(about().isVisible());
  EXPECT_EQ(ShownWindows(), std::vector<QWidget*>{screens[3]});
  EXPECT_EQ(state().CurrentScreen, 3);
  EXPECT_EQ(state().ToolbarSelected, 3);
  EXPECT_EQ(window.PictureOf(5), Pic::Selected);
  EXPECT_EQ(window.PictureOf(3), Pic::Normal);
  EXPECT_EQ(about().geometry().topLeft(),
            window.geometry().topLeft() + twips::ToPixels(QPoint(4500, 3000)));

  about().Command3_Click();
  EXPECT_FALSE(about().isVisible());
  EXPECT_EQ(Pictures(), (std::vector<Pic>{Pic::Normal, Pic::Normal, Pic::Selected, Pic::Normal,
                                          Pic::Normal, Pic::Normal}));
}

TEST_F(MainWindowTest, AfterAboutTheNextMoveOverTheBandSelectsTheCurrentScreenAgain) {
  window.Picture3_Click(4);
  window.Picture3_MouseMove(5);
  window.Picture3_Click(5);
  // The about window has not been closed here; moving over the band alone is enough to give the
  // selected picture back to button 4.
  window.Picture5_MouseMove();
  EXPECT_EQ(window.PictureOf(5), Pic::Normal);
  EXPECT_EQ(window.PictureOf(4), Pic::Selected);
}

// Each step: a mouse move (0 band, -1 help bar, 1..6 a button) and the pictures it leaves.
struct MoveStep {
  int over;
  std::vector<Pic> pictures;
};

TEST_F(MainWindowTest, PicturesFollowTheMouseAndTheSelectedButtonKeepsItsPicture) {
  const Pic N = Pic::Normal, U = Pic::UnderMouse, S = Pic::Selected;
  // The steps run on one window, so a row also checks that the previous button has let go: after
  // 2, moving to 4 returns button 2 to normal. Over button 1 nothing changes, because selected
  // wins over hover.
  const MoveStep steps[] = {
      {2, {S, U, N, N, N, N}}, {4, {S, N, N, U, N, N}},  {1, {S, N, N, N, N, N}},
      {6, {S, N, N, N, N, U}}, {-1, {S, N, N, N, N, N}}, {3, {S, N, U, N, N, N}},
      {0, {S, N, N, N, N, N}},
  };
  for (const MoveStep& step : steps) {
    SCOPED_TRACE(step.over);
    if (step.over > 0) {
      window.Picture3_MouseMove(step.over);
      EXPECT_EQ(state().ToolbarHover, step.over);
    } else if (step.over == 0) {
      window.Picture5_MouseMove();
    } else {
      window.Picture4_MouseMove();
    }
    EXPECT_EQ(Pictures(), step.pictures);
  }
  // The recorded state is one thing; this checks that the button also displays the matching image.
  EXPECT_EQ(window.Picture3[1]->Picture(), ToolbarPicture(1, Pic::Selected));
}

TEST_F(MainWindowTest, ButtonsExplainThemselvesOnTheHelpLine) {
  // An empty first entry makes the index equal the button number. The file numbers do not follow
  // the buttons: button 4 names W05.
  const char* sounds[] = {"",         "/W01.wav", "/W02.wav", "/W03.wav",
                          "/W05.wav", "/W60.wav", "/W80.wav"};
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    const QString text = ToolbarHelpText(i);
    EXPECT_TRUE(text.endsWith(QLatin1String(sounds[i])));
    SendMove(window.Picture3[i]);
    EXPECT_EQ(HelpLine(), Explanation(text));
    EXPECT_FALSE(HelpLine().isEmpty());
  }
  EXPECT_EQ(HelpLine(), QString::fromUtf8("このアプリを終了します。"));
}

TEST_F(MainWindowTest, BackgroundMovesClearTheHelpLineButTheClockAndHelpBarDoNot) {
  const QString help = Explanation(ToolbarHelpText(1));
  struct Case {
    QWidget* over;
    bool clears;
  } cases[] = {{window.Picture5, true}, {window.Label3, true},  {window.Label8, true},
               {window.Image1, true},   {window.Label1, false}, {window.Picture4, false},
               {window.Label2, false}};
  for (const Case& c : cases) {
    // Fills the line again for each case, since an earlier one may have cleared it.
    window.Picture3_MouseMove(1);
    SendMove(c.over);
    EXPECT_EQ(HelpLine(), c.clears ? QString() : help) << c.over->metaObject()->className();
  }
}

// Label2 lies on the help bar and receives the move itself, so it has to pass on the same effect
// or button 2 would keep its hover picture.
TEST_F(MainWindowTest, MovingOverTheHelpLineRestoresTheToolbarLikeTheHelpBar) {
  window.Picture3_MouseMove(2);
  SendMove(window.Label2);
  EXPECT_EQ(window.PictureOf(2), Pic::Normal);
}

TEST_F(MainWindowTest, SpeechSwitchTogglesTheSpeechAndItsIcons) {
  EXPECT_FALSE(state().mouseHelp.speechOn);
  EXPECT_FALSE(window.Picture7[1]->isHidden());
  EXPECT_TRUE(window.Picture7[2]->isHidden());

  SendClick(window.Picture7[1]);
  EXPECT_TRUE(state().mouseHelp.speechOn);
  EXPECT_TRUE(window.Picture7[1]->isHidden());
  EXPECT_FALSE(window.Picture7[2]->isHidden());
  // The two icons share one place, so switching looks like a single icon changing.
  EXPECT_EQ(window.Picture7[2]->x(), window.Picture7[1]->x());

  window.Picture7_Click(2);
  EXPECT_FALSE(state().mouseHelp.speechOn);
  EXPECT_FALSE(window.Picture7[1]->isHidden());
  EXPECT_TRUE(window.Picture7[2]->isHidden());

  SendMove(window.Picture7[1]);
  EXPECT_EQ(HelpLine(),
            QString::fromUtf8(
                "マウスヘルプの内容を発話します。起動時は「発話しない」に設定されています。"));
}

TEST_F(MainWindowTest, WithSpeechOnAButtonSpeaksItsHelp) {
  QDir().mkpath(program.Folder() + "VoiceHelp");
  QFile voice(program.Folder() + "VoiceHelp/W02.wav");
  ASSERT_TRUE(voice.open(QIODevice::WriteOnly));
  voice.close();
  window.Picture7_Click(1);
  window.Picture3_MouseMove(2);
  // A second move over the same button must not start the voice again; the list below holds one
  // entry.
  window.Picture3_MouseMove(2);
  EXPECT_EQ(program.Sound().Played(), QStringList{voice.fileName()});
}

TEST_F(MainWindowTest, ClosingTheMainWindowEndsTheProgramAtOnce) {
  window.close();
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

TEST_F(MainWindowTest, ExitUnloadsEveryWindowThenEnds) {
  // A window that was never registered with the main window, only parented to it. Exit has to
  // close it as well.
  auto* dayCopy = new QWidget(&window, Qt::Tool);
  dayCopy->show();
  window.ShowMaximised(charts);
  about().ShowOverOwner();
  window.Picture3_Click(6);
  // Closing the main window ends the program by itself, as the test above shows. Exit closes it
  // too, so a count of one proves that the end is not requested twice.
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(state().CurrentScreen, 6);
  EXPECT_FALSE(dayCopy->isVisible());
  EXPECT_FALSE(about().isVisible());
  EXPECT_TRUE(ShownWindows().empty());
  EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindowTest, ManualWithoutItsFileSaysSoAndStaysOpen) {
  window.Picture3_Click(5);
  program.Messages().Answer(MsgResult::Ok);
  about().Command1_Click();
  const RecordedBox& box = program.Messages().Last();
  // The blank at the end belongs to the text.
  EXPECT_EQ(box.text, QString::fromUtf8("起動するファイルの存在を確認出来ません。 "));
  EXPECT_EQ(box.icon, MsgIcon::None);
  EXPECT_EQ(box.buttons, MsgButtons::Ok);
  EXPECT_EQ(box.title, kProgramTitle);
  EXPECT_TRUE(about().isVisible());
  EXPECT_TRUE(program.Shell().Opened().isEmpty());
  EXPECT_TRUE(program.Waits().Waits().empty());
}

TEST_F(MainWindowTest, ManualOpensWaitsFiveSecondsAndPutsTheToolbarBack) {
  const QString manual = program.Folder() + kManualFileName;
  QFile file(manual);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The file stays empty; that it exists is enough for the manual to be opened.
  file.close();
  window.Picture3_Click(2);
  window.Picture3_Click(5);
  program.Shell().SetCode(2);  // the shell's own failure is not reported
  about().Command1_Click();
  EXPECT_EQ(program.Shell().Opened(), QStringList{manual});
  EXPECT_EQ(program.Waits().Waits(), std::vector<double>{5});
  EXPECT_EQ(about().Label1->text(),
            QString::fromUtf8("ぽのろノクタ管理の取扱説明書を起動します。"));
  // The label is hidden again but keeps its text, which is why the splash has to show it anew.
  EXPECT_TRUE(about().Label1->isHidden());
  EXPECT_FALSE(about().isVisible());
  EXPECT_EQ(window.PictureOf(2), Pic::Selected);
  EXPECT_EQ(window.PictureOf(5), Pic::Normal);
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

TEST_F(MainWindowTest, SplashShowsTextsWithoutButtonsThenBecomesTheAboutWindow) {
  about().Label1->hide();  // as an earlier opening of the manual leaves it
  about().ShowAsSplash();
  EXPECT_TRUE(about().isVisible());
  EXPECT_TRUE(about().Command1->isHidden());
  EXPECT_TRUE(about().Command3->isHidden());
  EXPECT_FALSE(about().Label1->isHidden());
  about().SetSplashText(QString::fromUtf8("データを初期化しています。"));
  EXPECT_EQ(about().Label1->text(), QString::fromUtf8("データを初期化しています。"));
  // Undoes what the splash changed: the text is emptied and both buttons return, so the same
  // window can serve as the about window.
  about().EndSplash();
  EXPECT_FALSE(about().isVisible());
  EXPECT_TRUE(about().Label1->text().isEmpty());
  // isHidden reads the button's own flag. isVisible would be false here in any case, because the
  // window around it is off display.
  EXPECT_FALSE(about().Command1->isHidden());
  EXPECT_FALSE(about().Command3->isHidden());
}

TEST_F(MainWindowTest, HomePlaceSurvivesMinimising) {
  // Moved away first, so the match with home can only come from PlaceAtHome.
  window.setGeometry(10, 10, 300, 200);
  const QRect home = twips::ToPixels(90, 1075, 15200, 11000);
  window.PlaceAtHome();
  EXPECT_EQ(window.geometry(), home);
  window.Minimise();
  EXPECT_TRUE(window.isMinimized());
  window.Restore();
  EXPECT_EQ(window.geometry(), home);
  EXPECT_FALSE(window.isMinimized());
}

TEST_F(MainWindowTest, ToolbarButtonsStandInThreeColumnsOfTwo) {
  // In twips, with an empty entry for index 0. The numbers do not run row by row: 3 stands below
  // 2, and 4 below 1. The second row starts at 780, which is 60 + 705 plus a gap of 15.
  const QRect places[] = {{},
                          {3720, 60, 2205, 705},
                          {5970, 60, 2205, 705},
                          {5970, 780, 2205, 705},
                          {3720, 780, 2205, 705},
                          {8220, 60, 1680, 705},
                          {8220, 780, 1680, 705}};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(twips::GeometryOf(window.Picture3[i]), places[i]) << i;
  EXPECT_EQ(twips::GeometryOf(window.Picture4), QRect(0, 1560, 14940, 615));
  EXPECT_EQ(twips::GeometryOf(window.Picture5).height(), 2235);
  EXPECT_EQ(twips::GeometryOf(&about()).size(), QSize(7350, 3855));
}

// A screen reader finds the picture buttons by the captions their pictures show.
TEST_F(MainWindowTest, PictureButtonsNameThemselvesByTheirCaptions) {
  const QString toolbar[] = {{}, "勤務時間登録", "検索", "レポート", "設定", "About", "終了"};
  std::vector<std::pair<QWidget*, QString>> buttons;
  for (int i = 1; i <= kToolbarButtonCount; ++i)
    buttons.emplace_back(window.Picture3[i], toolbar[i]);
  buttons.emplace_back(about().Command1, "取扱説明書");
  buttons.emplace_back(about().Command3, "閉じる");
  for (const auto& [button, caption] : buttons) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), caption);
  }
}

// The startup line holds date, weekday and time in one label. The timer form then replaces it
// there without the time, which moves to Label1 and gains seconds.
TEST_F(MainWindowTest, DateLineAndClockTakeTheTimersForms) {
  window.ShowStartupDate(QDateTime(QDate(2026, 12, 16), QTime(11, 5)));
  EXPECT_EQ(window.Label8->text(), QString::fromUtf8("2026年12月16日  水曜日　　11:05"));
  window.ShowDateAndClock(QDateTime(QDate(2024, 5, 1), QTime(9, 5, 7)));
  EXPECT_EQ(window.Label8->text(), QString::fromUtf8("2024年05月01日  水曜日"));
  EXPECT_EQ(window.Label1->text(), QString::fromUtf8("09時05分07秒"));
}

TEST(DateLine, EveryWeekdayHasItsKanji) {
  const char* days = "月火水木金土日";
  // Converted first, so that names[k] picks a whole character and not a byte of its UTF-8 form.
  const QString names = QString::fromUtf8(days);
  for (int k = 0; k < 7; ++k) {
    // The seven days run from 29 April to 5 May, so they also cross the end of a month.
    const QDate monday(2024, 4, 29);
    const QDateTime at(monday.addDays(k), QTime(0, 0, 0));
    EXPECT_EQ(TimerDateLine(at), at.date().toString("yyyy年MM月dd日") + "  " + names[k] + "曜日");
  }
  // Seconds are cut and not rounded: 23:59:59 stays 23:59.
  EXPECT_EQ(StartupDateLine(QDateTime(QDate(2035, 1, 7), QTime(23, 59, 59))),
            QString::fromUtf8("2035年01月07日  日曜日　　23:59"));
  EXPECT_EQ(ClockText(QDateTime(QDate(2035, 1, 7), QTime(0, 0, 0))),
            QString::fromUtf8("00時00分00秒"));
}

TEST(ToolbarPictures, ThreeDifferentPicturesPerButtonAtTheButtonsSize) {
  for (int i = 1; i <= kToolbarButtonCount; ++i) {
    const QImage& normal = ToolbarPicture(i, Pic::Normal);
    const QImage& hover = ToolbarPicture(i, Pic::UnderMouse);
    const QImage& selected = ToolbarPicture(i, Pic::Selected);
    EXPECT_NE(normal, hover) << i;
    EXPECT_NE(normal, selected) << i;
    EXPECT_NE(hover, selected) << i;
    const int width = i <= 4 ? 2205 : 1680;
    // The size is compared after division by the device pixel ratio, so the check also holds on a
    // scaled display.
    EXPECT_EQ(normal.deviceIndependentSize().toSize(),
              QSize(twips::ToPixels(width), twips::ToPixels(705)));
    // Compares addresses: a second call has to return the same stored image, which also keeps the
    // references above valid.
    EXPECT_EQ(&ToolbarPicture(i, Pic::Normal), &normal) << "drawn once";
  }
  // A number outside 1 to 6 gives a null image.
  EXPECT_TRUE(ToolbarPicture(0, Pic::Normal).isNull());
  EXPECT_TRUE(ToolbarPicture(7, Pic::Normal).isNull());
}

}  // namespace
