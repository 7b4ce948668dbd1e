#include "reports/month_comparison.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

#include "core/date_time.h"
#include "core/entry_items.h"
#include "platform/grid_model.h"
#include "platform/runtime_error.h"
#include "reports/item_analysis.h"
#include "reports/report_period.h"

namespace {

const QString kUnselected = QStringLiteral("未選択");

bool IsDateText(const QString& text) {
  const auto value = ReadDateTimeValue(text);
  return value && value->date.isValid();
}

// The keys borrow texts instead of copying them, so the list must stay unchanged while entries are
// in use.
struct MonthEntry {
  std::array<const QString*, 4> keys;
  int minutes;
};

std::vector<MonthEntry> MonthTable(const grid_detail::GridStore& list, const MonthRange& range) {
  // Static because entries keep pointers to it after this function returns.
  static const QString kEmpty;
  std::vector<MonthEntry> entries;
  const int cols = list.cols();
  auto cell = [&](int row, int col) -> const QString& {
    return col < cols ? list.Text(row, col) : kEmpty;
  };
  // Row 0 holds the headers.
  for (int r = 1; r < list.rows(); ++r) {
    const QString& day = cell(r, item::k勤務日);
    if (day.isEmpty()) continue;
    const QString d = WorkDayKey(day);
    // This compares texts, not dates. It follows date order only because the bounds are
    // zero-padded yyyy/MM/dd, so the day key must have that form too.
    if (range.start <= d && d <= range.end) {
      entries.push_back({{&cell(r, item::k大分類), &cell(r, item::k中分類), &cell(r, item::kノクタ),
                          &cell(r, item::kプロジェクト)},
                         WorkingMinutesOf(cell(r, item::k勤務時間))});
    }
  }
  return entries;
}

// The minutes columns read "###,##0", the ratio "###,##0%".
QString Minutes(int64_t minutes) {
  return FormatThousandsOrZero(minutes);
}

QString Ratio(int64_t base, int64_t compared) {
  // A zero base would divide by zero, and a zero compared month also leaves the cell blank.
  // Otherwise base 480 and compared 600 give 125%.
  if (base == 0 || compared == 0) return {};
  return FormatThousandsPercent(compared, base);
}

}  // namespace

// The order must match the keys filled in by MonthTable, since one level number indexes both.
const std::array<QString, 4>& ComparisonLevelNames() {
  static const std::array<QString, 4> kNames = {QStringLiteral("大分類"), QStringLiteral("中分類"),
                                                QStringLiteral("ノクタ"),
                                                QStringLiteral("プロジェクト")};
  return kNames;
}

int ClosingDayNumber(const QString& settingText) {
  return LeadingNumber(settingText);
}

std::optional<QDate> ReadMonthText(const QString& typed) {
  static const QRegularExpression kMonth(QStringLiteral("^\\s*([0-9]{4})[/.-]([0-9]{1,2})\\s*$"));
  const QString text = FoldTypedNumber(typed);
  if (const auto m = kMonth.match(text); m.hasMatch()) {
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), 1);
    if (date.isValid()) return date;
    return std::nullopt;
  }
  const auto value = ReadDateTimeValue(text);
  if (!value || !value->date.isValid()) return std::nullopt;
  return QDate(value->date.year(), value->date.month(), 1);
}

// The range runs from the day after closing in the previous month to the closing day: 2024/03 with
// closing day 20 gives 2024/02/21 to 2024/03/20.
MonthRange ClosingMonthRange(const QDate& month, int closingDay) {
  const QDate before = month.addMonths(-1);
  return {before.toString(QStringLiteral("yyyy/MM/")) + TwoDigits(closingDay + 1),
          month.toString(QStringLiteral("yyyy/MM/")) + TwoDigits(closingDay)};
}

std::vector<QString> ComparisonMonths(const QString& earliest, const QString& latest) {
  const auto first = ReadDateTimeValue(earliest);
  const auto last = ReadDateTimeValue(latest);
  if (earliest.isEmpty() || latest.isEmpty() || !first || !last) {
    throw RunTimeError(errnum::kTypeMismatch);
  }
  const int span =
      12 * (last->date.year() - first->date.year()) + last->date.month() - first->date.month();
  const QDate start(first->date.year(), first->date.month(), 1);
  std::vector<QString> months;
  for (int i = 0; i < span; ++i) {
    months.push_back(start.addMonths(i).toString(QStringLiteral("yyyy/MM")));
  }
  return months;
}

QString MonthCaption(const QString& listText) {
  const std::optional<QDate> month = ReadMonthText(listText);
  if (!month) return listText;
  return month->toString(QStringLiteral("yyyy年MM月度"));
}

MonthChoice ChooseListedMonth(const QString& text, const std::vector<QString>& listed,
                              int closingDay, bool comparedList) {
  MonthChoice choice;
  const std::optional<QDate> month = ReadMonthText(text);
  if (!month) {
    choice.refusal = comparedList ? QStringLiteral("  比較する月を選択してください。")
                                  : QStringLiteral("比較される月を選択してください。");
    return choice;
  }
  // Rewritten in the list's own form, so a typed "2024-3" finds "2024/03".
  const QString item = month->toString(QStringLiteral("yyyy/MM"));
  if (std::find(listed.begin(), listed.end(), item) == listed.end()) {
    choice.refusal =
        text.trimmed() +
        QStringLiteral(" は一覧にない年月です。比較する年月は一覧から選択してください。");
    return choice;
  }
  choice.month = item;
  choice.range = ClosingMonthRange(*month, closingDay);
  return choice;
}

std::optional<std::pair<QString, QString>> PreselectedMonths(const std::vector<QString>& listed) {
  if (listed.size() < 4) return std::nullopt;
  return std::pair{listed[listed.size() - 2], listed.back()};
}

MonthComparison BuildMonthComparison(const grid_detail::GridStore& list, const MonthRange& base,
                                     const MonthRange& compared, const QString& baseMonth,
                                     const QString& comparedMonth) {
  MonthComparison result;
  const QString baseRefusal = QStringLiteral("比較される月を選択してください。");
  const QString comparedRefusal = QStringLiteral("  比較する月を選択してください。");
  const std::array<std::pair<const QString*, const QString*>, 4> checks = {
      std::pair{&base.start, &baseRefusal}, std::pair{&compared.start, &comparedRefusal},
      std::pair{&base.end, &baseRefusal}, std::pair{&compared.end, &comparedRefusal}};
  // Both starts are checked before both ends, and the first failure decides the message. The table
  // is then still empty.
  for (const auto& [text, refusal] : checks) {
    if (!IsDateText(*text)) {
      result.refusal = *refusal;
      return result;
    }
  }

  const std::vector<MonthEntry> baseTable = MonthTable(list, base);
  const std::vector<MonthEntry> comparedTable = MonthTable(list, compared);

  auto& cells = result.cells;
  cells.push_back({QString(), QStringLiteral("業務内容"), QStringLiteral("作業時間(分)"),
                   QStringLiteral("作業時間(分)"), QStringLiteral("増減(分)"),
                   QStringLiteral("比率%"), QString()});
  cells.emplace_back();
  cells[1][2] = MonthCaption(baseMonth);
  cells[1][3] = MonthCaption(comparedMonth);

  int r = 0;
  auto row = [&](int at) -> std::array<QString, 7>& {
    while (at >= int(cells.size())) cells.emplace_back();
    return cells[std::size_t(at)];
  };
  for (std::size_t level = 0; level < 4; ++level) {
    // Keys by exact text, so that a key holding "*" or an empty key hides no other key.
    QHash<QString, int> index;
    std::vector<const QString*> keys;
    std::vector<std::array<int64_t, 2>> minutes;
    auto collect = [&](const std::vector<MonthEntry>& table, int side) {
      for (const MonthEntry& e : table) {
        const QString& key = *e.keys[level];
        // These entries count neither as a row nor in this level's total, so totals may differ
        // between levels.
        if (key == kUnselected) continue;
        auto found = index.constFind(key);
        int slot;
        if (found == index.constEnd()) {
          slot = int(keys.size());
          index.insert(key, slot);
          keys.push_back(&key);
          minutes.push_back({0, 0});
        } else {
          slot = found.value();
        }
        minutes[std::size_t(slot)][std::size_t(side)] += e.minutes;
      }
    };
    // The base month goes first, so its keys lead in order of appearance and keys found only in
    // the compared month follow.
    collect(baseTable, 0);
    collect(comparedTable, 1);

    // The first level's name lands on row 1, beside the month captions. With two keys, they take
    // rows 2 and 3, the total row 4, the blank row 5, and the next level starts on row 6.
    ++r;
    row(r)[1] = ComparisonLevelNames()[level];
    result.levelRows.push_back(r);
    int64_t sumA = 0;
    int64_t sumB = 0;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      ++r;
      const int64_t a = minutes[k][0];
      const int64_t b = minutes[k][1];
      // This reference holds only until row() adds another row, which may move the cells.
      auto& cellsOfRow = row(r);
      cellsOfRow[0] = QString::number(k + 1);
      cellsOfRow[1] = *keys[k];
      cellsOfRow[2] = Minutes(a);
      cellsOfRow[3] = Minutes(b);
      cellsOfRow[4] = Minutes(b - a);
      cellsOfRow[5] = Ratio(a, b);
      result.keyRows.push_back(r);
      sumA += a;
      sumB += b;
    }
    ++r;
    auto& total = row(r);
    total[1] = QStringLiteral("合計");
    total[2] = Minutes(sumA);
    total[3] = Minutes(sumB);
    total[4] = Minutes(sumB - sumA);
    total[5] = Ratio(sumA, sumB);
    ++r;
    row(r);
  }
  cells.resize(std::size_t(r) + 1);
  return result;
}
