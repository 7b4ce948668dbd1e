/*
 * Exports a grid to a workbook and has the shell open it, telling the user when that fails; the
 * workbook paths are built from the program folder.
 */
#include "reports/report_export.h"

#include "core/messages.h"
#include "core/shared_state.h"
#include "platform/grid.h"

void ExportAndOpenWorkbook(SharedState& state, const FlexGrid& grid, const QString& path) {
  grid.SaveAsExcel(path, QStringLiteral("Sheet1"));
  const int result = state.Shell().Open(path);
  // The shell answers a number above 32 when it could open the file.
  if (result <= 32) {
    ShowText(state, path + QStringLiteral(" にアクセスができませんでした。Res=") +
                        QString::number(result));
  }
}

// Index 2 gives 表示出力_02.xls; no separator is added, so ProgramFolder() must end with one.
QString ReportWorkbookPath(const SharedState& state, int index) {
  return state.ProgramFolder() + QStringLiteral("表示出力_0") + QString::number(index) +
         QStringLiteral(".xls");
}

QString ComparisonWorkbookPath(const SharedState& state) {
  return state.ProgramFolder() + QStringLiteral("比較表示出力.xls");
}
