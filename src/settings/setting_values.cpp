#include "settings/setting_values.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/csv_file.h"
#include "core/date_time.h"
#include "core/guard.h"
#include "core/messages.h"
#include "core/setting_rows.h"
#include "core/shared_state.h"
#include "keywords/keyword_tables.h"
#include "platform/posix_io.h"
#include "platform/runtime_error.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "settings/display_sets.h"
#include "settings/sample_data.h"

namespace {

// Reading ran past the end of the file, or a line did not read as its fields.
constexpr int kDamagedFileError = 62;

// The copy gets the template's parent, which owns and deletes it. Text, place and visibility are
// not copied; SetupSettingRows sets them for each row.
QLabel* CloneLabel(QLabel* templ) {
  auto* label = new QLabel(templ->parentWidget());
  label->setAlignment(templ->alignment());
  label->setFont(templ->font());
  label->setPalette(templ->palette());
  label->setAutoFillBackground(templ->autoFillBackground());
  return label;
}

QLineEdit* CloneBox(QLineEdit* templ) {
  auto* box = new QLineEdit(templ->parentWidget());
  box->setAlignment(templ->alignment());
  box->setFont(templ->font());
  box->setPalette(templ->palette());
  return box;
}

// The row texts were laid out for a narrower font than the program's Japanese one: a text that
// would not fit its room (a long name running over its row's number, a long description past
// its label's end) gets a smaller font until it fits.
void FitFontToRoom(QLabel* label, const QFont& templateFont, int roomTwips) {
  // The floor wins over the fit: a text still too wide at 7.5 points keeps that size and is cut
  // off. From a 9.75 point template the loop takes at most nine steps of 0.25.
  constexpr double kSmallest = 7.5;
  const int room = twips::ToPixels(roomTwips);
  // Starting from the template's font rather than the label's own keeps a re-run from shrinking an
  // already reduced label further.
  QFont font = templateFont;
  while (QFontMetrics(font).horizontalAdvance(label->text()) > room &&
         font.pointSizeF() > kSmallest) {
    font.setPointSizeF(font.pointSizeF() - 0.25);
  }
  label->setFont(font);
}

// Left, width and height come from the template in twips; only the top differs from row to row.
void PlaceAt(QWidget* widget, const QRect& templ, int top) {
  twips::Place(widget, templ.left(), top, templ.width(), templ.height());
}

// Throws for a row that has not been made, as the original reports a missing array element.
template <typename Widget>
Widget* RowElement(const std::array<Widget*, kSettingRowCount + 1>& elements, int i) {
  // Index 0 is refused as well, since it holds the hidden template and not a row.
  if (i < 1 || i > kSettingRowCount || !elements[std::size_t(i)]) {
    ThrowSubscriptError("setting row", i);
  }
  return elements[std::size_t(i)];
}

// Row 3 is named as 設定値 03 「労働時間」; row 8 has no name, so its message carries the number alone.
void Refuse(SharedState& state, int row, const QString& problem) {
  const QString name = SettingRows()[std::size_t(row)].name;
  QString which = QStringLiteral("設定値 ") + TwoDigits(row);
  if (!name.isEmpty()) which += QStringLiteral(" 「%1」").arg(name);
  SetMsgLines(state, {which + QStringLiteral(" は保存出来ません。"), problem,
                      QStringLiteral("処理を中止します。")});
  ShowMsgLines(state, MsgIcon::Exclamation, MsgButtons::Ok);
}

}  // namespace

// The position in the table is the row number, which is why an empty entry stands first. The table
// is built on the first call and lives until the program ends, so references to it stay valid.
const std::array<SettingRow, kSettingRowCount + 1>& SettingRows() {
  static const std::array<SettingRow, kSettingRowCount + 1> kRows = {{
      {},
      {QStringLiteral("始業時間"), QStringLiteral("始業時間を入力します。　デフォルト [9:00]"),
       QStringLiteral("9:00")},
      {QStringLiteral("終業時間"), QStringLiteral("終業時間を入力します。　デフォルト [18:00]"),
       QStringLiteral("18:00")},
      {QStringLiteral("労働時間"), QStringLiteral("労働時間/日を入力します。　デフォルト [8:00]"),
       QStringLiteral("8:00")},
      {QStringLiteral("時間外1開始"), QStringLiteral("この時間以降は普通残業になります。 [18:00]"),
       QStringLiteral("18:00")},
      {QStringLiteral("時間外1終了"), QStringLiteral("この時間までは普通残業になります。 [22:00]"),
       QStringLiteral("22:00")},
      {QStringLiteral("時間外2開始"), QStringLiteral("この時間以降は深夜残業になります。 [22:00]"),
       QStringLiteral("22:00")},
      {QStringLiteral("時間外2終了"), QStringLiteral("この時間までは深夜残業になります。 [24:00]"),
       QStringLiteral("24:00")},
      {QString(), QStringLiteral("(このシステムは日にちが変わる登録は出来ません)"), QString()},
      {QStringLiteral("昼休開始"), QStringLiteral("昼休み開始  [12:00]"), QStringLiteral("12:00")},
      {QStringLiteral("昼休終了"), QStringLiteral("昼休み終了  [13:00]"), QStringLiteral("13:00")},
      {QStringLiteral("コアタイム開始"), QStringLiteral("コアタイムがある場合開始時刻  [10:00]"),
       QStringLiteral("10:00")},
      {QStringLiteral("コアタイム終了"), QStringLiteral("コアタイムがある場合終了時刻  [16:00]"),
       QStringLiteral("16:00")},
      {QStringLiteral("ポップアップ時間"),
       QStringLiteral(
           "登録画面をポップアップする時間を分で入力　 60以上はポップアップしない  [45]"),
       QStringLiteral("45")},
      {QStringLiteral("締め日"),
       QStringLiteral("例　20日の場合5月21日から6月20日までを6月度として集計します。 [20]"),
       QStringLiteral("20")},
      {QStringLiteral("表示項目"),
       QStringLiteral("デフォルトの表示項目　1:全項目表示　2:項目表示2 ～5:項目表示5  [2]"),
       QStringLiteral("2")},
      {QStringLiteral("起動時の開始時刻"),
       QStringLiteral("1:現在時刻を開始時刻 2:前回保存時の終了時刻      [1]"), QStringLiteral("1")},
      {QStringLiteral("ユーザーデータ削除"),
       QStringLiteral("ユーザーデータの削除 0:無効 1:有効 [0]　起動時は常に0"),
       QStringLiteral("0")},
  }};
  return kRows;
}

QString SettingDefault(int row, SettingDefaults which) {
  // A first start continues from the end of the last saved entry.
  static const QString kFirstStartStartTimeMode = QStringLiteral("2");
  if (which == SettingDefaults::kFirstStart && row == setting::kStartTimeMode) {
    return kFirstStartStartTimeMode;
  }
  return SettingRows()[std::size_t(row)].defaultValue;
}

QString SettingsFilePath(const SharedState& state) {
  return state.DataCabinet() + QStringLiteral("各種設定.csv");
}

// The steps run column by column, and each column first fixes its template height and then makes
// or finds its widgets. Names come first because the other columns take their tops from nameTop,
// which is based on the name template.
void SetupSettingRows(SharedState& state, Form4& screen) {
  const auto& rows = SettingRows();
  // Each row gets its own IgnoreErrors, so a row that fails does not keep the following rows from
  // being set up. The step receives the row number twice, as an int for arithmetic and as an index
  // for the arrays.
  const auto each = [](auto&& step) {
    for (int i = 1; i <= kSettingRowCount; ++i) IgnoreErrors([&] { step(i, std::size_t(i)); });
  };
  // Rows are made once; a re-run finds them and only places, shows and captions them again.
  const auto ensureLabel = [&](std::array<QLabel*, kSettingRowCount + 1>& labels, std::size_t i) {
    if (!labels[i]) labels[i] = CloneLabel(labels[0]);
    return labels[i];
  };

  // A reference, so the height set below changes the panel's own template and is what step is
  // computed from.
  QRect& name = screen.Frame3->NameTemplate;
  IgnoreErrors([&] {
    name.setHeight(285);
    PlaceAt(screen.Frame3->Label11[0], name, name.top());
  });
  // Whole-number arithmetic: 285 * 14 / 10 gives a pitch of 399 twips from one row to the next.
  const int step = name.height() * 14 / 10;
  // With the template top of 450, row 1 stands at 450 - 200 + 399 = 649 and row 17 at 7033. That
  // last row ends at 7318, just above the panel's buttons at 7500, so a larger pitch or another
  // row would run into them.
  const auto nameTop = [&](int i) { return name.top() - 200 + i * step; };

  each([&](int i, std::size_t k) {
    QLabel* label = ensureLabel(screen.Frame3->Label11, k);
    PlaceAt(label, name, nameTop(i));
    label->setVisible(true);
    label->setText(rows[k].name);
    const QRect& number = screen.Frame3->NumberTemplate;
    // Names are right-aligned, so a long one grows leftwards into the number column. Its room runs
    // from the number's right edge, 120 + 375 = 495, to the name's right edge, -600 + 2775 = 2175,
    // less this gap: 1635 twips.
    constexpr int kGap = 45;
    FitFontToRoom(label, screen.Frame3->Label11[0]->font(),
                  name.x() + name.width() - (number.x() + number.width()) - kGap);
  });

  IgnoreErrors([&] { screen.Frame3->DescriptionTemplate.setHeight(285); });
  each([&](int i, std::size_t k) {
    QLabel* label = ensureLabel(screen.Frame3->Label12, k);
    // The 30 twips added here and for the numbers, and the 30 taken off for the boxes, repeat how
    // the template tops differ: 480 and 420 against 450 for the names.
    PlaceAt(label, screen.Frame3->DescriptionTemplate, nameTop(i) + 30);
    label->setVisible(true);
    label->setText(rows[k].description);
    // Leaves 6255 - 60 = 6195 twips for the description. The text has to be set before the
    // fitting, which measures what the label holds.
    constexpr int kInnerMargin = 60;
    FitFontToRoom(label, screen.Frame3->Label12[0]->font(),
                  screen.Frame3->DescriptionTemplate.width() - kInnerMargin);
  });

  IgnoreErrors([&] { screen.Frame3->NumberTemplate.setHeight(285); });
  each([&](int i, std::size_t k) {
    QLabel* label = ensureLabel(screen.Frame3->Label13, k);
    PlaceAt(label, screen.Frame3->NumberTemplate, nameTop(i) + 30);
    label->setVisible(true);
    label->setText(TwoDigits(i));
  });

  IgnoreErrors([&] { screen.Frame3->BoxTemplate.setHeight(285); });
  each([&](int i, std::size_t k) {
    // The key handler is attached when the box is made, so a re-run reuses the box together with
    // its handler.
    if (!screen.Frame3->Text1[k]) {
      screen.Frame3->Text1[k] = CloneBox(screen.Frame3->Text1[0]);
      screen.Frame3->AdoptValueBox(screen.Frame3->Text1[k], i);
    }
    PlaceAt(screen.Frame3->Text1[k], screen.Frame3->BoxTemplate, nameTop(i) - 30);
    screen.Frame3->Text1[k]->setVisible(true);
  });

  // Row 8 is a note: only its number and description show.
  IgnoreErrors([&] { RowElement(screen.Frame3->Label11, setting::kNote)->setVisible(false); });
  // The hidden box of row 8 still exists and still counts: loading and saving go through it like
  // the others, which keeps line numbers and row numbers in step.
  IgnoreErrors([&] { RowElement(screen.Frame3->Text1, setting::kNote)->setVisible(false); });

  // A re-run therefore drops what the user typed but did not save; the boxes stay empty until
  // defaults or the file fill them.
  each([&](int i, std::size_t) { RowElement(screen.Frame3->Text1, i)->clear(); });

  const std::pair<int, QColor> colours[] = {
      {setting::kWorkStart, kWorkHoursBand}, {setting::kWorkEnd, kWorkHoursBand},
      {setting::kLunchStart, kLunchBand},    {setting::kLunchEnd, kLunchBand},
      {setting::kCoreStart, kCoreTimeBand},  {setting::kCoreEnd, kCoreTimeBand},
  };
  for (const auto& band : colours) {
    IgnoreErrors([&] { SetBackColor(RowElement(screen.Frame3->Text1, band.first), band.second); });
  }

  IgnoreErrors([&] { SetupDisplayItemGrid(state, screen); });
}

void Show各種設定(SharedState& state, Form4& screen, SettingDefaults which) {
  WithLocation(state, kShow各種設定Location, [&] {
    for (int i = 1; i <= kSettingRowCount; ++i) {
      RowElement(screen.Frame3->Text1, i)->setText(SettingDefault(i, which));
    }
  });
}

// The result and `refused` together tell three endings apart: true for a written file, false with
// `refused` set for a value the file cannot hold, and false without it for a failure on the way.
bool Save各種設定(SharedState& state, Form4& screen, bool* refused) {
  bool written = false;
  if (refused) *refused = false;
  WithLocation(state, kSave各種設定Location, [&] {
    CsvWriter writer;
    for (int i = 1; i <= kSettingRowCount; ++i) {
      // The description is taken from the label on the screen. It only makes the file readable,
      // since Load各種設定 uses the second field alone.
      const QString description = RowElement(screen.Frame3->Label12, i)->text();
      const QString value = RowElement(screen.Frame3->Text1, i)->text();
      if (const auto problem = CsvTextProblem(value)) {
        Refuse(state, i, *problem);
        if (refused) *refused = true;
        // Leaves only the lambda, with `written` still false. The file is not touched before the
        // loop has passed every row, so a refusal leaves the old settings whole.
        return;
      }
      writer.AddLine({CsvField::Quoted(description), CsvField::Quoted(value)});
    }
    MakeFolders(state.DataCabinet());
    writer.WriteTo(SettingsFilePath(state));
    // Reached only when the folder and file steps have not thrown.
    written = true;
  });
  return written;
}

void Load各種設定(SharedState& state, Form4& screen) {
  std::array<bool, kSettingRowCount + 1> read{};
  WithLocation(state, kLoad各種設定Location, [&] {
    const QString path = SettingsFilePath(state);
    if (!QFileInfo::exists(path)) {
      サンプルデータ生成(state, screen.Label1);
      Show各種設定(state, screen, SettingDefaults::kFirstStart);
      Save各種設定(state, screen);
      LoadKeywordTables(state);
      state.ops.LoadEntryList();
    }

    const std::vector<CsvLine> lines = ReadCsvFile(path, 2);
    QStringList damage;
    for (int i = 1; i <= kSettingRowCount; ++i) {
      if (std::size_t(i) > lines.size()) {
        damage << QStringLiteral("%1 行目以降がありません").arg(i);
        break;
      }
      const CsvLine& line = lines[std::size_t(i - 1)];
      if (!line.ok()) {
        damage << QStringLiteral("%1 行目が読めません").arg(i);
        continue;
      }
      RowElement(screen.Frame3->Text1, i)->setText(line.fields[1]);
      read[std::size_t(i)] = true;
    }
    if (!damage.isEmpty()) {
      throw RunTimeError(
          kDamagedFileError,
          QStringLiteral("各種設定.csv が壊れています（%1）。").arg(damage.join(u'、')));
    }
  });

  // Never left armed, whatever the file held or however the reading ended.
  IgnoreErrors([&] {
    RowElement(screen.Frame3->Text1, setting::kDeleteAllSwitch)->setText(QStringLiteral("0"));
  });
  IgnoreErrors([&] { screen.Command15[7]->setEnabled(false); });

  // A copy follows its box only when this reading filled the box.
  const auto copy = [&](int row, QString& target) {
    if (read[std::size_t(row)])
      IgnoreErrors([&] { target = RowElement(screen.Frame3->Text1, row)->text(); });
  };
  copy(setting::kDailyWorkingHours, state.DailyWorkingHours);
  copy(setting::kDisplaySetChoice, state.DisplaySetChoice);
  copy(setting::kStartTimeMode, state.StartTimeMode);
}
