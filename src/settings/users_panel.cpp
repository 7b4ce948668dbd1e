#include "settings/users_panel.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <utility>
#include <vector>

#include "core/csv_file.h"
#include "core/current_user.h"
#include "core/guard.h"
#include "core/help_texts.h"
#include "core/messages.h"
#include "core/mouse_help.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "core/user_name_check.h"
#include "keywords/keyword_files.h"
#include "keywords/keyword_tables.h"
#include "platform/grid.h"
#include "platform/runtime_error.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "settings/user_list.h"

namespace {

const QColor kTitleBlue(0, 0, 192);
// Stands in the number cell of the inserted row while the registration question is open.
const QString kNewRowMark = QStringLiteral("新規入力");

// The braces fill UserRow by position, so their order must follow the struct: number, name,
// department, record.
UserRow ReadRow(const FlexGrid& grid, int row) {
  using namespace userlist;
  return {grid.TextMatrix(row, kEmployeeNo), grid.TextMatrix(row, kName),
          grid.TextMatrix(row, kDepartment), grid.TextMatrix(row, kRecord)};
}

// Why `user` cannot become the current user, or an empty text. Start-up refuses a name that
// cannot name an entry file, so such a name is never made current; User.csv holds its texts in
// double quotes, which a record written by hand may hold all the same.
QString SelectRefusal(const UserRow& user) {
  if (const QString problem = CheckUserName(user.name); !problem.isEmpty()) return problem;
  for (const auto& [item, text] : {std::pair{QStringLiteral("社員番号"), user.employeeNo},
                                   std::pair{QStringLiteral("所属部署"), user.department}}) {
    if (!CsvTextAllowed(text)) return item + QStringLiteral("の") + kCsvTextRefusal;
  }
  return QString();
}

}  // namespace

UsersPanel::UsersPanel(SharedState& state, QWidget* parent,
                       std::function<void()> hideSettingsPanels)
    : QFrame(parent), state_(state), hideSettingsPanels_(std::move(hideSettingsPanels)) {
  help_ = new ControlHelp(state_, this);
  setFrameShape(QFrame::StyledPanel);
  SetBackColor(this, kScreenBackground);
  twips::Place(this, 2400, 2240, 7200, 5400);
  // Moves over the panel's free area clear the help line.
  setMouseTracking(true);

  Label33 = new QLabel(this);
  SetFontSize(Label33, 12);
  SetForeColor(Label33, kTitleBlue);
  twips::Place(Label33, 240, 60, 4200, 360);
  Label31 = new QLabel(QStringLiteral("現在のユーザー"), this);
  twips::Place(Label31, 240, 480, 1560, 300);
  Label32 = new QLabel(this);
  twips::Place(Label32, 1800, 480, 3000, 300);

  VSFlexGrid31 = new FlexGrid(this);
  twips::Place(VSFlexGrid31, 240, 900, 6600, 3600);

  Command32 = MakeButton(this, QStringLiteral("選択"), QColor(255, 255, 0));
  Command31 = MakeButton(this, QStringLiteral("削除"), QColor(128, 255, 128));
  Command34 = MakeButton(this, QStringLiteral("保存"), QColor(255, 192, 128));
  Command33 = MakeButton(this, QStringLiteral("戻る"), QColor(192, 192, 255));
  twips::Place(Command31, 2400, 4680, 1200, 500);
  twips::Place(Command32, 3900, 4680, 1200, 500);
  // Save takes the same spot as Select; ユーザー登録 hides one of the two before it shows the other.
  twips::Place(Command34, 3900, 4680, 1200, 500);
  twips::Place(Command33, 5640, 4680, 1200, 500);
  Command32->hide();
  Command34->hide();

  help_->Add(Command31, HelpText(help::kDeleteUser));
  help_->Add(Command32, HelpText(help::kSwitchUser));
  help_->Add(Command33, HelpText(help::kCloseForm));
  help_->Add(Command34, HelpText(help::kAddUser));
  // The labels and the list have no help: a move over them leaves the help line as it is.
  for (QWidget* quiet : std::initializer_list<QWidget*>{Label31, Label32, Label33, VSFlexGrid31}) {
    // Without this attribute Qt would hand an unhandled mouse move on to the panel, whose
    // mouseMoveEvent clears the help line.
    quiet->setAttribute(Qt::WA_NoMousePropagation);
  }
  hide();

  // The handlers can throw, and Qt does not support exceptions leaving a slot, so they run through
  // HandleEvent instead of being connected directly.
  connect(Command31, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command31_Click(); }); });
  connect(Command32, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command32_Click(); }); });
  connect(Command33, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command33_Click(); }); });
  connect(Command34, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command34_Click(); }); });
  connect(VSFlexGrid31, &FlexGrid::RowColChange, this,
          [this] { HandleEvent(state_, [&] { VSFlexGrid31_RowColChange(); }); });
}

void UsersPanel::mouseMoveEvent(QMouseEvent* event) {
  HandleEvent(state_, [&] { ShowMouseHelp(state_, QString()); });
  QFrame::mouseMoveEvent(event);
}

// Row 0 is the header, so a grid with 4 rows holds 3 users.
int UsersPanel::DataRows() const {
  return VSFlexGrid31->Rows() - 1;
}

void UsersPanel::SetDataCellsBackColor(const QColor& color) {
  // With no users the range would run backwards, from row 1 to row 0.
  if (DataRows() < 1) return;
  VSFlexGrid31->SetCellBackColor(1, userlist::kEmployeeNo, DataRows(), userlist::kRecord, color);
}

void UsersPanel::SetDataCellsForeColor(const QColor& color) {
  if (DataRows() < 1) return;
  VSFlexGrid31->SetCellForeColor(1, userlist::kEmployeeNo, DataRows(), userlist::kRecord, color);
}

// Needed after a row is inserted: the load numbered the users from 1, and a new top row pushes
// them down without changing their numbers.
void UsersPanel::NumberRows() {
  for (int row = 1; row <= DataRows(); ++row) {
    VSFlexGrid31->SetTextMatrix(row, userlist::kRowNumber, QString::number(row));
  }
}

// Editing is switched for the grid as a whole, so the rule is worked out from the current row:
// typing is allowed only in register mode, on row 1, while that row has no record number. Once the
// save has put a number there, the same test locks the row.
void UsersPanel::ApplyEditRule() {
  FlexGrid& grid = *VSFlexGrid31;
  const bool newRow = mode_ == kRegisterMode && grid.Row() == 1 && DataRows() >= 1 &&
                      UserRowRecord(ReadRow(grid, 1)) == 0;
  grid.SetEditable(newRow);
}

void UsersPanel::LoadUserList() {
  ::LoadUserList(state_, *VSFlexGrid31);
  // The free function ends by making the grid editable; this narrows that to what the mode allows.
  ApplyEditRule();
}

// ---- opening ----

void UsersPanel::ユーザー登録(int mode) {
  // The question and the pause below can process events, so another click may arrive before this
  // call has finished.
  if (busy_) return;
  FlagScope busy(busy_);
  WithLocation(state_, kUserRegistrationLocation, [&] {
    FlexGrid& grid = *VSFlexGrid31;
    // Set before LoadUserList, whose edit rule depends on the mode.
    mode_ = mode;
    hideSettingsPanels_();
    twips::Place(this, 2400, 2240, twips::GeometryOf(this).width(),
                 twips::GeometryOf(this).height());
    show();
    raise();
    LoadUserList();

    if (mode == kRegisterMode) {
      Label33->setText(QStringLiteral("新規ユーザー登録画面"));
      // The new row's record cell stays blank, which is what marks it as not yet stored for the
      // edit rule, the save and the delete.
      grid.InsertRow(1);
      grid.SetTextMatrix(1, userlist::kEmployeeNo, kNewRowMark);
      grid.SetCellForeColor(1, userlist::kEmployeeNo, PaletteColor(kPaletteLightRed));
      NumberRows();
      Command32->hide();
      Command31->show();
      Command34->show();
      SetMsgLines(state_, {QStringLiteral("１行目に新規登録者を入力してください。"),
                           QStringLiteral("登録済みの氏名は修正出来ません。"),
                           QStringLiteral("修正する場合は削除してから再登録してください。"),
                           QStringLiteral("実行しますか?")});
      if (ShowMsgLines(state_, MsgIcon::Question, MsgButtons::YesNo) == MsgResult::Yes) {
        WaitSeconds(state_, 0.2);
        // The mark must go before the user types; left in place it would be a non-blank text and
        // pass the blank-field test as an employee number.
        grid.SetTextMatrix(1, userlist::kEmployeeNo, QString());
        grid.SetCellForeColor(1, userlist::kEmployeeNo, PaletteColor(kPaletteBlack));
        // The rule looks at the current row, so the new row is made current first. ApplyEditRule
        // is then called outright, which covers the case that this cell was current already and no
        // change is signalled.
        grid.SetRowCol(1, userlist::kEmployeeNo);
        ApplyEditRule();
        grid.view()->setFocus();
      } else {
        // On No the unsaved row is taken out and the list is read from the file again, so nothing
        // of the attempt remains in the grid.
        SetDataCellsForeColor(PaletteColor(kPaletteBlack));
        grid.RemoveRow(1);
        Command34->hide();
        LoadUserList();
        社員読込(state_);
        hide();
      }
    } else if (mode == kSelectMode) {
      Label33->setText(QStringLiteral("ユーザー選択画面"));
      Command34->hide();
      Command31->hide();
      // A hidden widget keeps its geometry, so Select can still take its height and size from the
      // Delete button.
      const QRect deletePlace = twips::GeometryOf(Command31);
      twips::Place(Command32, 3900, deletePlace.top(), deletePlace.width(), deletePlace.height());
      Command32->show();
      NumberRows();
      // This also replaces the grey that the load gave to the sample user's row.
      SetDataCellsForeColor(PaletteColor(kPaletteBlack));
      ApplyEditRule();
      state_.ops.ShowReportPeriod();
      state_.ops.全データ処理();
    }
  });
}

// Moving from the new row to a stored one locks the grid, and moving back unlocks it.
void UsersPanel::VSFlexGrid31_RowColChange() {
  ApplyEditRule();
}

// ---- 保存 ----

void UsersPanel::Command34_Click() {
  if (busy_) return;
  FlagScope busy(busy_);
  FlexGrid& grid = *VSFlexGrid31;
  grid.TakeOpenEdit();
  const int rows = DataRows();
  std::vector<UserRow> users;
  for (int row = 1; row <= rows; ++row) {
    if (row > kMaxUsers) {
      throw RunTimeError(errnum::kSubscript, QStringLiteral("ユーザーは %1 人まで").arg(kMaxUsers));
    }
    const UserRow user = NormalizedUserRow(ReadRow(grid, row));
    grid.SetTextMatrix(row, userlist::kEmployeeNo, user.employeeNo);
    grid.SetTextMatrix(row, userlist::kName, user.name);
    grid.SetTextMatrix(row, userlist::kDepartment, user.department);
    users.push_back(user);
  }
  const QString refusal = UserRowsRefusal(users);
  if (!refusal.isEmpty()) {
    ShowText(state_, refusal);
    return;
  }
  SetMsgLines(state_, {QStringLiteral("新規登録するとDBが生成されるため社員情報の"),
                       QStringLiteral("修正は出来ません。"),
                       QStringLiteral("本当にこの内容で登録しますか?")});
  if (ShowMsgLines(state_, MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes) return;

  {
    CloseOnExit closer(state_, filenum::kEmployee);
    Open_社員(state_);
    int counter = state_.EmployeeCount;
    std::vector<std::pair<qint64, EmployeeRecord>> records;
    std::vector<int> newRows;
    for (int row = 1; row <= rows; ++row) {
      const UserRow& user = users[std::size_t(row - 1)];
      int record = UserRowRecord(user);
      if (record == 0) {
        record = ++counter;
        newRows.push_back(row);
      }
      records.push_back({record, EmployeeRecord{user.employeeNo, user.name, user.department}});
    }
    // All users in one replacement of the file; a new row shows its number once it is stored.
    WriteEmployeeRecords(state_, records);
    for (int row : newRows) {
      grid.SetTextMatrix(row, userlist::kRecord,
                         QString::number(records[std::size_t(row - 1)].first));
    }
  }
  社員読込(state_);
  ApplyEditRule();
  SetMsgLines(state_,
              {QStringLiteral("登録を完了しました。"),
               QStringLiteral("追加の登録は再度 「ユーザー登録」 ボタンをクリックしてください。")});
  ShowMsgLines(state_, MsgIcon::Question, MsgButtons::Ok);
}

// ---- 削除 ----

void UsersPanel::Command31_Click() {
  if (busy_) return;
  FlagScope busy(busy_);
  FlexGrid& grid = *VSFlexGrid31;
  grid.TakeOpenEdit();
  const QColor white = PaletteColor(kPaletteBrightWhite);
  // Clears the highlight that an earlier click may have left on another row.
  SetDataCellsBackColor(white);
  const int row = grid.Row();
  if (row < 1 || row > DataRows()) return;
  grid.SetCellBackColor(row, userlist::kEmployeeNo, row, userlist::kRecord,
                        PaletteColor(kPaletteLightRed));
  const UserRow user = ReadRow(grid, row);
  const int record = UserRowRecord(user);
  // A row without a number has no record in the file that could be removed.
  if (record == 0) {
    ShowText(state_,
             QStringLiteral("このデータはレコード番号が未登録です。　処理を中止します。     "));
    SetDataCellsBackColor(white);
    return;
  }
  // The sample user is recognised by the employee number, not by standing in record 1.
  if (user.employeeNo == kSampleEmployeeNo) {
    grid.SetCellBackColor(row, userlist::kEmployeeNo, row, userlist::kRecord,
                          PaletteColor(kPaletteLightCyan));
    ShowText(state_, QStringLiteral("このデータはサンプルデータです。修正や削除は出来ません。 "));
    SetDataCellsBackColor(white);
    return;
  }
  // Both names are trimmed, so that spaces around one of them do not let the current user be
  // deleted.
  const QString name = user.name.trimmed();
  if (name == state_.CurrentUserName.trimmed()) {
    SetMsgLines(state_, {QStringLiteral("現在選択されているユーザー名は削除出来ません。"),
                         QStringLiteral("お手数ですが別のユーザー名に切り替えるか"),
                         QStringLiteral("新しいユーザーを登録してから削除してください。")});
    ShowMsgLines(state_, MsgIcon::Stop, MsgButtons::Ok);
    SetDataCellsBackColor(white);
    return;
  }

  // No start-up takes a name that cannot name an entry file, so no entry file was ever made for
  // it: only its record goes, and no path is made of it. Any other name becomes a path only once
  // it is known to stay inside Main_Data.
  QString entryFile;
  if (CheckUserName(user.name).isEmpty()) {
    entryFile = UserEntryFilePath(state_.DataCabinet(), user.name);
  }
  // A missing file or a folder of that name gives false; the question then leaves out the line
  // about the .dat file, and nothing but the record is removed.
  const bool hasEntryFile = !entryFile.isEmpty() && QFileInfo(entryFile).isFile();
  const QString first =
      QStringLiteral("現在選択されている社員名　") + user.name + QStringLiteral("  を削除します。");
  const QString last = QStringLiteral("本当に実行しますか?");
  if (hasEntryFile) {
    SetMsgLines(state_, {first,
                         QStringLiteral("関連した社員DB ") + user.name +
                             QStringLiteral(".dat も削除します。"),
                         last});
  } else {
    SetMsgLines(state_, {first, last});
  }
  if (ShowMsgLines(state_, MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes) return;

  // The employee file first: should it fail, the user stays registered with their entries.
  RemoveEmployeeRecord(state_, record);
  if (hasEntryFile) DeleteIfExists(entryFile);
  ShowText(state_, QStringLiteral("削除を完了しました。"));
  // The reload is required, not just cosmetic: after record 2 of 4 is removed, the user shown with
  // number 4 is record 3, and a further deletion by the old number would miss its target. A new
  // row that was not saved disappears with it.
  LoadUserList();
}

// ---- 選択 ----

void UsersPanel::Command32_Click() {
  if (busy_) return;
  FlagScope busy(busy_);
  FlexGrid& grid = *VSFlexGrid31;
  grid.TakeOpenEdit();
  const int row = grid.Row();
  if (row < 1 || row > DataRows()) return;
  SetDataCellsBackColor(PaletteColor(kPaletteBrightWhite));
  grid.SetCellBackColor(row, userlist::kEmployeeNo, row, userlist::kRecord,
                        PaletteColor(kPaletteYellow));
  const UserRow user = ReadRow(grid, row);
  if (user.name == state_.CurrentUserName) {
    ShowText(
        state_,
        QStringLiteral("現在読み込んでいるユーザーと同一氏名が選択されました。処理を中止します。"));
    return;
  }
  if (const QString problem = SelectRefusal(user); !problem.isEmpty()) {
    SetMsgLines(state_,
                {QStringLiteral("「%1」はユーザーとして選択出来ません。").arg(user.name), problem});
    ShowMsgLines(state_, MsgIcon::Stop, MsgButtons::Ok);
    return;
  }
  SetMsgLines(state_,
              {QStringLiteral("ユーザーを　") + state_.CurrentUserName + QStringLiteral(" から　") +
                   user.name + QStringLiteral(" に切り替えます"),
               QStringLiteral("実行しますか?")});
  if (ShowMsgLines(state_, MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes) return;

  // The path check of the entry file stays: nothing that leads out of Main_Data is made current.
  UserEntryFilePath(state_.DataCabinet(), user.name);
  const UserRow before{state_.CurrentEmployeeNo, state_.CurrentUserName, state_.CurrentDepartment,
                       QString()};
  state_.CurrentUserName = user.name;
  state_.CurrentEmployeeNo = user.employeeNo;
  state_.CurrentDepartment = user.department;
  try {
    SaveCurrentUser(state_);
  } catch (...) {
    // User.csv still names the former user: so does the running program.
    state_.CurrentUserName = before.name;
    state_.CurrentEmployeeNo = before.employeeNo;
    state_.CurrentDepartment = before.department;
    throw;
  }
  state_.daySlots.Clear();
  state_.ops.StartupInit();
  state_.ops.全データ処理();
  // The switch ends where a start-up ends, whatever the report's refresh brought forward.
  state_.ops.ShowRegistrationScreen();
}

// ---- 戻る ----

void UsersPanel::Command33_Click() {
  // The panel is only hidden and keeps its grid; the next ユーザー登録 loads the list again, so entries
  // that were not saved do not come back.
  hide();
}
