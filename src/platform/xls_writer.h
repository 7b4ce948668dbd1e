#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// Excel 97-2003 workbooks (.xls: BIFF8 records in a compound file) of one sheet of texts.
//
// Every non-empty cell becomes a text cell holding exactly its text; empty cells are left out.
// Hidden rows and columns are written and marked hidden, so that the workbook holds the whole
// table. Bold and the horizontal alignment of a cell are kept; colours and sizes are not.

namespace xls {

// What the format can address: rows 0-65535 and columns 0-255.
inline constexpr int kMaxRows = 65536;
inline constexpr int kMaxCols = 256;

enum class Align : uint8_t { kGeneral, kCenter, kRight };

struct CellFormat {
  bool bold = false;
  Align align = Align::kGeneral;
};

// The table a workbook is written from. Read twice while a workbook is built; it must not
// change meanwhile.
class SheetSource {
 public:
  virtual ~SheetSource() = default;
  virtual int Rows() const = 0;
  virtual int Cols() const = 0;
  // The reference need only last until the next call.
  virtual const QString& Text(int row, int col) const = 0;
  virtual CellFormat Format(int row, int col) const { return {}; }
  virtual bool RowHidden(int row) const { return false; }
  virtual bool ColHidden(int col) const { return false; }
  // In twips; negative for the sheet's default width.
  virtual int ColWidthTwips(int col) const { return -1; }
};

// A plain table of texts, row by row; rows shorter than the longest have empty cells at the end.
class TextTable : public SheetSource {
 public:
  explicit TextTable(std::vector<std::vector<QString>> rows);
  int Rows() const override { return int(rows_.size()); }
  int Cols() const override { return cols_; }
  const QString& Text(int row, int col) const override;

 private:
  std::vector<std::vector<QString>> rows_;
  int cols_ = 0;
  QString empty_;
};

// The sheet name as the format allows it: at most 31 characters, none of : \ / ? * [ ], and not
// empty ("Sheet1" then).
QString SheetName(const QString& wanted);

// The bytes of the workbook file. Throws RunTimeError number 6 (errnum::kOverflow) for a table of
// more than kMaxRows rows or kMaxCols columns: such a table is refused, never written cut short.
QByteArray BuildWorkbook(const SheetSource& sheet, const QString& sheetName);

// Writes the workbook to `path` through a temp file renamed over the old one: a failure leaves the
// previous file as it was. Throws RunTimeError (the refusal above, or a file error).
void SaveWorkbook(const SheetSource& sheet, const QString& sheetName, const QString& path);

}  // namespace xls
