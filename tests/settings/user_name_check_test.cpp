#include "core/user_name_check.h"

#include <gtest/gtest.h>

#include "settings/user_list.h"

namespace {

struct NameCase {
  const char* name;         // UTF-8, as the save hands it over (normalised, spaces removed)
  const char* refusalPart;  // a part of the message; nullptr: accepted
};

// A user's name becomes the name of their entry file: everything that would lead the file
// elsewhere, or that the file system or the employee record cannot hold, is refused.
TEST(CheckUserName, RefusesWhatCannotNameAnEntryFile) {
  const NameCase cases[] = {
      {"田中一郎", nullptr},
      {"SAMPLE太郎", nullptr},
      {"ｽｽﾞｷ", nullptr},
      {"A.B", nullptr},
      {"CONSOLE", nullptr},  // only the exact device names are reserved
      {"COM10", nullptr},
      {"1234567890123456789012", nullptr},  // 22 bytes
      {"山田一二三四五六七八九", nullptr},  // 11 double-byte characters
      {"", "空欄"},
      {"../ETC", "「/」や「\\」"},
      {"A/B", "「/」や「\\」"},
      {"A\\B", "「/」や「\\」"},
      {"..", "「..」"},
      {"A..B", "「..」"},
      {".HIDDEN", "「.」"},
      {"NAME.", "「.」"},
      {".", "「.」"},
      {"A\tB", "制御文字"},
      {"A\nB", "制御文字"},
      {"A\x7f"
       "B",
       "制御文字"},
      {"CON", "ファイル名に使えない"},
      {"NUL.TXT", "ファイル名に使えない"},
      {"LPT1", "ファイル名に使えない"},
      {"COM9", "ファイル名に使えない"},
      {"A:B", "「:」"},
      {"A*B", "「*」"},
      {"A?B", "「?」"},
      {"A\"B", "「\"」"},
      {"A<B", "「<」"},
      {"A|B", "「|」"},
      {"😀", "使えない文字"},
      {"한국", "使えない文字"},
      {"12345678901234567890123", "長すぎます"},   // 23 bytes
      {"山田一二三四五六七八九十", "長すぎます"},  // 12 double-byte characters: no silent cut
      {"山田一二三四五六七八九X", "長すぎます"},   // 23 bytes
  };
  for (const NameCase& c : cases) {
    const QString name = QString::fromUtf8(c.name);
    SCOPED_TRACE(name.toStdString());
    const QString refusal = CheckUserName(name);
    if (!c.refusalPart) {
      EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
    } else {
      EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.refusalPart))) << refusal.toStdString();
      EXPECT_TRUE(refusal.endsWith(QStringLiteral("処理を中止します。")));
    }
  }
}

// ---------------------------------------------------------------- the rows of a save

TEST(UserRows, NormalisedAsTheSaveStoresThem) {
  const UserRow typed{QStringLiteral("　１００２ "), QStringLiteral(" すずき　花子 ｈａｎａ"),
                      QStringLiteral("　営業部 営業2課　"), QString()};
  const UserRow stored = NormalizedUserRow(typed);
  EXPECT_EQ(stored.employeeNo, "1002");
  EXPECT_EQ(stored.name, QStringLiteral("すずき花子HANA"));
  EXPECT_EQ(stored.department, QStringLiteral("営業部 営業2課"));
  EXPECT_EQ(stored.record, "");
}

TEST(UserRows, TheFirstRefusalWins) {
  const UserRow sample{"771414", QStringLiteral("SAMPLE太郎"), QStringLiteral("購買部"), "1"};
  const UserRow tanaka{"1001", QStringLiteral("田中"), QStringLiteral("総務部"), "2"};
  struct Case {
    const char* what;
    UserRow added;
    const char* refusal;
  } cases[] = {
      {"accepted", {"1002", "SUZUKI", "営業部", ""}, ""},
      {"blank number",
       {"", "SUZUKI", "営業部", ""},
       "空欄がある場合は登録出来ません。　処理を中止します。"},
      {"blank name",
       {"1002", "", "営業部", ""},
       "空欄がある場合は登録出来ません。　処理を中止します。"},
      {"blank department",
       {"1002", "SUZUKI", "", ""},
       "空欄がある場合は登録出来ません。　処理を中止します。"},
      {"same number",
       {"1001", "SUZUKI", "営業部", ""},
       "重複した社番は登録出来ません。　処理を中止します。"},
      {"same name",
       {"1002", "SAMPLE太郎", "営業部", ""},
       "重複した氏名は登録出来ません。　処理を中止します。"},
      {"same number and name",
       {"1001", "田中", "営業部", ""},
       "重複した社番は登録出来ません。　処理を中止します。"},
      {"bad name",
       {"1002", "../X", "営業部", ""},
       "氏名に「/」や「\\」は使えません。　処理を中止します。"},
      {"quote in department",
       {"1002", "SUZUKI", "営業\"部", ""},
       "「\"」（ダブルクォーテーション）は入力出来ません。　処理を中止します。"},
      {"character cp932 lacks",
       {"1002", "SUZUKI", "営業😀", ""},
       "所属部署の「😀」はこのシステムで使えない文字です。　処理を中止します。"},
      // The record would cut these: refused, not stored shortened.
      {"number of 22 bytes", {"1234567890123456789012", "SUZUKI", "営業部", ""}, ""},
      {"number of 23 bytes",
       {"12345678901234567890123", "SUZUKI", "営業部", ""},
       "社員番号が長すぎます。全角11文字（半角22文字）まで登録出来ます。　処理を中止します。"},
      {"department of 31 kanji", {"1002", "SUZUKI", QString(31, QChar(u'部')), ""}, ""},
      {"department of 32 kanji",
       {"1002", "SUZUKI", QString(32, QChar(u'部')), ""},
       "所属部署が長すぎます。全角31文字（半角62文字）まで登録出来ます。　処理を中止します。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(UserRowsRefusal({c.added, tanaka, sample}), QString::fromUtf8(c.refusal));
  }
  const QString lone(QChar(0xD841));
  EXPECT_EQ(UserRowsRefusal({{"10" + lone + "2", "SUZUKI", "営業部", ""}, tanaka, sample}),
            "社員番号の「" + lone + "」はこのシステムで使えない文字です。　処理を中止します。");
  // Numbers and names are compared as the file holds them: equal in the 22 bytes stored is equal.
  const UserRow full{"1234567890123456789012", QStringLiteral("山田一二三四五六七八九"),
                     QStringLiteral("総務部"), "3"};
  EXPECT_EQ(UserRowsRefusal({{"1234567890123456789012X", "SUZUKI", "営業部", ""}, full, sample}),
            QStringLiteral("重複した社番は登録出来ません。　処理を中止します。"));
  EXPECT_EQ(UserRowsRefusal(
                {{"1002", QStringLiteral("山田一二三四五六七八九十"), "営業部", ""}, full, sample}),
            QStringLiteral("重複した氏名は登録出来ません。　処理を中止します。"));
  // A registered row is not checked again as a file name: it names its file already.
  const UserRow legacy{"1003", QStringLiteral("A.B."), QStringLiteral("x"), "3"};
  EXPECT_EQ(UserRowsRefusal({legacy, tanaka, sample}), "");
  EXPECT_EQ(UserRowRecord(legacy), 3);
  EXPECT_EQ(UserRowRecord({"", "", "", " 0"}), 0);
  EXPECT_EQ(UserRowRecord({"", "", "", "x"}), 0);
}

}  // namespace
