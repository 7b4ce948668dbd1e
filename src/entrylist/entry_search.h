#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

namespace grid_detail {
class GridStore;
}

// Whether a cell text holds the search keyword: the text, normalised as keywords are
// (NormalizeKeyword), contains the keyword character by character. The keyword is given
// normalised. A search asks this of every cell of the list, so equal texts met within one search
// are answered once; nothing is kept from one search to the next.
class KeywordMatcher {
 public:
  explicit KeywordMatcher(QString normalizedKeyword);
  // `column` (0..31) only speeds up a run of one text down a column.
  bool Found(const QString& text, int column = 0);

 private:
  bool FoundInAscii(const QString& text) const;

  QString keyword_;
  bool keywordAscii_ = true;
  // Texts other than plain ASCII answered so far: the last one of each column by its character
  // buffer (the list's keyword, name and department cells share one buffer per text), all of
  // them by content.
  struct Last {
    const QChar* buffer = nullptr;
    qsizetype size = 0;
    bool found = false;
  };
  Last last_[32];
  QHash<QString, bool> answered_;
};

// The cells of the entry list that hold `normalizedKeyword`: for each row, bit c set when column
// c holds it. Columns 1 to 20 are looked at (the hidden ones too; the position column 0 is not),
// rows from 1 to the last, hidden rows too; row 0 stays 0.
std::vector<uint32_t> FindSearchHits(const grid_detail::GridStore& list,
                                     const QString& normalizedKeyword);

// The data rows (from 1) without a hit.
std::vector<int> RowsWithoutHits(const std::vector<uint32_t>& hits);

// The first data row whose record number (column 20) reads `recordNo`; -1 when none does.
int RowOfRecord(const grid_detail::GridStore& list, const QString& recordNo);
