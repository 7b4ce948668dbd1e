/*
 * Checks how a help text of the form explanation/sound file drives the help line and the voice,
 * and how ControlHelp ties such texts to controls. The part before the slash goes to the label;
 * the sound file is played only with speech on. The shared mouseHelp state lasts from call to
 * call, so the order of calls within a test matters. Sounds and waits are recorded and read back.
 */
#include "core/mouse_help.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "core/shared_state.h"
#include "platform/units.h"
#include "support/mouse_hover.h"
#include "support/test_program.h"

namespace {

class MouseHelpTest : public ::testing::Test {
 protected:
  MouseHelpTest() {
    state().mouseHelp.helpLine = &line;
    QDir().mkpath(program.Folder() + "VoiceHelp");
    // Of the voices used here only these two exist, so W03.wav serves as the missing file. Four
    // bytes are enough, since the tests compare the paths played and closed, not the sound.
    for (const char* name : {"W01.wav", "W02.wav"}) {
      QFile f(program.Folder() + "VoiceHelp/" + name);
      f.open(QIODevice::WriteOnly);
      f.write("RIFF");
    }
  }
  SharedState& state() { return program.State(); }
  QString voice(const char* name) { return program.Folder() + "VoiceHelp/" + name; }

  TestProgram program;
  QLabel line;
};

TEST_F(MouseHelpTest, SpeechOffShowsTheExplanationOnly) {
  ShowMouseHelp(state(), QString::fromUtf8("勤務時間の登録画面を表示します。/W01.wav"));
  EXPECT_EQ(line.text(), QString::fromUtf8("勤務時間の登録画面を表示します。"));
  ShowMouseHelp(state(), "/S00.wav");
  EXPECT_EQ(line.text(), QString());
  ShowMouseHelp(state(), "plain text");
  EXPECT_EQ(line.text(), QString("plain text"));
  EXPECT_TRUE(program.Sound().Played().isEmpty());
  EXPECT_TRUE(program.Sound().Closed().isEmpty());
}

TEST_F(MouseHelpTest, AVoiceIsNotRestartedByEveryMove) {
  state().mouseHelp.speechOn = true;
  // Five moves ask for the same voice, and only the first starts it. Asking for W02.wav then
  // closes W01.wav and starts the new one.
  for (int k = 0; k < 5; ++k) ShowMouseHelp(state(), "one/W01.wav");
  EXPECT_EQ(program.Sound().Played(), QStringList{voice("W01.wav")});
  ShowMouseHelp(state(), "two/W02.wav");
  EXPECT_EQ(program.Sound().Closed(), QStringList{voice("W01.wav")});
  EXPECT_EQ(program.Sound().Played().last(), voice("W02.wav"));
}

TEST_F(MouseHelpTest, BackgroundStopsTheVoiceButKeepsItAsTheLast) {
  state().mouseHelp.speechOn = true;
  ShowMouseHelp(state(), "one/W01.wav");
  // S00.wav closes the running voice without taking its place as the last one, so returning to
  // W01.wav brings back the text but no second playback.
  ShowMouseHelp(state(), "/S00.wav");
  EXPECT_EQ(line.text(), QString());
  EXPECT_EQ(program.Sound().Closed(), QStringList{voice("W01.wav")});
  ShowMouseHelp(state(), "one/W01.wav");
  EXPECT_EQ(line.text(), QString("one"));
  EXPECT_EQ(program.Sound().Played().size(), 1) << "still the last voice: not played again";
  ShowMouseHelp(state(), "");
  EXPECT_EQ(line.text(), QString());
  EXPECT_EQ(program.Sound().Closed().size(), 1) << "an empty text lets the voice go on";
}

TEST_F(MouseHelpTest, MissingSoundFileFlashesAndRestoresTheExplanation) {
  state().mouseHelp.speechOn = true;
  ShowMouseHelp(state(), "three/W03.wav");
  // The notice takes one wait of 0.2 seconds and borrows the help line, so both the text and the
  // black colour have to be back afterwards.
  EXPECT_EQ(program.Waits().Waits(), std::vector<double>{0.2});
  EXPECT_EQ(line.text(), QString("three"));
  EXPECT_EQ(line.palette().color(QPalette::WindowText), PaletteColor(kPaletteBlack));
  EXPECT_TRUE(program.Sound().Played().isEmpty());
}

// A move during the notice must not start another wait inside the first.
TEST_F(MouseHelpTest, MovesDuringTheNoticeDoNotNestWaits) {
  state().mouseHelp.speechOn = true;
  // Drive the notice by hand: simulate a move arriving while it waits.
  state().mouseHelp.flashing = true;
  state().mouseHelp.textUnderFlash = "three";
  // With a notice under way, the call replaces the text to be put back, "three" by "four", and
  // returns without a wait.
  ShowMouseHelp(state(), "four/W04.wav");
  EXPECT_TRUE(program.Waits().Waits().empty());
  EXPECT_EQ(state().mouseHelp.textUnderFlash, QString("four"));
  state().mouseHelp.flashing = false;
}

TEST_F(MouseHelpTest, AControlsHelpShowsOnItsMovesAndCanFollowItsState) {
  QWidget window;
  ControlHelp help(state(), &window);
  auto* fixed = new QPushButton(&window);
  auto* changing = new QPushButton(QStringLiteral("全列表示"), &window);
  auto* without = new QPushButton(&window);
  help.Add(fixed, QStringLiteral("保存します。/W01.wav"));
  help.Add(changing, [changing] { return changing->text() + QStringLiteral("/W02.wav"); });

  HoverOver(fixed);
  EXPECT_EQ(line.text(), QStringLiteral("保存します。"));
  HoverOver(changing);
  EXPECT_EQ(line.text(), QStringLiteral("全列表示"));
  changing->setText(QStringLiteral("ノクタ表示"));
  HoverOver(changing);
  EXPECT_EQ(line.text(), QStringLiteral("ノクタ表示")) << "the text is asked at each move";
  HoverOver(without);
  EXPECT_EQ(line.text(), QStringLiteral("ノクタ表示")) << "a control without help leaves the line";
  EXPECT_TRUE(help.TextOf(without).isEmpty());

  // A text alone is for a control that reports its own moves: nothing is shown on them here.
  auto* grid = new QWidget(&window);
  help.AddText(grid, QStringLiteral("並べ替えます。/W01.wav"));
  EXPECT_EQ(help.TextOf(grid), QStringLiteral("並べ替えます。/W01.wav"));
  HoverOver(grid);
  EXPECT_EQ(line.text(), QStringLiteral("ノクタ表示"));

  // Deleting a child also takes it out of window, so it is not deleted twice. The pointer serves
  // afterwards as a key for the lookup and must not be dereferenced.
  delete fixed;
  EXPECT_FALSE(help.Has(fixed)) << "a control that is gone leaves no entry";
}

}  // namespace
