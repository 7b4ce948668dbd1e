/*
 * Finds the cells of the entry list that hold a normalised keyword and works out which rows have
 * none. FindSearchHits puts the cells of the data rows to one KeywordMatcher and packs its answers
 * into a bit mask per row, which RowsWithoutHits then reads. A matcher lives for one search,
 * because its remembered answers hold for one keyword and for texts that stay unchanged.
 */
#include "entrylist/entry_search.h"

#include <algorithm>

#include "core/entry_items.h"
#include "core/text_helpers.h"
#include "platform/grid_model.h"

namespace {

bool IsAscii(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) return false;
  }
  return true;
}

char16_t AsciiUpper(char16_t c) {
  return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
}

}  // namespace

KeywordMatcher::KeywordMatcher(QString normalizedKeyword)
    : keyword_(std::move(normalizedKeyword)), keywordAscii_(IsAscii(keyword_)) {}

// Only the text is raised to upper case; the keyword is compared as it stands. An empty keyword is
// found at once, even in an empty text.
bool KeywordMatcher::FoundInAscii(const QString& text) const {
  // An ASCII text normalises to its upper case alone, and a normalised keyword with any other
  // character cannot occur in it.
  if (!keywordAscii_) return false;
  const qsizetype n = text.size();
  const qsizetype k = keyword_.size();
  const char16_t* t = reinterpret_cast<const char16_t*>(text.constData());
  const char16_t* w = reinterpret_cast<const char16_t*>(keyword_.constData());
  // A text of 5 and a keyword of 3 try i = 0, 1 and 2; a keyword longer than the text tries
  // nothing.
  for (qsizetype i = 0; i + k <= n; ++i) {
    qsizetype j = 0;
    while (j < k && AsciiUpper(t[i + j]) == w[j]) ++j;
    if (j == k) return true;
  }
  return false;
}

bool KeywordMatcher::Found(const QString& text, int column) {
  if (IsAscii(text)) return FoundInAscii(text);
  // The texts stay as they are during a search, so a buffer stands for one content meanwhile.
  Last& last = last_[column & 31];
  // An unused slot holds a null buffer and cannot match here, since an empty text counts as ASCII
  // and has already left.
  if (last.buffer == text.constData() && last.size == text.size()) return last.found;
  bool found = false;
  const auto known = answered_.constFind(text);
  if (known != answered_.constEnd()) {
    found = known.value();
  } else {
    found = NormalizeKeyword(text).contains(keyword_);
    answered_.insert(text, found);
  }
  last = {text.constData(), text.size(), found};
  return found;
}

std::vector<uint32_t> FindSearchHits(const grid_detail::GridStore& list,
                                     const QString& normalizedKeyword) {
  const int rows = list.rows();
  std::vector<uint32_t> hits(std::size_t(std::max(rows, 0)), 0);
  // The cap at column 20 also keeps the shift below inside the 32 bits of a mask.
  const int lastCol = std::min(list.cols() - 1, int(item::kRec8));
  KeywordMatcher matcher(normalizedKeyword);
  for (int r = 1; r < rows; ++r) {
    uint32_t found = 0;
    for (int c = 1; c <= lastCol; ++c) {
      if (matcher.Found(list.Text(r, c), c)) found |= uint32_t(1) << c;
    }
    hits[std::size_t(r)] = found;
  }
  return hits;
}

std::vector<int> RowsWithoutHits(const std::vector<uint32_t>& hits) {
  std::vector<int> rows;
  // Row 0 has an empty mask too and would be reported as a row without hits.
  for (std::size_t r = 1; r < hits.size(); ++r) {
    if (hits[r] == 0) rows.push_back(int(r));
  }
  return rows;
}

int RowOfRecord(const grid_detail::GridStore& list, const QString& recordNo) {
  if (list.cols() <= item::kRec8) return -1;
  for (int r = 1; r < list.rows(); ++r) {
    if (list.Text(r, item::kRec8) == recordNo) return r;
  }
  return -1;
}
