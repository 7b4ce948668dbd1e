#pragma once

#include <QString>

class FlexGrid;
class SharedState;

// Saves `grid`, header cells included, as an Excel workbook at `path` (replacing an earlier one)
// and asks the shell to open it. A failed save throws and nothing is opened; a failed open is
// reported with the path and the shell's code.
void ExportAndOpenWorkbook(SharedState& state, const FlexGrid& grid, const QString& path);

// The workbook of the report screen's table `index` (1 the report list, 2 the analysis grid).
QString ReportWorkbookPath(const SharedState& state, int index);

// The workbook of the month comparison.
QString ComparisonWorkbookPath(const SharedState& state);
