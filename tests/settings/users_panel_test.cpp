#include "settings/users_panel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <memory>

#include "core/csv_file.h"
#include "core/current_user.h"
#include "core/help_texts.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "core/user_name_check.h"
#include "keywords/keyword_files.h"
#include "platform/grid.h"
#include "platform/runtime_error.h"
#include "platform/units.h"
#include "settings/user_list.h"
#include "support/grid_clicks.h"
#include "support/grid_typing.h"
#include "support/input_method.h"
#include "support/mouse_hover.h"
#include "support/test_program.h"

namespace {

using namespace userlist;

struct User {
  QString number;
  QString name;
  QString department;
};

const User kSample{"771414", QStringLiteral("SAMPLE太郎"), QStringLiteral("購買部購買1課")};

const QColor kWhite(255, 255, 255);
const QColor kLightRed = PaletteColor(kPaletteLightRed);

class UsersPanelTest : public ::testing::Test {
 protected:
  UsersPanelTest() {
    panel = new UsersPanel(state(), &screen, [this] { ++hides; });
    state().ops.ShowReportPeriod = [this] { calls << "ShowReportPeriod"; };
    state().ops.全データ処理 = [this] { calls << "全データ処理"; };
    state().ops.ShowRegistrationScreen = [this] { calls << "ShowRegistrationScreen"; };
    state().ops.StartupInit = [this] {
      calls << "StartupInit";
      if (duringStartup) duringStartup();
    };
    state().mouseHelp.helpLine = &helpLine;
    state().CurrentUserName = kSample.name;
    state().CurrentEmployeeNo = kSample.number;
    state().CurrentDepartment = kSample.department;
  }

  SharedState& state() { return program.State(); }
  FlexGrid& grid() { return *panel->VSFlexGrid31; }
  MessageDouble& messages() { return program.Messages(); }
  QString EmployeeFile() { return state().DataCabinet() + "社員_DB.dat"; }
  // A user's name is used as the file name, so a name such as ../VICTIM would lead out of
  // Main_Data.
  QString EntryFile(const QString& name) {
    return state().DataCabinet() + "Main_Data/" + name + ".dat";
  }

  void WriteUsers(const std::vector<User>& users) {
    QDir().mkpath(state().DataCabinet());
    QByteArray bytes;
    for (const User& u : users) bytes += EmployeeRecord{u.number, u.name, u.department}.ToBytes();
    QFile f(EmployeeFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  QByteArray EmployeeBytes() {
    QFile f(EmployeeFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  std::vector<User> ReadUsers() {
    const QByteArray bytes = EmployeeBytes();
    EXPECT_EQ(bytes.size() % kEmployeeRecordLength, 0);
    std::vector<User> users;
    for (int at = 0; at + kEmployeeRecordLength <= bytes.size(); at += kEmployeeRecordLength) {
      const EmployeeRecord r = EmployeeRecord::FromBytes(bytes.mid(at, kEmployeeRecordLength));
      users.push_back({r.社員番号, r.氏名, r.所属部署});
    }
    return users;
  }
  void MakeEntryFile(const QString& name) {
    QDir().mkpath(state().DataCabinet() + "Main_Data");
    QFile f(EntryFile(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(kHdataLength, 'x'));
  }
  // Register mode, the question answered Yes: row 1 is the new row.
  void OpenForRegistering() {
    messages().Answer(MsgResult::Yes);
    panel->ユーザー登録(UsersPanel::kRegisterMode);
    messages().ClearBoxes();
  }
  // The panel on screen and active, in register mode with the sample user listed.
  void ShowForRegistering() {
    WriteUsers({kSample});
    screen.resize(800, 600);
    screen.show();
    screen.activateWindow();
    OpenForRegistering();
    QCoreApplication::processEvents();
  }
  void TypeNewUser(const QString& number, const QString& name, const QString& department) {
    grid().SetTextMatrix(1, kEmployeeNo, number);
    grid().SetTextMatrix(1, kName, name);
    grid().SetTextMatrix(1, kDepartment, department);
  }
  // The row of the list that holds `name`; 0 when none does.
  int RowOf(const QString& name) {
    for (int r = 1; r < grid().Rows(); ++r) {
      if (grid().TextMatrix(r, kName) == name) return r;
    }
    return 0;
  }

  TestProgram program;
  QWidget screen;
  UsersPanel* panel = nullptr;
  QLabel helpLine;
  int hides = 0;
  QStringList calls;
  std::function<void()> duringStartup;
};

// ---------------------------------------------------------------- register mode

TEST_F(UsersPanelTest, RegisterModeTakesANewUserInTheFirstRowOnly) {
  WriteUsers({kSample, {"1001", "田中", "総務部"}});
  messages().Answer(MsgResult::Yes);
  panel->ユーザー登録(UsersPanel::kRegisterMode);

  EXPECT_EQ(hides, 1);
  EXPECT_TRUE(panel->isVisibleTo(&screen));
  EXPECT_EQ(panel->geometry().topLeft(), twips::ToPixels(QPoint(2400, 2240)));
  EXPECT_EQ(panel->Label33->text(), "新規ユーザー登録画面");
  EXPECT_EQ(messages().Last().icon, MsgIcon::Question);
  EXPECT_EQ(
      messages().Last().lines,
      QStringList({"１行目に新規登録者を入力してください。", "登録済みの氏名は修正出来ません。",
                   "修正する場合は削除してから再登録してください。", "実行しますか?"}));
  EXPECT_EQ(program.Waits().Waits(), std::vector<double>{0.2});
  EXPECT_FALSE(panel->Command32->isVisibleTo(panel));
  EXPECT_TRUE(panel->Command31->isVisibleTo(panel));
  EXPECT_TRUE(panel->Command34->isVisibleTo(panel));

  ASSERT_EQ(grid().Rows(), 4);
  EXPECT_EQ(grid().TextMatrix(1, kEmployeeNo), "") << "the 新規入力 mark is gone after the wait";
  EXPECT_EQ(grid().CellForeColor(1, kEmployeeNo), QColor(0, 0, 0));
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(grid().TextMatrix(r, 0), QString::number(r));
  EXPECT_EQ(grid().TextMatrix(2, kName), "田中");
  EXPECT_EQ(grid().Row(), 1);
  EXPECT_EQ(grid().Col(), 1);
  EXPECT_TRUE(grid().CellEditable(1, kName));
  // Whether the grid can be edited follows the current row: the registered row 2 locks it and the
  // new row 1 opens it again.
  grid().SetRow(2);
  EXPECT_FALSE(grid().Editable()) << "registered users are not edited";
  grid().SetRow(1);
  EXPECT_TRUE(grid().Editable());

  // Full-width digits become half-width, both kinds of spaces go from the name.
  TypeNewUser("　１００２", " 鈴木　花子 ", " 営業部　");
  messages().Answer(MsgResult::Yes);
  messages().Answer(MsgResult::Ok);
  panel->Command34_Click();

  // The boxes were not cleared after opening, so the question of ユーザー登録 is box 0, the save
  // question box 1 and the completion notice box 2.
  EXPECT_EQ(messages().Boxes().size(), 3u);
  EXPECT_EQ(messages().Boxes()[1].lines,
            QStringList({"新規登録するとDBが生成されるため社員情報の", "修正は出来ません。",
                         "本当にこの内容で登録しますか?"}));
  EXPECT_EQ(messages().Last().icon, MsgIcon::Question);
  EXPECT_EQ(messages().Last().buttons, MsgButtons::Ok);
  EXPECT_EQ(messages().Last().lines.first(), "登録を完了しました。");
  const std::vector<User> users = ReadUsers();
  ASSERT_EQ(users.size(), 3u);
  EXPECT_EQ(users[2].number, "1002");
  EXPECT_EQ(users[2].name, "鈴木花子");
  EXPECT_EQ(users[2].department, "営業部");
  // The save writes the new record's number back into the grid. That number makes the row a
  // registered one, so the second save below overwrites record 3 and does not append a fourth.
  EXPECT_EQ(grid().TextMatrix(1, kRecord), "3");
  EXPECT_EQ(grid().TextMatrix(1, kName), "鈴木花子");
  EXPECT_FALSE(grid().Editable()) << "a saved user is no new row any more";
  EXPECT_EQ(state().keywords.EmployeeTable.size(), 4u) << "社員読込 ran";
  EXPECT_FALSE(state().files.IsOpen(filenum::kEmployee));

  // A second save rewrites the same records in place.
  messages().Answer(MsgResult::Yes);
  messages().Answer(MsgResult::Ok);
  panel->Command34_Click();
  EXPECT_EQ(ReadUsers().size(), 3u);
}

TEST_F(UsersPanelTest, DecliningToRegisterClosesThePanelAndLeavesTheFile) {
  WriteUsers({kSample, {"1001", "田中", "総務部"}});
  const QByteArray before = EmployeeBytes();
  messages().Answer(MsgResult::No);
  panel->ユーザー登録(UsersPanel::kRegisterMode);
  EXPECT_FALSE(panel->isVisibleTo(&screen));
  EXPECT_EQ(grid().Rows(), 3) << "the inserted row is gone";
  EXPECT_FALSE(panel->Command34->isVisibleTo(panel));
  EXPECT_EQ(EmployeeBytes(), before);
  // The wait belongs to the mark shown in the new row after a Yes, so a No leaves no wait
  // recorded.
  EXPECT_TRUE(program.Waits().Waits().empty());
}

TEST_F(UsersPanelTest, AnEmptyEmployeeFileGetsTheSampleUserOnOpening) {
  // No file is written first: opening the panel creates it. The grid then holds the heading, the
  // new row and the sample user, who comes last.
  messages().Answer(MsgResult::Yes);
  panel->ユーザー登録(UsersPanel::kRegisterMode);
  ASSERT_EQ(ReadUsers().size(), 1u);
  EXPECT_EQ(ReadUsers()[0].name, kSample.name);
  EXPECT_EQ(grid().Rows(), 3);
  EXPECT_EQ(grid().TextMatrix(2, kName), kSample.name);
  EXPECT_EQ(grid().CellForeColor(2, kName), QColor(64, 64, 64));
}

// Every refusal leaves the employee file as it was and says why.
TEST_F(UsersPanelTest, RefusedRegistrationsWriteNothing) {
  WriteUsers({kSample, {"1001", "田中", "総務部"}});
  const QByteArray before = EmployeeBytes();
  struct Case {
    User typed;
    const char* message;
  } cases[] = {
      {{"", "", ""}, "空欄がある場合は登録出来ません。　処理を中止します。"},
      {{"1002", "　", "営業部"}, "空欄がある場合は登録出来ません。　処理を中止します。"},
      {{"１００１", "鈴木", "営業部"}, "重複した社番は登録出来ません。　処理を中止します。"},
      {{"1002", "田　中", "営業部"}, "重複した氏名は登録出来ません。　処理を中止します。"},
      {{"1002", "ｓａｍｐｌｅ太郎", "営業部"},
       "重複した氏名は登録出来ません。　処理を中止します。"},
      {{"1002", "..\\..\\X", "営業部"}, nullptr},
      {{"1002", "con", "営業部"}, nullptr},
      {{"1002", "山田一二三四五六七八九十", "営業部"}, nullptr},
      {{"1002", "鈴木.", "営業部"}, nullptr},
      // Fields the record would cut are refused, not stored shortened.
      {{"１２３４５６７８９０１２３４５６７８９０１２３", "鈴木", "営業部"},
       "社員番号が長すぎます。全角11文字（半角22文字）まで登録出来ます。　処理を中止します。"},
      {{"1002", "鈴木", "営業部第一営業課東日本地区担当法人顧客向け新規開拓推進室第三グループ"},
       "所属部署が長すぎます。全角31文字（半角62文字）まで登録出来ます。　処理を中止します。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.name.toStdString());
    OpenForRegistering();
    TypeNewUser(c.typed.number, c.typed.name, c.typed.department);
    messages().Answer(MsgResult::Ok);
    panel->Command34_Click();
    // The refusal is the only box: the checks come before the question whether to save.
    ASSERT_EQ(messages().Boxes().size(), 1u);
    const RecordedBox& box = messages().Last();
    EXPECT_EQ(box.icon, MsgIcon::None);
    if (c.message) {
      EXPECT_EQ(box.text, QString::fromUtf8(c.message));
    } else {
      // The grid keeps the normalised name after a refusal, so the check is asked about the same
      // text the save saw.
      EXPECT_EQ(box.text, CheckUserName(grid().TextMatrix(1, kName)));
      EXPECT_FALSE(box.text.isEmpty());
    }
    EXPECT_EQ(EmployeeBytes(), before);
    EXPECT_EQ(grid().TextMatrix(1, kRecord), "");
  }
  // Declining the save's question writes nothing either; the normalised texts stay.
  OpenForRegistering();
  TypeNewUser("１００３", "佐藤 次郎", "経理部");
  messages().Answer(MsgResult::No);
  panel->Command34_Click();
  EXPECT_EQ(EmployeeBytes(), before);
  EXPECT_EQ(grid().TextMatrix(1, kEmployeeNo), "1003");
  EXPECT_EQ(grid().TextMatrix(1, kName), "佐藤次郎");
}

TEST_F(UsersPanelTest, MoreThanAHundredRowsAreReportedAndNothingIsWritten) {
  std::vector<User> users{kSample};
  // The sample user and 99 more make 100 records. With the new row that is 101 users, or 102 grid
  // rows with the heading, one user more than a save takes.
  for (int k = 1; k < 100; ++k) users.push_back({QString::number(k), QString("U%1").arg(k), "x"});
  WriteUsers(users);
  const QByteArray before = EmployeeBytes();
  OpenForRegistering();
  TypeNewUser("5000", "NEW", "x");
  ASSERT_EQ(grid().Rows(), 102);
  EXPECT_THROW(panel->Command34_Click(), RunTimeError);
  EXPECT_EQ(EmployeeBytes(), before);
}

// ---------------------------------------------------------------- 削除

TEST_F(UsersPanelTest, DeletingRecordThreeOfFiveCompactsTheFileAndDeletesTheEntryFile) {
  // The records are the sample user 1, A 2, B 3, C 4 and D 5. Entry files exist for B, which must
  // go, and for C, which must stay.
  const User a{"1001", "A", "x"}, b{"1002", "B", "x"}, c{"1003", "C", "x"}, d{"1004", "D", "x"};
  WriteUsers({kSample, a, b, c, d});
  MakeEntryFile("B");
  MakeEntryFile("C");
  OpenForRegistering();
  const int row = RowOf("B");
  ASSERT_EQ(grid().TextMatrix(row, kRecord), "3");
  grid().SetRow(row);
  messages().Answer(MsgResult::Yes);
  messages().Answer(MsgResult::Ok);
  panel->Command31_Click();

  ASSERT_EQ(messages().Boxes().size(), 2u);
  EXPECT_EQ(messages().Boxes()[0].icon, MsgIcon::Question);
  EXPECT_EQ(messages().Boxes()[0].lines,
            QStringList({"現在選択されている社員名　B  を削除します。",
                         "関連した社員DB B.dat も削除します。", "本当に実行しますか?"}));
  EXPECT_EQ(messages().Last().text, "削除を完了しました。");
  const std::vector<User> left = ReadUsers();
  // Element 2 was B and is now C: the records behind the deleted one have each moved up by one
  // place.
  ASSERT_EQ(left.size(), 4u);
  EXPECT_EQ(left[2].name, "C");
  EXPECT_EQ(left[3].name, "D");
  EXPECT_FALSE(QFileInfo::exists(EntryFile("B")));
  EXPECT_TRUE(QFileInfo::exists(EntryFile("C")));
  EXPECT_FALSE(QFileInfo::exists(state().DataCabinet() + "社員_DB_Temp.dat"));
  EXPECT_EQ(QDir(state().DataCabinet()).entryList(QDir::Files), QStringList({"社員_DB.dat"}));
  // The list is loaded again from the compacted file: the new row is gone.
  ASSERT_EQ(grid().Rows(), 5);
  EXPECT_EQ(grid().TextMatrix(1, kName), "D");
  // D was record 5 and is now 4. The second delete below depends on this fresh number; with the
  // old one it would point past the end of the file.
  EXPECT_EQ(grid().TextMatrix(1, kRecord), "4");
  EXPECT_EQ(grid().TextMatrix(2, kName), "C");
  EXPECT_EQ(grid().TextMatrix(2, kRecord), "3");

  // A second delete in the same panel removes exactly the chosen user: no entry file, two lines.
  messages().ClearBoxes();
  grid().SetRow(RowOf("D"));
  messages().Answer(MsgResult::Yes);
  messages().Answer(MsgResult::Ok);
  panel->Command31_Click();
  EXPECT_EQ(messages().Boxes()[0].lines,
            QStringList({"現在選択されている社員名　D  を削除します。", "本当に実行しますか?"}));
  const std::vector<User> now = ReadUsers();
  ASSERT_EQ(now.size(), 3u);
  EXPECT_EQ(now[1].name, "A");
  EXPECT_EQ(now[2].name, "C");
}

TEST_F(UsersPanelTest, DeleteRefusesTheNewRowTheSampleUserAndTheCurrentUser) {
  WriteUsers({kSample, {"1001", "田中", "総務部"}});
  // The sample user has a refusal of its own, so another user is made current; each of the three
  // refusals is then reached by a different row.
  state().CurrentUserName = "田中";
  const QByteArray before = EmployeeBytes();
  OpenForRegistering();

  grid().SetRow(1);
  messages().Answer(MsgResult::Ok);
  panel->Command31_Click();
  EXPECT_EQ(messages().Last().text,
            "このデータはレコード番号が未登録です。　処理を中止します。     ");
  // After a refusal the row has its normal white background, whereas the declined question further
  // down leaves it light red.
  EXPECT_EQ(grid().CellBackColor(1, kName), kWhite);

  grid().SetRow(RowOf(kSample.name));
  messages().Answer(MsgResult::Ok);
  panel->Command31_Click();
  EXPECT_EQ(messages().Last().text, "このデータはサンプルデータです。修正や削除は出来ません。 ");
  EXPECT_EQ(grid().CellBackColor(RowOf(kSample.name), kName), kWhite);

  grid().SetRow(RowOf("田中"));
  messages().Answer(MsgResult::Ok);
  panel->Command31_Click();
  EXPECT_EQ(messages().Last().icon, MsgIcon::Stop);
  EXPECT_EQ(messages().Last().lines.first(), "現在選択されているユーザー名は削除出来ません。");

  // Declining the question: the row stays light red, nothing is deleted.
  state().CurrentUserName = kSample.name;
  messages().Answer(MsgResult::No);
  panel->Command31_Click();
  EXPECT_EQ(grid().CellBackColor(RowOf("田中"), kName), kLightRed);
  EXPECT_EQ(EmployeeBytes(), before);
}

// A name written into the file by hand that start-up would refuse: its record can be deleted,
// and no file is touched, neither one its name would lead to nor one of that name in Main_Data.
TEST_F(UsersPanelTest, DeleteOfANameStartUpRefusesRemovesOnlyItsRecord) {
  for (const QString& name : {QStringLiteral("../VICTIM"), QStringLiteral("CON")}) {
    SCOPED_TRACE(name.toStdString());
    WriteUsers({kSample, {"1001", name, "x"}, {"1002", "田中", "総務部"}});
    QDir().mkpath(state().DataCabinet() + "Main_Data");
    // Seen from Main_Data, ../VICTIM.dat is VICTIM.dat in the data folder itself. Both files are
    // there to be hit if the name were used as a path, so their survival shows that it was not.
    const QStringList bait = {state().DataCabinet() + "VICTIM.dat", EntryFile("CON")};
    for (const QString& path : bait) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    OpenForRegistering();
    grid().SetRow(RowOf(name));
    messages().Answer(MsgResult::Yes);
    messages().Answer(MsgResult::Ok);
    panel->Command31_Click();
    ASSERT_EQ(messages().Boxes().size(), 2u);
    // The line about the related file is missing although Main_Data/CON.dat exists: for such a
    // name the panel does not offer to delete a file.
    EXPECT_EQ(messages().Boxes()[0].lines,
              QStringList({"現在選択されている社員名　" + name + "  を削除します。",
                           "本当に実行しますか?"}));
    EXPECT_EQ(messages().Last().text, "削除を完了しました。");
    const std::vector<User> users = ReadUsers();
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[1].name, "田中");
    for (const QString& path : bait) EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_EQ(RowOf(name), 0);
  }
}

// ---------------------------------------------------------------- select mode

TEST_F(UsersPanelTest, SelectModeShowsOnlySelectAndEditsNothing) {
  WriteUsers({kSample, {"1001", "田中", "総務部"}});
  panel->ユーザー登録(UsersPanel::kSelectMode);
  EXPECT_EQ(panel->Label33->text(), "ユーザー選択画面");
  EXPECT_TRUE(panel->Command32->isVisibleTo(panel));
  EXPECT_FALSE(panel->Command31->isVisibleTo(panel));
  EXPECT_FALSE(panel->Command34->isVisibleTo(panel));
  EXPECT_EQ(panel->Command32->geometry().topLeft(),
            QPoint(twips::ToPixels(3900), panel->Command31->geometry().top()));
  // Opening in this mode runs these two in this order, and it asks nothing, as the last check
  // shows.
  EXPECT_EQ(calls, QStringList({"ShowReportPeriod", "全データ処理"}));
  for (int r = 1; r <= 2; ++r) {
    grid().SetRow(r);
    EXPECT_FALSE(grid().Editable()) << r;
  }
  EXPECT_TRUE(messages().Boxes().empty());
}

TEST_F(UsersPanelTest, SelectingAnotherUserRewritesUserCsvAndRunsTheStartUp) {
  WriteUsers({kSample, {"1001", "田中", "総務部"}});
  panel->ユーザー登録(UsersPanel::kSelectMode);
  calls.clear();
  state().daySlots.Occupy(10, 5, 1, 1);

  // The current user's own row is refused.
  grid().SetRow(RowOf(kSample.name));
  messages().Answer(MsgResult::Ok);
  panel->Command32_Click();
  EXPECT_EQ(messages().Last().text,
            "現在読み込んでいるユーザーと同一氏名が選択されました。処理を中止します。");
  EXPECT_EQ(grid().CellBackColor(RowOf(kSample.name), kName), PaletteColor(kPaletteYellow));

  // Declined: nothing changes.
  grid().SetRow(RowOf("田中"));
  messages().Answer(MsgResult::No);
  panel->Command32_Click();
  EXPECT_EQ(messages().Last().lines,
            QStringList({"ユーザーを　SAMPLE太郎 から　田中 に切り替えます", "実行しますか?"}));
  EXPECT_EQ(state().CurrentUserName, kSample.name);
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_EQ(grid().CellBackColor(RowOf(kSample.name), kName), kWhite);

  messages().Answer(MsgResult::Yes);
  panel->Command32_Click();
  EXPECT_EQ(state().CurrentUserName, "田中");
  EXPECT_EQ(state().CurrentEmployeeNo, "1001");
  EXPECT_EQ(state().CurrentDepartment, "総務部");
  const std::vector<CsvLine> lines = ReadCsvFile(CurrentUserFilePath(state()));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].fields, QStringList({"田中", "1001", "総務部"}));
  EXPECT_EQ(calls, QStringList({"StartupInit", "全データ処理", "ShowRegistrationScreen"}));
  EXPECT_EQ(state().daySlots.Get(10, 5, DaySlotTable::Layer::Record), 0);
}

// A name written into the file by hand that start-up would refuse is never made current: the
// refusal names it and says why, and User.csv keeps the current user.
TEST_F(UsersPanelTest, SelectRefusesANameStartUpRefuses) {
  // User.csv holds the three texts in double quotes: a record written by hand with a quote in
  // its number or department cannot become current either.
  const struct {
    QString name;
    QString reason;
    QString employeeNo = "1001";
    QString department = "x";
  } cases[] = {
      {"CON", "「CON」はファイル名に使えないため氏名に出来ません。　処理を中止します。"},
      {"../VICTIM", "氏名に「/」や「\\」は使えません。　処理を中止します。"},
      {"田中", "社員番号の" + kCsvTextRefusal, "10\"01"},
      {"鈴木", "所属部署の" + kCsvTextRefusal, "1002", "\"営業\"部"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    WriteUsers({kSample, {c.employeeNo, c.name, c.department}});
    SaveCurrentUser(state());
    const QByteArray userCsv = [&] {
      QFile f(CurrentUserFilePath(state()));
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    panel->ユーザー登録(UsersPanel::kSelectMode);
    calls.clear();
    messages().ClearBoxes();
    grid().SetRow(RowOf(c.name));
    messages().Answer(MsgResult::Ok);
    panel->Command32_Click();
    ASSERT_EQ(messages().Boxes().size(), 1u);
    EXPECT_EQ(messages().Last().lines,
              QStringList({"「" + c.name + "」はユーザーとして選択出来ません。", c.reason}));
    EXPECT_EQ(messages().Last().icon, MsgIcon::Stop);
    EXPECT_EQ(state().CurrentUserName, kSample.name);
    EXPECT_TRUE(calls.isEmpty());
    QFile f(CurrentUserFilePath(state()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), userCsv);
  }
}

// While a switch runs its start-up (which waits and lets clicks in), a second save, delete or
// switch does not start.
TEST_F(UsersPanelTest, NoSecondActionStartsWhileOneRuns) {
  WriteUsers({kSample, {"1001", "田中", "総務部"}, {"1002", "鈴木", "営業部"}});
  panel->ユーザー登録(UsersPanel::kSelectMode);
  grid().SetRow(RowOf("田中"));
  int nested = 0;
  duringStartup = [&] {
    // No answers are queued for the four attempts below. One that started would show itself by a
    // message box, so the boxes added during the hook are counted.
    const std::size_t boxes = messages().Boxes().size();
    grid().SetRow(RowOf("鈴木"));
    panel->Command32_Click();
    panel->Command31_Click();
    panel->Command34_Click();
    panel->ユーザー登録(UsersPanel::kRegisterMode);
    nested = int(messages().Boxes().size() - boxes);
  };
  messages().Answer(MsgResult::Yes);
  panel->Command32_Click();
  EXPECT_EQ(nested, 0);
  EXPECT_EQ(state().CurrentUserName, "田中");
  EXPECT_EQ(calls.count("StartupInit"), 1);

  // Once it has ended, the next one runs.
  messages().Answer(MsgResult::Yes);
  duringStartup = nullptr;
  grid().SetRow(RowOf("鈴木"));
  panel->Command32_Click();
  EXPECT_EQ(state().CurrentUserName, "鈴木");
}

// ---------------------------------------------------------------- 戻る and mouse help

TEST_F(UsersPanelTest, BackHidesThePanelAndKeepsTheList) {
  OpenForRegistering();
  TypeNewUser("1002", "X", "Y");
  panel->Command33_Click();
  EXPECT_FALSE(panel->isVisibleTo(&screen));
  // The unsaved texts stay in the grid, since going back only hides the panel and loads nothing.
  EXPECT_EQ(grid().TextMatrix(1, kName), "X");
}

TEST_F(UsersPanelTest, MouseMovesHandTheirHelpTexts) {
  const QString unchanged = "前の表示";
  struct Help {
    QWidget* target;
    int sound;  // help::kNone clears the line; -1 leaves it
  } helps[] = {
      {panel->Command31, help::kDeleteUser},
      {panel->Command32, help::kSwitchUser},
      {panel->Command33, help::kCloseForm},
      {panel->Command34, help::kAddUser},
      {panel, help::kNone},
      {panel->Label32, -1},
  };
  for (const Help& h : helps) {
    SCOPED_TRACE(h.sound);
    // A known text is put in before each move, so that a line left alone can be told from one that
    // was cleared.
    helpLine.setText(unchanged);
    HoverOver(h.target);
    EXPECT_EQ(helpLine.text(), HelpLineAfterHover(h.sound, unchanged));
  }
}

}  // namespace

namespace {

// A field still being typed when 保存 is clicked is saved with the rest.
TEST_F(UsersPanelTest, AFieldStillBeingTypedIsSaved) {
  WriteUsers({kSample});
  screen.resize(800, 600);
  // The window is really shown here, since the editor searched for below has to be visible and
  // take the focus.
  screen.show();
  screen.activateWindow();
  OpenForRegistering();
  // The department cell is left empty: if the text in the open editor were not taken over, the
  // save would be refused for a blank field.
  TypeNewUser("1002", "鈴木", "");
  grid().SetRowCol(1, kDepartment);
  ASSERT_TRUE(grid().EditCell());
  QLineEdit* editor = nullptr;
  // Qt creates a cell's editor as a child of the view's viewport; the visible line edit is the one
  // now open.
  for (QLineEdit* e : grid().view()->viewport()->findChildren<QLineEdit*>()) {
    if (e->isVisible()) editor = e;
  }
  ASSERT_NE(editor, nullptr);
  editor->setFocus();
  editor->setText("営業部");
  messages().Answer(MsgResult::Yes);
  messages().Answer(MsgResult::Ok);
  // The handler is called directly, so no click moves the focus away and closes the editor. The
  // save itself has to take over the text still being typed.
  panel->Command34_Click();
  const std::vector<User> users = ReadUsers();
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[1].department, "営業部");
}

// The employee number typed right after a click on the new row's number cell, the current cell
// since the panel opened, is the number registered.
TEST_F(UsersPanelTest, ANumberTypedRightAfterAClickOnTheNewRowIsRegistered) {
  ShowForRegistering();
  ASSERT_EQ(grid().Row(), 1);
  ASSERT_EQ(grid().Col(), kEmployeeNo);
  grid().setFocus();  // as a click of the window system gives it
  clicks::PressCell(grid(), 1, kEmployeeNo);
  TypeAtOnce("1001");
  QCoreApplication::processEvents();
  EXPECT_EQ(grid().TextMatrix(1, kEmployeeNo), "1001");
  grid().SetTextMatrix(1, kName, "鈴木");
  grid().SetTextMatrix(1, kDepartment, "営業部");
  messages().Answer(MsgResult::Yes);
  messages().Answer(MsgResult::Ok);
  panel->Command34_Click();
  const std::vector<User> users = ReadUsers();
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[1].number, "1001");
}

// A name typed through an input method right after a click from a listed user's row, which takes
// no typing, to the new row's 氏名 lands whole, its first syllable too.
TEST_F(UsersPanelTest, JapaneseTypedAfterAClickFromAListedUserLandsWhole) {
  ShowForRegistering();
  grid().setFocus();  // as a click of the window system gives it
  clicks::PressCell(grid(), 2, kName);
  ASSERT_FALSE(FocusTakesInputMethodText());
  clicks::PressCell(grid(), 1, kName);
  EXPECT_TRUE(FocusTakesInputMethodText());
  Compose("すずきいちろう");
  CommitComposition("鈴木一郎");
  TypeAtOnce("");
  QCoreApplication::processEvents();
  EXPECT_EQ(grid().TextMatrix(1, kName), "鈴木一郎");
}

}  // namespace
