#include "settings/user_list.h"

#include "core/current_user.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "keywords/keyword_files.h"
#include "platform/grid.h"
#include "platform/runtime_error.h"
#include "platform/units.h"
#include "settings/settings_screen.h"

namespace {

class CloseOnExit {
 public:
  CloseOnExit(SharedState& state, int fileNumber) : state_(state), fileNumber_(fileNumber) {}
  ~CloseOnExit() { state_.files.Close(fileNumber_); }
  CloseOnExit(const CloseOnExit&) = delete;
  CloseOnExit& operator=(const CloseOnExit&) = delete;

 private:
  SharedState& state_;
  int fileNumber_;
};

}  // namespace

void LoadUserList(SharedState& state, Form4& screen) {
  if (!screen.VSFlexGrid31)
    throw RunTimeError(errnum::kInvalidCall, QStringLiteral("VSFlexGrid31"));
  FlexGrid& grid = *screen.VSFlexGrid31;
  using namespace userlist;

  CloseOnExit closer(state, filenum::kEmployee);
  Open_社員(state);
  if (state.EmployeeCount == 0) {
    WriteEmployeeRecord(state, 1,
                        EmployeeRecord{kSampleEmployeeNo, kSampleUserName, kSampleDepartment});
    state.files.Close(filenum::kEmployee);
    Open_社員(state);
  }
  const int count = state.EmployeeCount;

  grid.SetRows(count + 1);
  grid.SetCols(kColumns);
  grid.SetCellForeColor(0, 0, count, kColumns - 1, PaletteColor(kPaletteBlack));
  grid.SetCellBackColor(1, 1, count, kColumns - 1, PaletteColor(kPaletteBrightWhite));
  grid.SetTextMatrix(0, kEmployeeNo, QStringLiteral("社員番号"));
  grid.SetTextMatrix(0, kName, QStringLiteral("氏名"));
  grid.SetTextMatrix(0, kDepartment, QStringLiteral("所属部署"));
  grid.SetTextMatrix(0, kRecord, QStringLiteral("Rec7"));
  grid.SetColHidden(kRecord, true);

  for (int record = count, row = 1; record >= 1; --record, ++row) {
    const EmployeeRecord employee = ReadEmployeeRecord(state, record);
    grid.SetTextMatrix(row, kEmployeeNo, employee.社員番号);
    grid.SetTextMatrix(row, kName, employee.氏名);
    grid.SetTextMatrix(row, kDepartment, employee.所属部署);
    grid.SetTextMatrix(row, kRecord, QString::number(record));
  }
  for (int row = 1; row <= count; ++row) grid.SetTextMatrix(row, kRowNumber, QString::number(row));
  grid.SetCellForeColor(count, kEmployeeNo, count, kRecord, kSampleUserRowColor);
  state.files.Close(filenum::kEmployee);

  grid.SetAllColWidths(1500);
  grid.SetColWidth(kRowNumber, 600);
  grid.SetColWidth(kRecord, 100);
  grid.SetAllRowHeights(350);
  grid.SetColAlignment(kRowNumber, Qt::AlignRight);
  grid.SetColAlignment(kEmployeeNo, Qt::AlignRight);
  grid.SetColAlignment(kName, Qt::AlignLeft);
  grid.SetColAlignment(kDepartment, Qt::AlignLeft);
  grid.SetCellAlignment(0, kEmployeeNo, 0, kRecord, Qt::AlignHCenter);
  grid.SetEditable(true);
}
