#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <cstddef>
#include <vector>

// The keyword tables held in memory for the whole run: texts by record number, index 0 meaning
// "未選択". Built from the keyword files by the keywords library; empty until the first load.
// Read them through the checked accessors: a record number taken from a file can be anything.
struct KeywordTables {
  // Columns: 0 the key (大分類*中分類*ノクタ), 1 大分類, 2 中分類, 3 ノクタ.
  // Rows 0 .. max(ClassCount, 1000).
  std::vector<std::array<QString, 4>> ClassTable;
  // Entries 0 .. max(count, 1000).
  std::vector<QString> ProjectList;
  std::vector<QString> DestinationList;
  // Entries 0 .. 15: the work forms of the work-form file.
  std::vector<QString> WorkFormList;
  // Entries 0 .. 20: a copy of WorkFormList whose entries 1 .. 15 the sample data overwrite.
  std::vector<QString> WorkFormNames;
  // Entries 0 .. 20: the fixed colour of work forms 1 .. 15; an invalid colour elsewhere.
  std::vector<QColor> WorkFormColours;

  // The registered users of the employee file, rows 0 .. EmployeeCount, row 0 "未選択".
  // Columns: 0 社員番号, 1 氏名, 2 所属部署.
  std::vector<std::array<QString, 3>> EmployeeTable;

  // The built-in sample lists, filled when sample data are generated; row 0 is not set.
  // SampleClassList rows 1 .. 55, columns 0 大分類, 1 中分類, 2 ノクタ.
  std::vector<std::array<QString, 3>> SampleClassList;
  // Entries 1 .. 20.
  std::vector<QString> SampleProjectList;
  std::vector<QString> SampleDestinationList;

  // Checked reads: a record number or column outside the table reads as an empty text (an
  // invalid colour for the work-form colours).
  QString ClassAt(long long record, int column) const { return Cell(ClassTable, record, column); }
  QString ProjectAt(long long record) const { return Entry(ProjectList, record); }
  QString DestinationAt(long long record) const { return Entry(DestinationList, record); }
  QString WorkFormAt(long long record) const { return Entry(WorkFormList, record); }
  QString WorkFormNameAt(long long record) const { return Entry(WorkFormNames, record); }
  QColor WorkFormColourAt(long long record) const { return Entry(WorkFormColours, record); }
  QString EmployeeAt(long long record, int column) const {
    return Cell(EmployeeTable, record, column);
  }

 private:
  template <typename T>
  static T Entry(const std::vector<T>& table, long long index) {
    if (index < 0 || static_cast<unsigned long long>(index) >= table.size()) return T();
    return table[static_cast<std::size_t>(index)];
  }
  template <std::size_t N>
  static QString Cell(const std::vector<std::array<QString, N>>& table, long long row, int column) {
    if (column < 0 || static_cast<std::size_t>(column) >= N) return QString();
    if (row < 0 || static_cast<unsigned long long>(row) >= table.size()) return QString();
    return table[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  }
};
