#pragma once
// Reads back the workbooks the screens export, cell by cell.

#include <freexl.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <vector>

namespace reporttest {

// The texts of the workbook's first sheet, row by row; empty when it cannot be read.
inline std::vector<QStringList> ReadSheet(const QString& path) {
  std::vector<QStringList> rows;
  const void* handle = nullptr;
  if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK) {
    ADD_FAILURE() << "FreeXL cannot open " << path.toStdString();
    return rows;
  }
  unsigned count = 0;
  unsigned short cols = 0;
  if (freexl_select_active_worksheet(handle, 0) == FREEXL_OK &&
      freexl_worksheet_dimensions(handle, &count, &cols) == FREEXL_OK) {
    for (unsigned r = 0; r < count; ++r) {
      QStringList row;
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue value;
        const bool text = freexl_get_cell_value(handle, r, c, &value) == FREEXL_OK &&
                          (value.type == FREEXL_CELL_SST_TEXT || value.type == FREEXL_CELL_TEXT);
        row << (text ? QString::fromUtf8(value.value.text_value) : QString());
      }
      rows.push_back(row);
    }
  }
  freexl_close(handle);
  return rows;
}

}  // namespace reporttest
