/*
 * Writes employee files record by record, lets LoadUserList fill the users grid from them, and
 * compares texts, colours and row counts; a last test looks at the settings screen just after
 * construction. Record numbers are positions in the file, counted from 1, and the grid lists them
 * backwards: with three records, row 1 shows record 3 and the last row shows record 1, the sample
 * user. Loading also writes, since a file without records gets the sample user.
 */
#include "settings/user_list.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "calendar/company_holiday_panel.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "keywords/keyword_files.h"
#include "platform/grid.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "settings/settings_screen.h"
#include "settings/users_panel.h"
#include "support/test_program.h"

namespace {

const QColor kGrey(64, 64, 64);
const QColor kBlack(0, 0, 0);

// The texts are pointers to UTF-8 string literals and are converted with fromUtf8 wherever they
// are used.
struct User {
  const char* number;
  const char* name;
  const char* department;
};

const User kSample{"771414", "SAMPLE太郎", "購買部購買1課"};

// The name is appended directly, so DataCabinet() has to end with a separator.
QString EmployeeFile(SharedState& s) {
  return s.DataCabinet() + "社員_DB.dat";
}

// Replaces the whole file with the records laid end to end, so a user's place in the vector
// decides the record number. An empty vector leaves a file of zero bytes. The ASSERT leaves only
// this function: after a failed open the calling test runs on.
void WriteUsers(SharedState& s, const std::vector<User>& users) {
  QDir().mkpath(s.DataCabinet());
  QByteArray bytes;
  for (const User& u : users) {
    bytes += EmployeeRecord{QString::fromUtf8(u.number), QString::fromUtf8(u.name),
                            QString::fromUtf8(u.department)}
                 .ToBytes();
  }
  QFile f(EmployeeFile(s));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

class UserListTest : public ::testing::Test {
 protected:
  UserListTest() : screen(program.State()) { InstallSettingsOperations(state(), screen); }

  SharedState& state() { return program.State(); }
  FlexGrid& grid() { return *screen.Frame31->VSFlexGrid31; }
  // record is the 1-based place in the file, which the grid keeps in column 4. Colours are checked
  // from column 1 on; column 0 holds only the row number.
  void ExpectRow(int row, const User& u, int record, const QColor& text) {
    SCOPED_TRACE(row);
    EXPECT_EQ(grid().TextMatrix(row, 0), QString::number(row));
    EXPECT_EQ(grid().TextMatrix(row, 1), QString::fromUtf8(u.number));
    EXPECT_EQ(grid().TextMatrix(row, 2), QString::fromUtf8(u.name));
    EXPECT_EQ(grid().TextMatrix(row, 3), QString::fromUtf8(u.department));
    EXPECT_EQ(grid().TextMatrix(row, 4), QString::number(record));
    for (int c = 1; c <= 4; ++c) {
      EXPECT_EQ(grid().CellForeColor(row, c), text) << c;
      EXPECT_EQ(grid().CellBackColor(row, c), QColor(255, 255, 255)) << c;
    }
  }

  TestProgram program;
  Form4 screen;
};

// Missing and empty files alike get the sample user as record 1.
TEST_F(UserListTest, AnEmptyEmployeeFileGetsTheSampleUser) {
  for (const bool fileExists : {false, true}) {
    SCOPED_TRACE(fileExists);
    QFile::remove(EmployeeFile(state()));
    if (fileExists) WriteUsers(state(), {});

    LoadUserList(state(), grid());

    QFile f(EmployeeFile(state()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Checked before decoding, so that FromBytes gets exactly one whole record.
    ASSERT_EQ(bytes.size(), kEmployeeRecordLength);
    const EmployeeRecord record = EmployeeRecord::FromBytes(bytes);
    EXPECT_EQ(record.社員番号, "771414");
    EXPECT_EQ(record.氏名, QStringLiteral("SAMPLE太郎"));
    EXPECT_EQ(record.所属部署, QStringLiteral("購買部購買1課"));

    EXPECT_EQ(grid().Rows(), 2);
    EXPECT_EQ(grid().Cols(), 5);
    ExpectRow(1, kSample, 1, kGrey);
    EXPECT_EQ(state().EmployeeCount, 1);
    EXPECT_FALSE(state().files.IsOpen(filenum::kEmployee));
  }
}

TEST_F(UserListTest, ListsTheNewestUserFirstAndTheSampleUserLastInGrey) {
  const User tanaka{"1001", "田中一郎", "総務部"};
  const User suzuki{"1002", "鈴木花子", "営業部営業2課"};
  WriteUsers(state(), {kSample, tanaka});
  LoadUserList(state(), grid());
  ExpectRow(2, kSample, 1, kGrey);

  // A later load with one user more: the former last row is no longer grey.
  WriteUsers(state(), {kSample, tanaka, suzuki});
  LoadUserList(state(), grid());

  EXPECT_EQ(grid().Rows(), 4);
  ExpectRow(1, suzuki, 3, kBlack);
  ExpectRow(2, tanaka, 2, kBlack);
  ExpectRow(3, kSample, 1, kGrey);

  const char* const headers[] = {"社員番号", "氏名", "所属部署", "Rec7"};
  for (int c = 1; c <= 4; ++c) {
    EXPECT_EQ(grid().TextMatrix(0, c), QString::fromUtf8(headers[c - 1]));
    EXPECT_EQ(grid().CellAlignment(0, c), Qt::AlignHCenter);
  }
  // The record number in column 4 is hidden from the user but still filled, as ExpectRow has read
  // it.
  EXPECT_TRUE(grid().ColHidden(4));
  EXPECT_FALSE(grid().ColHidden(3));
  EXPECT_EQ(grid().ColWidth(0), 600);
  EXPECT_EQ(grid().ColWidth(2), 1500);
  EXPECT_EQ(grid().ColWidth(4), 100);
  EXPECT_EQ(grid().RowHeight(1), 350);
  EXPECT_EQ(grid().CellAlignment(2, 1), Qt::AlignRight);
  EXPECT_EQ(grid().CellAlignment(2, 2), Qt::AlignLeft);
  EXPECT_TRUE(grid().Editable());
  EXPECT_FALSE(state().files.IsOpen(filenum::kEmployee));
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

TEST_F(UserListTest, AShortListAfterALongOneHasNoLeftoverRows) {
  WriteUsers(state(), {kSample, {"1", "A", "x"}, {"2", "B", "y"}});
  LoadUserList(state(), grid());
  // With user 1 gone, user 2 moves from record 3 to record 2: the number shown is the place in the
  // new file, not one carried over from the earlier load.
  WriteUsers(state(), {kSample, {"2", "B", "y"}});
  LoadUserList(state(), grid());
  EXPECT_EQ(grid().Rows(), 3);
  ExpectRow(1, {"2", "B", "y"}, 2, kBlack);
  ExpectRow(2, kSample, 1, kGrey);
}

// Uses no fixture: the test itself installs no settings operations and loads no settings, so it
// sees what the constructor leaves. Button 7, delete-all, is the only one that starts disabled.
TEST(SettingsScreen, StartsWithItsPanelsHiddenAndTheDeleteButtonDisabled) {
  TestProgram program;
  Form4 screen(program.State());
  const char* const captions[] = {"会社休日設定", "各種設定",     "サンプルデータ生成",
                                  "ユーザー登録", "ユーザー選択", "項目表示変更",
                                  "全データ削除"};
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(screen.Command15[std::size_t(i)]->text(), QString::fromUtf8(captions[i - 1]));
    EXPECT_EQ(BackColorOf(screen.Command15[std::size_t(i)]), QColor(192, 255, 255));
    EXPECT_EQ(screen.Command15[std::size_t(i)]->isEnabled(), i != 7);
  }
  EXPECT_EQ(BackColorOf(&screen), QColor(166, 201, 231));
  for (QWidget* panel : std::initializer_list<QWidget*>{screen.Frame2, screen.Frame3, screen.Frame4,
                                                        screen.Frame31}) {
    EXPECT_TRUE(panel->isHidden());
  }
  EXPECT_TRUE(screen.Label1->isHidden());
  EXPECT_EQ(screen.Frame3->geometry().topLeft(), twips::ToPixels(QPoint(2400, 240)));
  EXPECT_EQ(screen.Frame4->geometry().topLeft(), twips::ToPixels(QPoint(2400, 240)));
  EXPECT_EQ(screen.Frame31->geometry().topLeft(), twips::ToPixels(QPoint(2400, 2240)));
}

}  // namespace
