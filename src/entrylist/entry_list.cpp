#include "entrylist/entry_list.h"

#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>
#include <algorithm>

#include "core/date_time.h"
#include "core/entry_items.h"
#include "core/guard.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "platform/grid.h"

namespace {

namespace col = entrycol;

// The month (1..12) of a "yyyy/mm/dd" text, 0 for any other text.
int MonthOfDateText(const QString& text) {
  const std::optional<QDate> date = ReadDateText(text);
  return date ? date->month() : 0;
}

}  // namespace

const std::array<QString, entrycol::kCount>& EntryListHeaders() {
  return EntryItemNames();
}

EntryRowTexts EntryTextsOf(const SharedState& state, const Hdata& record, qint64 recordNo) {
  const KeywordTables& keywords = state.keywords;
  EntryRowTexts t;
  t[item::k社員番号] = TrimField(record.employeeNo);
  t[item::k氏名] = state.CurrentUserName;
  t[item::k所属部門] = state.CurrentDepartment;
  if (record.classRec <= state.ClassCount) {
    t[item::k大分類] = keywords.ClassAt(record.classRec, 1);
    t[item::k中分類] = keywords.ClassAt(record.classRec, 2);
    t[item::kノクタ] = keywords.ClassAt(record.classRec, 3);
  }
  t[item::kプロジェクト] = keywords.ProjectAt(record.projectRec);
  if (record.destinationRec != 0) t[item::k提出先] = keywords.DestinationAt(record.destinationRec);
  t[item::k勤務日] = DayNumberToDate(record.A7);
  t[item::k開始時刻] = TimeOfDayText(record.startMin);
  t[item::k終了時刻] = TimeOfDayText(record.endMin);
  if (record.workFormRec != 0) t[item::k勤務形態] = keywords.WorkFormAt(record.workFormRec);
  t[item::k勤務時間] = WorkingTimeText(record.workMinutes);
  t[item::k提出納期] = DayNumberToDate(record.dueDay);
  t[item::k進捗度] = QString::number(record.progress);
  t[item::k完了フラグ] = CompletionText(record.completion);
  t[item::k会社用備考] = TrimField(record.companyRemark);
  t[item::k個人用備考] = TrimField(record.personalRemark);
  t[item::kRec8] = QString::number(recordNo);
  return t;
}

std::vector<int> EntryListOrder(const std::vector<EntrySortKey>& keys) {
  std::vector<int> order(keys.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
    const EntrySortKey& x = keys[std::size_t(a)];
    const EntrySortKey& y = keys[std::size_t(b)];
    if (x.dayNumber != y.dayNumber) return x.dayNumber > y.dayNumber;
    return x.recordNo > y.recordNo;
  });
  return order;
}

void SetupEntryListGrid(FlexGrid& list) {
  struct Layout {
    int width;
    Qt::Alignment align;
    bool hidden;
    bool merge;
  };
  constexpr Qt::Alignment L = Qt::AlignLeft;
  constexpr Qt::Alignment C = Qt::AlignHCenter;
  constexpr Qt::Alignment R = Qt::AlignRight;
  static const Layout kLayout[entrycol::kCount] = {
      {700, R, false, false},   // position
      {1000, L, true, false},   // 社員番号
      {1000, L, true, false},   // 氏名
      {1700, L, true, false},   // 所属部門
      {1000, L, false, true},   // 大分類
      {1000, L, false, true},   // 中分類
      {2500, L, false, true},   // ノクタ
      {1000, L, false, true},   // プロジェクト
      {1700, L, false, true},   // 提出先
      {1500, C, false, false},  // 勤務日
      {1000, C, false, false},  // 開始時刻
      {1000, C, false, false},  // 終了時刻
      {1000, C, false, false},  // 勤務形態
      {1000, C, false, false},  // 予備
      {1000, C, false, false},  // 勤務時間
      {1500, C, false, false},  // 提出納期
      {1000, L, false, false},  // 進捗度％
      {1000, L, false, false},  // 完了フラグ
      {2500, L, false, false},  // 会社用備考
      {2500, L, false, false},  // 個人用備考
      {500, R, true, false},    // Rec8
  };

  list.SetCols(entrycol::kCount);
  if (list.Rows() < 1) list.SetRows(1);
  list.SetFixedRows(1);
  list.SetFixedCols(1);
  list.SetMergeCells(FlexGrid::MergeMode::kFree);
  const auto& headers = EntryListHeaders();
  for (int c = 0; c < entrycol::kCount; ++c) {
    const Layout& layout = kLayout[c];
    // Every cell already holds its final text; the dates and times need no display format.
    if (c > 0) list.SetTextMatrix(0, c, headers[std::size_t(c)]);
    list.SetColWidth(c, layout.width);
    list.SetColAlignment(c, layout.align);
    list.SetColHidden(c, layout.hidden);
    list.SetMergeCol(c, layout.merge);
    list.SetColEditable(c, false);
  }
  list.SetCellAlignment(0, 1, 0, entrycol::kCount - 1, Qt::AlignHCenter);
  list.SetEditable(false);
}

void LoadEntryList(SharedState& state, FlexGrid& list, QLineEdit* notice) {
  IgnoreErrors([&] { list.hide(); });
  if (notice) {
    IgnoreErrors([&] {
      notice->setText(kLoadingNotice);
      notice->show();
      notice->raise();
    });
  }
  IgnoreErrors([] { QCoreApplication::processEvents(); });

  // An entry file that cannot be opened lists nothing rather than a count of an earlier file.
  if (!IgnoreErrors([&] { Open_MainData(state); })) state.MainCount = 0;
  const int count = std::max(0, int(state.MainCount));

  IgnoreErrors([&] { SetupEntryListGrid(list); });
  IgnoreErrors([&] { list.SetRows(count + 1); });
  // Rows hidden by a search are hidden by position, and the rebuilt list puts other entries
  // there: every row is shown again, as the load also turns the search's marks black.
  IgnoreErrors([&] { list.ShowAllRows(); });

  // The records in one read, in file order; whatever that read does not deliver is read record
  // by record.
  QByteArray stored;
  IgnoreErrors([&] {
    if (count > 0) stored = state.files.ReadRecords(filenum::kMain, 1, count);
  });
  // Texts by record, and the order they are listed in. Sorting the keys alone keeps the texts
  // where they are.
  std::vector<EntryRowTexts> texts;
  std::vector<EntrySortKey> keys;
  std::vector<int> order;
  IgnoreErrors([&] {
    texts.resize(std::size_t(count));
    keys.resize(std::size_t(count));
    for (int r = 1; r <= count; ++r) {
      const std::size_t i = std::size_t(r - 1);
      const bool read = IgnoreErrors([&] {
        const qsizetype offset = qsizetype(i) * kHdataLength;
        const Hdata record = offset + kHdataLength <= stored.size()
                                 ? Hdata::FromBytes(QByteArray::fromRawData(
                                       stored.constData() + offset, kHdataLength))
                                 : ReadHdata(state, r);
        texts[i] = EntryTextsOf(state, record, r);
        keys[i].dayNumber = texts[i][item::k勤務日].isEmpty() ? -1 : int(record.A7);
        keys[i].recordNo = r;
      });
      // A record that cannot be read stays an empty row, below every dated one.
      if (!read) {
        texts[i] = EntryRowTexts();
        keys[i] = EntrySortKey();
      }
    }
    order = EntryListOrder(keys);
  });

  IgnoreErrors([&] {
    const int last = std::min(int(order.size()), list.Rows() - 1);
    for (int i = 0; i < last; ++i) {
      const EntryRowTexts& row = texts[std::size_t(order[std::size_t(i)])];
      const int r = i + 1;
      list.SetTextMatrix(r, col::kPosition, QString::number(r));
      for (int c = 1; c < entrycol::kCount; ++c) {
        if (c == item::k予備) continue;
        list.SetTextMatrix(r, c, row[std::size_t(c)]);
      }
    }
  });

  IgnoreErrors([&] {
    const int month = state.Clock().Now().date().month();
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (MonthOfDateText(texts[std::size_t(order[i])][item::k勤務日]) == month) {
        list.SetTopRow(int(i) + 1);
        break;
      }
    }
  });

  IgnoreErrors([&] { state.files.Close(filenum::kMain); });
  IgnoreErrors(
      [&] { state.ops.SetEntryCounter(EntryCounterText(state.MainCount, state.MainCount)); });
  state.CurrentEntryNo = state.MainCount;
  if (notice) IgnoreErrors([&] { notice->hide(); });
  IgnoreErrors(
      [&] { list.SetCellForeColor(0, 0, list.Rows() - 1, list.Cols() - 1, QColor(Qt::black)); });
  IgnoreErrors([&] { list.show(); });
}
