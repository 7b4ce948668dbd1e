#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <vector>

// The keyword tables held in memory for the whole run: texts by record number, index 0 meaning
// "未選択". Built from the keyword files by the keywords library.
struct KeywordTables {
  // Columns: 0 the key (大分類*中分類*ノクタ), 1 大分類, 2 中分類, 3 ノクタ.
  std::vector<std::array<QString, 4>> ClassTable;
  std::vector<QString> ProjectList;
  std::vector<QString> DestinationList;
  std::vector<QString> WorkFormList;
  std::vector<QString> WorkFormNames;
  std::vector<QColor> WorkFormColours;
};
