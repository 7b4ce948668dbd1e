#include "settings/setting_values_panel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/date_time.h"
#include "core/guard.h"
#include "core/messages.h"
#include "core/setting_rows.h"
#include "core/shared_state.h"
#include "platform/runtime_error.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "settings/setting_checks.h"
#include "settings/setting_values.h"
#include "settings/settings_screen.h"

namespace {

// One event filter serves all the boxes; this property tells it which row a key press belongs to.
const char* const kBoxIndexProperty = "settingRow";

// Reported for a box 13..17 that holds no number; the save stops there.
const QString kSaveLocation = QStringLiteral(" Command25_Click :  7102");

}  // namespace

// The panel is made while the screen is still being constructed, so the constructor uses the
// screen only as parent and as a stored reference. State and screen must both outlive the panel.
SettingValuesPanel::SettingValuesPanel(SharedState& state, Form4& screen)
    : QFrame(&screen), state_(state), screen_(screen) {
  setFrameShape(QFrame::StyledPanel);
  SetBackColor(this, kSettingsPanelBackground);
  twips::Place(this, 2400, 240, 10200, 8280);
  hide();

  Label5_1 = new QLabel(QStringLiteral("各種設定値一覧"), this);
  SetFontSize(Label5_1, 12);
  twips::Place(Label5_1, 240, 60, 3600, 360);

  // Row templates: the rows copy their look from these and the templates stay hidden.
  Label11[0] = new QLabel(this);
  Label11[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SetFontSize(Label11[0], 9.75);
  Label12[0] = new QLabel(this);
  Label12[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  SetFontSize(Label12[0], 9);
  Label13[0] = new QLabel(QStringLiteral("No"), this);
  Label13[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SetFontSize(Label13[0], 9);
  Text1[0] = new QLineEdit(this);
  Text1[0]->setAlignment(Qt::AlignCenter);
  SetFontSize(Text1[0], 9.75);
  // Pairs each template with its place in twips, which the rows are later computed from.
  const std::pair<QWidget*, const QRect*> templates[] = {
      {Label11[0], &NameTemplate},
      {Label12[0], &DescriptionTemplate},
      {Label13[0], &NumberTemplate},
      {Text1[0], &BoxTemplate},
  };
  for (const auto& [widget, place] : templates) {
    twips::Place(widget, place->left(), place->top(), place->width(), place->height());
    widget->hide();
  }

  Command11 = MakeButton(this, QStringLiteral("設定値をデフォルトに戻す"), QColor(128, 255, 255));
  twips::Place(Command11, 3660, 7500, 2880, 500);
  Command25 = MakeButton(this, QStringLiteral("保存"), QColor(255, 192, 128));
  twips::Place(Command25, 6720, 7500, 1400, 500);
  Command13 = MakeButton(this, QStringLiteral("戻る"), QColor(192, 192, 255));
  twips::Place(Command13, 8300, 7500, 1400, 500);

  connect(Command25, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command25_Click(); }); });
  connect(Command11, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command11_Click(); }); });
  connect(Command13, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command13_Click(); }); });
}

void SettingValuesPanel::AdoptValueBox(QLineEdit* box, int index) {
  box->setProperty(kBoxIndexProperty, index);
  box->installEventFilter(this);
  // A value typed with the input method on stands as if typed without it once its edit ends.
  connect(box, &QLineEdit::editingFinished, this, [box] { FoldTypedNumberIn(*box); });
}

bool SettingValuesPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const QVariant index = watched->property(kBoxIndexProperty);
    // An object that was never given the property returns an invalid value and is passed over.
    if (index.isValid()) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      HandleEvent(state_, [&] { Text1_KeyDown(index.toInt(), key); });
    }
  }
  // The key is not swallowed: after the handler has run, the box still receives it and changes its
  // text.
  return QFrame::eventFilter(watched, event);
}

void SettingValuesPanel::Text1_KeyDown(int index, int /*key*/) {
  if (index != setting::kDeleteAllSwitch || !Text1[setting::kDeleteAllSwitch]) return;
  QPushButton* deleteAll = screen_.Command15[7];
  if (FoldTypedNumber(Text1[setting::kDeleteAllSwitch]->text()) == QLatin1String("1")) {
    const QColor before = BackColorOf(deleteAll);
    SetBackColor(deleteAll, PaletteColor(kPaletteYellow));
    deleteAll->setEnabled(true);
    WaitSeconds(state_, 0.5);
    SetBackColor(deleteAll, before);
  } else {
    deleteAll->setEnabled(false);
  }
}

// A click while another exclusive action runs is dropped without a message.
void SettingValuesPanel::Command25_Click() {
  screen_.RunExclusive([&] { SaveChecked(); });
}

void SettingValuesPanel::SaveChecked() {
  SetMsgLines(state_, {QStringLiteral("表示されている設定値を保存します。"),
                       QStringLiteral("実行しますか?")});
  if (ShowMsgLines(state_, MsgIcon::Question, MsgButtons::YesNo) == MsgResult::No) return;

  std::array<QString, kSettingRowCount + 1> values;
  for (int i = 1; i <= kSettingRowCount; ++i) {
    if (!Text1[std::size_t(i)]) ThrowSubscriptError("setting row", i);
    SetForeColor(Text1[std::size_t(i)], PaletteColor(kPaletteBlack));
    // What is checked, and saved, is what the value reads as.
    FoldTypedNumberIn(*Text1[std::size_t(i)]);
    values[std::size_t(i)] = Text1[std::size_t(i)]->text();
  }

  const SettingValuesCheck check = CheckSettingValues(values);
  for (int i = 1; i <= kSettingRowCount; ++i) {
    if (check.converted[std::size_t(i)])
      Text1[std::size_t(i)]->setText(*check.converted[std::size_t(i)]);
  }
  for (int row : check.red) SetForeColor(Text1[std::size_t(row)], PaletteColor(kPaletteLightRed));

  using Outcome = SettingValuesCheck::Outcome;
  const auto refuse = [&](const QString& text) { ShowText(state_, text); };
  switch (check.outcome) {
    case Outcome::kNotANumber:
      ShowErrorReport(state_, kSaveLocation,
                      RunTimeError(errnum::kTypeMismatch,
                                   QStringLiteral("設定値 %1 「%2」")
                                       .arg(check.notANumberRow)
                                       .arg(Text1[std::size_t(check.notANumberRow)]->text())));
      return;
    case Outcome::kBadTime:
      SetMsgLines(state_, {QStringLiteral(" 時間は　HH:MMの形式で入力をお願いします。"),
                           QStringLiteral("赤字のデータは修正してください。"),
                           QStringLiteral("時間の範囲は　00:01～24:00 です。")});
      ShowMsgLines(state_, MsgIcon::Stop, MsgButtons::Ok);
      return;
    case Outcome::kPopupTooSmall:
      refuse(QStringLiteral("1分以下のポップアップは設定出来ません。"));
      return;
    case Outcome::kBadClosingDay:
      refuse(QStringLiteral("1 ～28以下の締日は設定出来ません。"));
      return;
    case Outcome::kBadDisplaySet:
      refuse(QStringLiteral("1 ～5以外の値は設定出来ません。"));
      return;
    case Outcome::kBadStartTimeMode:
      refuse(QStringLiteral("1,2以外の値は設定出来ません。"));
      return;
    case Outcome::kSave:
      break;
  }

  bool refused = false;
  Save各種設定(state_, screen_, &refused);
  // A value the file cannot hold stays in its box for the user to mend; after a written file, or
  // one that failed to be written, start-up reads back what the file holds.
  if (refused) return;
  screen_.RunStartup();
}

void SettingValuesPanel::Command11_Click() {
  SetMsgLines(state_, {QStringLiteral("全データを右の[ ] で囲まれた設定値に変更します。"),
                       QStringLiteral("実行しますか?")});
  if (ShowMsgLines(state_, MsgIcon::Question, MsgButtons::YesNo) == MsgResult::No) return;
  Show各種設定(state_, screen_, SettingDefaults::kBracketed);
  // Nothing has been written: the defaults stand in the boxes until 保存 writes them.
  SetMsgLines(state_, {QStringLiteral("設定値をデフォルトに戻しました。"),
                       QStringLiteral("変更確認後　「保存」をクリックしてください。")});
  ShowMsgLines(state_, MsgIcon::Question, MsgButtons::Ok);
}

void SettingValuesPanel::Command13_Click() {
  hide();
}
