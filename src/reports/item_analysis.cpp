#include "reports/item_analysis.h"

#include <QHash>
#include <algorithm>
#include <deque>
#include <optional>

#include "core/date_time.h"
#include "core/holiday_table.h"
#include "platform/grid_model.h"

namespace {

const QString kBlank = QStringLiteral("空欄");
const QString kNoDueDate = QStringLiteral("2020/01/01");
const QString kScale = QStringLiteral("0----------25----------50-----------75-----------100%");

// The date a cell names. Cells hold "yyyy/mm/dd" as a rule, so that form is read first.
std::optional<QDate> CellDate(const QString& text) {
  if (const std::optional<QDate> date = ReadDateText(text)) return date;
  if (text.isEmpty()) return std::nullopt;
  const auto value = ReadDateTimeValue(text);
  if (!value) return std::nullopt;
  return value->date;
}

// Spaces at both ends removed; the common text without any shares its buffer instead of copying.
QString Trimmed(const QString& text) {
  if (text.isEmpty() || (!text.front().isSpace() && !text.back().isSpace())) return text;
  return text.trimmed();
}

// The 提出納期 text the analysis groups by: days from the work day to the due date.
QString DueDaysText(const QString& workDay, const QString& dueCell) {
  const QString due = Trimmed(dueCell);
  if (due.isEmpty() || due == kNoDueDate) return kBlank;
  const std::optional<QDate> d = CellDate(due);
  if (d && *d == QDate(2020, 1, 1)) return kBlank;
  const std::optional<QDate> w = CellDate(Trimmed(workDay));
  // A text that is no date (or a rewritten "3日後") stays as it is rather than failing the run.
  if (!d || !w) return due;
  return QString::number(w->daysTo(*d)) + QStringLiteral("日後");
}

std::array<int, 8> KeyColumns(const grid_detail::GridStore& list) {
  std::array<int, 8> cols;
  cols.fill(-1);
  if (list.rows() == 0) return cols;
  for (std::size_t k = 0; k < cols.size(); ++k) {
    for (int c = 1; c < list.cols(); ++c) {
      if (list.Text(0, c) == AnalysisKeyNames()[k]) {
        cols[k] = c;
        break;
      }
    }
  }
  return cols;
}

// The texts column `col` shows in rows 1..n once the analysis has rewritten the list.
std::vector<QString> AnalysedColumn(const grid_detail::GridStore& list, int col) {
  std::vector<QString> texts;
  texts.reserve(std::size_t(std::max(0, list.rows() - 1)));
  if (col == report_col::k提出納期) {
    // Entries of one day often share their due date: the last answer is kept.
    QString lastDay, lastDue, lastText;
    bool haveLast = false;
    for (int r = 1; r < list.rows(); ++r) {
      const QString& day = list.Text(r, report_col::k勤務日);
      const QString& due = list.Text(r, col);
      if (!haveLast || day != lastDay || due != lastDue) {
        lastDay = day;
        lastDue = due;
        lastText = DueDaysText(day, due);
        haveLast = true;
      }
      texts.push_back(lastText);
    }
    return texts;
  }
  for (int r = 1; r < list.rows(); ++r) {
    QString text = Trimmed(list.Text(r, col));
    texts.push_back(text.isEmpty() ? kBlank : std::move(text));
  }
  return texts;
}

// The columns the analysis rewrites: 提出納期 and the key columns, each once.
std::vector<int> RewrittenColumns(const grid_detail::GridStore& list,
                                  const std::array<int, 8>& keyCols) {
  std::vector<int> cols;
  if (list.cols() > report_col::k提出納期) cols.push_back(report_col::k提出納期);
  for (int c : keyCols) {
    if (c >= 0 && std::find(cols.begin(), cols.end(), c) == cols.end()) cols.push_back(c);
  }
  return cols;
}

void AddChangedCells(const grid_detail::GridStore& list, int col, const std::vector<QString>& texts,
                     std::vector<ListCell>& cells) {
  for (int r = 1; r < list.rows(); ++r) {
    const QString& text = texts[std::size_t(r - 1)];
    if (text != list.Text(r, col)) cells.push_back({r, col, text});
  }
}

class Fenwick {
 public:
  explicit Fenwick(int size) : tree_(std::size_t(size) + 1, 0) {}
  void Add(int position) {
    for (int k = position + 1; k < int(tree_.size()); k += k & -k) ++tree_[std::size_t(k)];
  }
  // How many positions below `end` were added.
  int CountBelow(int end) const {
    int count = 0;
    for (int k = end; k > 0; k -= k & -k) count += tree_[std::size_t(k)];
    return count;
  }

 private:
  std::vector<int> tree_;
};

QString GroupDigits(uint64_t number) {
  QString digits = QString::number(number);
  for (qsizetype k = digits.size() - 3; k > 0; k -= 3) digits.insert(k, u',');
  return digits;
}

}  // namespace

const std::array<QString, 8>& AnalysisKeyNames() {
  static const std::array<QString, 8> kNames = {
      QStringLiteral("大分類"),       QStringLiteral("中分類"),  QStringLiteral("ノクタ"),
      QStringLiteral("プロジェクト"), QStringLiteral("提出先"),  QStringLiteral("開始時刻"),
      QStringLiteral("勤務形態"),     QStringLiteral("提出納期")};
  return kNames;
}

int64_t RoundedQuotient(int64_t part, int64_t scale, int64_t whole) {
  const __int128 numerator = __int128(part) * scale;
  const bool negative = (numerator < 0) != (whole < 0);
  const __int128 a = numerator < 0 ? -numerator : numerator;
  const __int128 b = whole < 0 ? -__int128(whole) : __int128(whole);
  __int128 q = a / b;
  const __int128 r = a % b;
  if (2 * r > b || (2 * r == b && q % 2 == 1)) ++q;
  return int64_t(negative ? -q : q);
}

QString FormatThousandsOrZero(int64_t number) {
  const uint64_t magnitude = number < 0 ? uint64_t(-(number + 1)) + 1 : uint64_t(number);
  return (number < 0 ? QStringLiteral("-") : QString()) + GroupDigits(magnitude);
}

QString FormatThousands(int64_t number) {
  if (number == 0) return {};
  return FormatThousandsOrZero(number);
}

QString FormatHundredths(int64_t numerator, int64_t denominator) {
  const int64_t hundredths = RoundedQuotient(numerator, 100, denominator);
  const uint64_t magnitude = hundredths < 0 ? uint64_t(-hundredths) : uint64_t(hundredths);
  QString text = hundredths < 0 ? QStringLiteral("-") : QString();
  text += GroupDigits(magnitude / 100) + u'.';
  text += QStringLiteral("%1").arg(magnitude % 100, 2, 10, QChar(u'0'));
  return text;
}

QString FormatPercent(int64_t part, int64_t whole) {
  return QString::number(RoundedQuotient(part, 100, whole)) + u'%';
}

QString FormatThousandsPercent(int64_t part, int64_t whole) {
  return FormatThousandsOrZero(RoundedQuotient(part, 100, whole)) + u'%';
}

int BarSquares(int64_t part, int64_t whole) {
  return int(std::max<int64_t>(0, RoundedQuotient(part, 25, whole)));
}

std::vector<int> ExchangeSortOrder(const std::vector<int64_t>& totals) {
  // Each pass of the exchange procedure puts the largest remaining total first and shifts the
  // others along the chain of running maxima. Seen from one total v, only the elements of v and
  // above take part, and an element of v moves only when it leads a pass: it then goes behind the
  // elements of v that precede the next larger one, which leaves the pass. So the elements of v end
  // in their order of appearance, rotated by one place for every larger element that follows.
  const int m = int(totals.size());
  std::vector<int> byTotal(static_cast<std::size_t>(m));
  for (int k = 0; k < m; ++k) byTotal[std::size_t(k)] = k;
  std::stable_sort(byTotal.begin(), byTotal.end(),
                   [&](int a, int b) { return totals[std::size_t(a)] > totals[std::size_t(b)]; });
  std::vector<int> order;
  order.reserve(std::size_t(m));
  Fenwick larger(m);
  int added = 0;
  for (std::size_t first = 0; first < byTotal.size();) {
    std::size_t last = first;
    while (last < byTotal.size() &&
           totals[std::size_t(byTotal[last])] == totals[std::size_t(byTotal[first])]) {
      ++last;
    }
    std::deque<int> group;
    auto rotate = [&](int larger_between) {
      for (int k = larger_between % int(group.size()); k > 0; --k) {
        group.push_back(group.front());
        group.pop_front();
      }
    };
    for (std::size_t k = first; k < last; ++k) {
      const int position = byTotal[k];
      if (!group.empty()) {
        rotate(larger.CountBelow(position) - larger.CountBelow(byTotal[k - 1] + 1));
      }
      group.push_back(position);
    }
    rotate(added - larger.CountBelow(byTotal[last - 1] + 1));
    order.insert(order.end(), group.begin(), group.end());
    for (std::size_t k = first; k < last; ++k) {
      larger.Add(byTotal[k]);
      ++added;
    }
    first = last;
  }
  return order;
}

QString PeriodOutsideHolidaysRefusal(const QDate& from, const QDate& to, const QString& fromText,
                                     const QString& toText) {
  const auto held = [](const QDate& day) {
    return HolidayTable::InBounds(day.year(), day.month(), day.day(), HolidayTable::kCompany);
  };
  // The period runs through whole years between its ends: its ends decide.
  const QString* outside = !held(from) ? &fromText : !held(to) ? &toText : nullptr;
  if (!outside) return {};
  return *outside + QStringLiteral(
                        " は休日データの範囲（%1/01/01～%2/12/31）外の日付です。"
                        "処理を中止します。")
                        .arg(HolidayTable::kFirstYear)
                        .arg(HolidayTable::kLastYear);
}

int WorkingDaysOf(const HolidayTable& holidays, const QDate& from, const QDate& to) {
  int days = 0;
  for (QDate d = from; d <= to; d = d.addDays(1)) {
    if (!holidays.Get(d.year(), d.month(), d.day(), HolidayTable::kCompany)
             .startsWith(QStringLiteral("◇"))) {
      ++days;
    }
  }
  return days;
}

ItemAnalysis AnalyseItems(const grid_detail::GridStore& list, const AnalysisContext& context) {
  ItemAnalysis result;
  const int n = std::max(0, list.rows() - 1);
  const bool hasMinutes = list.cols() > report_col::k予備;
  const std::array<int, 8> keyCols = KeyColumns(list);
  std::vector<std::pair<int, std::vector<QString>>> columns;
  if (n > 0) {
    for (int c : RewrittenColumns(list, keyCols)) {
      columns.emplace_back(c, AnalysedColumn(list, c));
      AddChangedCells(list, c, columns.back().second, result.listCells);
    }
  }
  auto columnTexts = [&](int col) -> const std::vector<QString>& {
    for (const auto& [c, texts] : columns)
      if (c == col) return texts;
    static const std::vector<QString> kNone;
    return kNone;
  };

  std::vector<int64_t> minutes(std::size_t(n) + 1, 0);
  if (hasMinutes) {
    for (int r = 1; r <= n; ++r) {
      minutes[std::size_t(r)] = LeadingNumber(list.Text(r, report_col::k予備));
    }
  }

  // Distinct values by exact text: a value holding "*" or an empty one cannot hide another.
  struct KeyValues {
    std::vector<QString> values;
    std::vector<int64_t> totals;
  };
  std::array<KeyValues, 8> keys;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (keyCols[k] < 0) continue;
    QHash<QString, int> index;
    KeyValues& kv = keys[k];
    const std::vector<QString>& texts = columnTexts(keyCols[k]);
    for (int r = 1; r <= n; ++r) {
      const QString& text = texts[std::size_t(r - 1)];
      auto found = index.constFind(text);
      int slot;
      if (found == index.constEnd()) {
        slot = int(kv.values.size());
        index.insert(text, slot);
        kv.values.push_back(text);
        kv.totals.push_back(0);
      } else {
        slot = found.value();
      }
      kv.totals[std::size_t(slot)] += minutes[std::size_t(r)];
    }
    const std::vector<int> order = ExchangeSortOrder(kv.totals);
    KeyValues sorted;
    for (int p : order) {
      sorted.values.push_back(kv.values[std::size_t(p)]);
      sorted.totals.push_back(kv.totals[std::size_t(p)]);
    }
    kv = std::move(sorted);
  }
  for (int64_t t : keys[0].totals) result.total += t;
  const int64_t T = result.total;

  result.workingDays = WorkingDaysOf(*context.holidays, context.from, context.to);
  QString hours = context.dailyWorkingHours;
  result.scheduledMinutes = int64_t(TimeTextToMinutes(hours)) * result.workingDays;

  // The grid starts with 1001 rows and grows by 100 while a block needs more; its final size is
  // known from the value counts, so it is made once.
  std::size_t needed = 13;
  for (const auto& kv : keys) needed += kv.values.size() + 3;
  auto& cells = result.cells;
  cells.reserve(std::max<std::size_t>(1001, needed + 100));
  cells.assign(1001, {});
  auto put = [&](int row, int col, const QString& text) {
    while (row >= int(cells.size())) cells.resize(cells.size() + 100);  // within the reserve
    cells[std::size_t(row)][std::size_t(col)] = text;
  };
  put(1, 1, QStringLiteral("基本情報"));
  result.boldRows.push_back(1);
  put(2, 1, QStringLiteral("社員番号"));
  put(2, 2, context.employeeNo);
  put(3, 1, QStringLiteral("氏名"));
  put(3, 2, context.employeeName);
  put(4, 1, QStringLiteral("所属部課"));
  put(4, 2, context.department);
  put(5, 1, QStringLiteral("報告書出力日"));
  put(5, 2, DateText(context.today));
  put(6, 1, QStringLiteral("報告就業 開始日"));
  put(6, 2, DateText(context.from));
  put(7, 1, QStringLiteral("報告就業 終了日"));
  put(7, 2, DateText(context.to));
  put(8, 1, QStringLiteral("稼働日(日)"));
  put(8, 2, QString::number(result.workingDays));
  put(9, 1, QStringLiteral("稼働時間(分)(H)"));
  put(9, 2, FormatThousands(result.scheduledMinutes));
  put(9, 3, FormatHundredths(result.scheduledMinutes, 60));
  put(10, 1, QStringLiteral("就業時間(分)(H)"));
  put(10, 2, FormatThousands(T));
  put(10, 3, FormatHundredths(T, 60));

  if (T == 0) {
    result.totalIsZero = true;
    return result;
  }

  put(12, 1, QStringLiteral("集計結果"));
  result.boldRows.push_back(12);
  int h = 13;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const KeyValues& kv = keys[k];
    AnalysisBlock block{AnalysisKeyNames()[k], h, kv.values, kv.totals};
    put(h, 1, QStringLiteral("項目1"));
    put(h, 2, QStringLiteral("項目２"));
    put(h, 3, QStringLiteral("就業時間"));
    put(h, 4, QStringLiteral("就業比率"));
    put(h, 5, kScale);
    result.headerRows.push_back(h);
    int64_t sum = 0;
    const int m = int(kv.values.size());
    for (int i = 0; i < m; ++i) {
      const int row = h + 1 + i;
      const int64_t t = kv.totals[std::size_t(i)];
      if (i == 0) put(row, 1, AnalysisKeyNames()[k]);
      put(row, 2, kv.values[std::size_t(i)]);
      put(row, 3, FormatThousands(t));
      put(row, 4, FormatPercent(t, T));
      put(row, 5, QString(BarSquares(t, T), QChar(u'■')));
      result.barRows.push_back(row);
      sum += t;
    }
    put(h + m + 1, 2, QStringLiteral("合計"));
    put(h + m + 1, 3, FormatThousands(sum));
    put(h + m + 1, 4, FormatPercent(sum, T));
    put(h + m + 2, 0, QString());
    result.blocks.push_back(std::move(block));
    h += m + 3;
  }
  // The empty row after the last block is the grid's last row.
  cells.resize(std::size_t(h));
  return result;
}
