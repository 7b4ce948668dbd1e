#include "core/help_texts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSet>
#include <QtEndian>

#include "core/mouse_help.h"
#include "core/shared_state.h"
#include "support/test_program.h"

namespace {

QString VoiceName(int number) {
  return QStringLiteral("W%1.wav").arg(number, 2, 10, QLatin1Char('0'));
}

TEST(HelpTexts, EveryTextNamesItsOwnVoiceFile) {
  QSet<int> seen;
  for (const HelpTextEntry& entry : kHelpTexts) {
    SCOPED_TRACE(entry.number);
    const QString text = QString::fromUtf8(entry.text);
    EXPECT_GE(entry.number, 1);
    EXPECT_LE(entry.number, 93);
    EXPECT_FALSE(seen.contains(entry.number)) << "number used twice";
    seen.insert(entry.number);
    // The help line splits off the last 8 characters: "/" and the 7-character file name.
    EXPECT_TRUE(text.endsWith(QLatin1Char('/') + VoiceName(entry.number))) << text.toStdString();
    EXPECT_FALSE(HelpExplanation(entry.number).isEmpty());
    EXPECT_EQ(HelpText(entry.number), text);
  }
}

TEST(HelpTexts, NoTextBreaksTheVoiceListOrAQuotedLiteral) {
  // The voice list is one "Wnn<TAB>explanation" line per text.
  for (const HelpTextEntry& entry : kHelpTexts) {
    const QString text = QString::fromUtf8(entry.text);
    for (QChar bad : {QChar('"'), QChar('\t'), QChar('\n'), QChar('\r')}) {
      EXPECT_FALSE(text.contains(bad)) << entry.number << " holds " << int(bad.unicode());
    }
    // Exactly one voice file is named, at the end.
    EXPECT_EQ(text.count(QLatin1String(".wav")), 1) << entry.number;
  }
}

TEST(HelpTexts, NumberWithoutTextGivesEmptyTexts) {
  // An empty text clears the help line and plays nothing.
  for (int number : {-1, 0, 4, 11, 94, 100}) {
    EXPECT_TRUE(HelpText(number).isEmpty()) << number;
    EXPECT_TRUE(HelpExplanation(number).isEmpty()) << number;
  }
}

TEST(HelpTexts, TextsAreTheProgramsOwnCharacterForCharacter) {
  struct Case {
    int number;
    const char* text;
  };
  const Case cases[] = {
      {1, "勤務時間の登録画面を表示します。/W01.wav"},
      {80, "このアプリを終了します。/W80.wav"},
      {61, "マウスヘルプの内容を発話します。起動時は「発話しない」に設定されています。/W61.wav"},
      {92, "元の画面に戻ります。/W92.wav"},
      // Odd spacing that is part of the texts: a full-width space, a half-width "｡" followed
      // by a space, and a leading space.
      {22,
       "検索キーワードを入力します。Enterで全検索を開始します。\u3000Esc "
       "で入力データを消去出来ます。/W22.wav"},
      {82, "分析画面から期間検索したデータ表示に切り替えます\uFF61 /W82.wav"},
      {88,
       " ユーザー登録データを削除してサンプルデータも更新します。インストール直後の状態になりま"
       "す。/W88.wav"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HelpText(c.number), QString::fromUtf8(c.text)) << c.number;
  }
  EXPECT_EQ(HelpExplanation(88),
            QString::fromUtf8(
                " ユーザー登録データを削除してサンプルデータも更新します。インストール直後の状態"
                "になります。"));
}

// A name is the number of the sound file that speaks its text.
TEST(HelpTexts, NamesReachTheirOwnTexts) {
  EXPECT_EQ(HelpText(help::kShowRegistrationScreen), HelpText(1));
  EXPECT_TRUE(HelpText(help::kWorkDayTimeline).endsWith("/W58.wav"));
  EXPECT_EQ(HelpExplanation(help::kQuitProgram), QString::fromUtf8("このアプリを終了します。"));
  EXPECT_EQ(HelpText(help::kSaveAsShown),
            QString::fromUtf8("表示されている内容で保存します。/W93.wav"));
  EXPECT_TRUE(HelpText(help::kNone).isEmpty());
}

// The table feeds ShowMouseHelp: each text shows its explanation and, with speech on, plays the
// file it names from VoiceHelp.
TEST(HelpTexts, ShowMouseHelpShowsAndSpeaksEveryText) {
  TestProgram program;
  QLabel line;
  SharedState& state = program.State();
  state.mouseHelp.helpLine = &line;
  state.mouseHelp.speechOn = true;
  QDir().mkpath(program.Folder() + "VoiceHelp");
  for (const HelpTextEntry& entry : kHelpTexts) {
    QFile file(program.Folder() + "VoiceHelp/" + VoiceName(entry.number));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RIFF");
  }
  for (const HelpTextEntry& entry : kHelpTexts) {
    SCOPED_TRACE(entry.number);
    ShowMouseHelp(state, HelpText(entry.number));
    EXPECT_EQ(line.text(), HelpExplanation(entry.number));
    ASSERT_FALSE(program.Sound().Played().isEmpty());
    EXPECT_EQ(program.Sound().Played().last(),
              program.Folder() + "VoiceHelp/" + VoiceName(entry.number));
  }
}

// The sound player takes integer PCM only: every voice the build made must be 16-bit PCM.
TEST(HelpTexts, BuiltVoicesAre16BitPcm) {
  const QDir voices(QCoreApplication::applicationDirPath() + "/../bin/VoiceHelp");
  if (!voices.exists()) GTEST_SKIP() << "no VoiceHelp built beside the program";
  QStringList names = {QString::fromUtf8("ポップアップ1.wav"),
                       QString::fromUtf8("ポップアップ2.wav")};
  for (const HelpTextEntry& entry : kHelpTexts) names << VoiceName(entry.number);
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    QFile file(voices.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing";
    const QByteArray head = file.read(36);
    ASSERT_EQ(head.size(), 36);
    EXPECT_EQ(head.mid(0, 4), QByteArray("RIFF"));
    EXPECT_EQ(head.mid(8, 8), QByteArray("WAVEfmt "));
    const uchar* bytes = reinterpret_cast<const uchar*>(head.constData());
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 20), 1) << "not integer PCM";
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 22), 1) << "not mono";
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 34), 16) << "not 16-bit";
    EXPECT_GT(file.size(), 1000);
  }
}

}  // namespace
