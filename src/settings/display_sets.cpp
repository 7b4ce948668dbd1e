#include "settings/display_sets.h"

#include <QFileInfo>
#include <QStringList>
#include <vector>

#include "core/csv_file.h"
#include "core/entry_items.h"
#include "core/guard.h"
#include "core/messages.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "platform/grid.h"
#include "platform/posix_io.h"
#include "platform/runtime_error.h"
#include "platform/units.h"

namespace {

// The item name and one mark per set: 1 + 5 = 6 fields.
constexpr int kFieldsPerLine = 1 + kDisplaySetCount;
// Reading ran past the end of the file, or a line did not read as its fields.
constexpr int kDamagedFileError = 62;

// Default marks of items 1..20, one character per set: '1' shown.
constexpr const char* kDefaultMarks[kDisplayItemCount + 1] = {
    "",      "10000", "11111", "10000", "11000", "11000", "11111",
    "11110", "11110", "11111", "11111", "11100", "11111", "11000",
    "11111", "11000", "11000", "11111", "11000", "10000", "10000",
};

}  // namespace

QString ToggledDisplayMark(const QString& text) {
  return TrimSpaces(text).isEmpty() ? kDisplayMark : QString();
}

namespace {

// Turns a grid that was not created into a run-time error the callers can report, instead of a
// null dereference. Frame4 itself must already exist.
FlexGrid& Grid(Form4& screen) {
  if (!screen.Frame4->VSFlexGrid3)
    throw RunTimeError(errnum::kInvalidCall, QStringLiteral("VSFlexGrid3"));
  return *screen.Frame4->VSFlexGrid3;
}

void CentreMarks(FlexGrid& grid) {
  grid.SetCellAlignment(1, 1, kDisplayItemCount, kDisplaySetCount, Qt::AlignHCenter);
}

}  // namespace

const std::array<QString, kDisplayItemCount + 1>& DisplayItemNames() {
  return EntryItemNames();
}

const std::array<QString, kDisplaySetCount + 1>& DisplaySetNames() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid. The empty first element lets a set number serve as the index.
  static const std::array<QString, kDisplaySetCount + 1> kNames = {
      QString(),
      QStringLiteral("全項目"),
      QStringLiteral("表示1"),
      QStringLiteral("表示2"),
      QStringLiteral("表示3"),
      QStringLiteral("表示4"),
  };
  return kNames;
}

bool DefaultDisplayMark(int item, int set) {
  // The range test comes before the table is read, so a wrong number answers false. Item 7 has
  // "11110": set 4 reads character 3, a '1', and is shown; set 5 reads character 4, a '0', and is
  // not.
  if (item < 1 || item > kDisplayItemCount || set < 1 || set > kDisplaySetCount) return false;
  return kDefaultMarks[item][set - 1] == '1';
}

QString DisplaySetsFilePath(const SharedState& state) {
  return state.DataCabinet() + QStringLiteral("表示設定.csv");
}

void SetupDisplayItemGrid(SharedState&, Form4& screen) {
  FlexGrid& grid = Grid(screen);
  grid.SetRows(kDisplayItemCount + 1);
  grid.SetCols(kDisplaySetCount + 1);
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);

  // The whole grid gets size 11 first and the header cells are set to 9 afterwards; in the other
  // order this call would undo them.
  grid.SetCellFontSize(0, 0, kDisplayItemCount, kDisplaySetCount, 11);
  grid.SetCellBackColor(1, 1, kDisplayItemCount, kDisplaySetCount, kDisplayMarkBackground);

  for (int k = 1; k <= kDisplaySetCount; ++k) {
    grid.SetTextMatrix(0, k, DisplaySetNames()[std::size_t(k)]);
  }
  grid.SetCellAlignment(0, 1, 0, kDisplaySetCount, Qt::AlignHCenter);
  grid.SetCellFontSize(0, 1, 0, kDisplaySetCount, 9);

  for (int r = 1; r <= kDisplayItemCount; ++r) {
    grid.SetTextMatrix(r, 0, DisplayItemNames()[std::size_t(r)]);
  }
  grid.SetCellFontSize(1, 0, kDisplayItemCount, 0, 9);
  grid.SetColAlignment(0, Qt::AlignRight);
  grid.SetCellAlignment(1, 0, kDisplayItemCount, 0, Qt::AlignRight);

  grid.SetAllRowHeights(330);
  // All columns first, then column 0 on its own. That makes 1200 + 5 x 650 = 4450 twips, which
  // leaves 350 of the grid's 4800 for the scroll bar.
  grid.SetAllColWidths(650);
  // Wide enough for プロジェクト in the program's Japanese font.
  grid.SetColWidth(0, kDisplayItemNameWidth);
  const QRect place = twips::GeometryOf(&grid);
  twips::Place(&grid, place.left(), place.top(), kDisplayItemGridWidth, place.height());
  grid.SetEditable(true);
}

void Show表示設定(SharedState& state, Form4& screen) {
  WithLocation(state, kShow表示設定Location, [&] {
    FlexGrid& grid = Grid(screen);
    CentreMarks(grid);
    // Set 1 is marked throughout without asking the table, whose strings for items 1 to 20 all
    // begin with '1' as well.
    for (int r = 1; r <= kDisplayItemCount; ++r) grid.SetTextMatrix(r, 1, kDisplayMark);
    for (int k = 2; k <= kDisplaySetCount; ++k) {
      for (int r = 1; r <= kDisplayItemCount; ++r) {
        // Emptied first, so that an earlier mark does not survive where the default has none.
        grid.SetTextMatrix(r, k, QString());
        if (DefaultDisplayMark(r, k)) grid.SetTextMatrix(r, k, kDisplayMark);
      }
    }
  });
}

bool Save表示設定(SharedState& state, Form4& screen, bool* refused) {
  // Stays false after a refusal as well as after a failure inside WithLocation; only `refused`
  // tells the two apart.
  bool written = false;
  if (refused) *refused = false;
  WithLocation(state, kSave表示設定Location, [&] {
    FlexGrid& grid = Grid(screen);
    // The lines are collected in memory and written after the last cell has passed, so a refusal
    // in row 20 still leaves the old file untouched.
    CsvWriter writer;
    for (int r = 1; r <= kDisplayItemCount; ++r) {
      std::vector<CsvField> fields;
      for (int c = 0; c < kFieldsPerLine; ++c) {
        const QString text = TrimSpaces(grid.TextMatrix(r, c));
        if (const auto problem = CsvTextProblem(text)) {
          const QString set = c == 0 ? QStringLiteral("項目名") : DisplaySetNames()[std::size_t(c)];
          SetMsgLines(state, {QStringLiteral("項目表示 「%1」 の %2 は保存出来ません。")
                                  .arg(DisplayItemNames()[std::size_t(r)], set),
                              *problem, QStringLiteral("処理を中止します。")});
          ShowMsgLines(state, MsgIcon::Exclamation, MsgButtons::Ok);
          if (refused) *refused = true;
          return;
        }
        fields.push_back(CsvField::Quoted(text));
      }
      writer.AddLine(fields);
    }
    MakeFolders(state.DataCabinet());
    writer.WriteTo(DisplaySetsFilePath(state));
    written = true;
  });
  return written;
}

void Load表示設定(SharedState& state, Form4& screen) {
  WithLocation(state, kLoad表示設定Location, [&] {
    const QString path = DisplaySetsFilePath(state);
    if (!QFileInfo::exists(path)) {
      Show表示設定(state, screen);
      Save表示設定(state, screen);
    }

    FlexGrid& grid = Grid(screen);
    const std::vector<CsvLine> lines = ReadCsvFile(path, kFieldsPerLine);
    // Row 0 is the header, so 21 rows ask for 20 lines; further lines in the file are ignored.
    const int lastRow = grid.Rows() - 1;
    QStringList damage;
    bool readToTheEnd = true;
    for (int r = 1; r <= lastRow; ++r) {
      if (std::size_t(r) > lines.size()) {
        damage << QStringLiteral("%1 行目以降がありません").arg(r);
        readToTheEnd = false;
        break;
      }
      const CsvLine& line = lines[std::size_t(r - 1)];
      if (!line.ok()) {
        damage << QStringLiteral("%1 行目が読めません").arg(r);
        continue;
      }
      // Field 0 is the item name, so field k belongs to column k without a shift.
      for (int k = 1; k <= kDisplaySetCount && k < grid.Cols(); ++k) {
        grid.SetTextMatrix(r, k, line.fields[k]);
      }
    }

    // A missing line ends the reading before the look is applied, so a short file leaves the
    // mark cells uncentred and column 1 not grey; an unreadable line only loses its own row.
    if (readToTheEnd) {
      CentreMarks(grid);
      grid.SetCellBackColor(1, 1, kDisplayItemCount, 1, kAllItemsColumnBackground);
    }

    // Thrown only after the loop, so that one message lists all the damage found and the readable
    // lines are already in the grid.
    if (!damage.isEmpty()) {
      throw RunTimeError(
          kDamagedFileError,
          QStringLiteral("表示設定.csv が壊れています（%1）。").arg(damage.join(u'、')));
    }
  });
}
