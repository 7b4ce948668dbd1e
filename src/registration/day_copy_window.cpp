/*
 * Runs a small tool window that copies the entries of the shown day to another day. The target
 * date is kept as the text of Label2: Open fills it, ▲ and ▼ step it, and CopyTargetTest parses it
 * after each change to set its colour, the notice and the start button. Copy tests it again, asks
 * for confirmation, calls CopyDayEntries and then renews the counter, the shown entry and the
 * entry list. The source day comes from the registration screen's date label, not from the line
 * shown in this window.
 */
#include "registration/day_copy_window.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <optional>

#include "core/date_time.h"
#include "core/guard.h"
#include "core/messages.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "registration/day_copy.h"
#include "registration/entry_save.h"
#include "registration/registration_screen.h"
#include "registration/show_entry.h"

namespace {

// Both sizes are in twips, like the places of the controls, and become pixels in setFixedSize.
constexpr int kWidth = 5640;
constexpr int kHeight = 1725;
const QColor kStepButton{192, 255, 255};
const QColor kBackButton{192, 192, 255};
const QColor kStartButton{255, 192, 128};
const QDate kFirstTarget{2020, 1, 1};
const QDate kLastTarget{2035, 12, 31};
const QString kStopLine = QStringLiteral("処理を中止します。");
const QString kTakenNotice = QStringLiteral("登録されている日付には転送できません。");
const QString kOutsideNotice = QStringLiteral("2020/01/01～2035/12/31 の範囲外です。");

// Both end dates count as inside.
bool IsCopyDate(const QDate& date) {
  return date >= kFirstTarget && date <= kLastTarget;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height) {
  auto* label = new QLabel(text, parent);
  twips::Place(label, left, top, width, height);
  return label;
}

}  // namespace

// CustomizeWindowHint drops the default title-bar parts and WindowTitleHint brings back the title
// alone, so no close button is asked for; Command2 hides the window.
Form81::Form81(SharedState& state, Form1& registration, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      state_(state),
      registration_(registration) {
  setWindowTitle(QStringLiteral("データコピー"));
  SetBackColor(this, kScreenBackground);
  setFixedSize(twips::ToPixels(kWidth), twips::ToPixels(kHeight));

  Label1 = MakeLabel(this, QString(), 120, 120, 4080, 300);
  Label2 = MakeLabel(this, QString(), 120, 525, 1575, 375);
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setFrameShape(QFrame::Panel);
  Label2->setFrameShadow(QFrame::Sunken);
  SetBackColor(Label2, Qt::white);
  SetFontSize(Label2, 12, true);
  // Wide enough for its closing "。": the buttons at its right stand above and below it.
  Label3 = MakeLabel(this, QStringLiteral("に変更して新規登録します。"), 2220, 570, 2700, 300);
  Label4 = MakeLabel(this, kTakenNotice, 120, 1140, 3960, 300);
  SetForeColor(Label4, QColor(192, 0, 0));

  Command16[1] = MakeButton(this, QStringLiteral("▲"), kStepButton);
  twips::Place(Command16[1], 1740, 480, 375, 240);
  Command16[2] = MakeButton(this, QStringLiteral("▼"), kStepButton);
  twips::Place(Command16[2], 1740, 720, 375, 240);
  Command2 = MakeButton(this, QStringLiteral("戻る"), kBackButton);
  twips::Place(Command2, 4320, 120, 1155, 375);
  Command1 = MakeButton(this, QStringLiteral("転送開始"), kStartButton);
  twips::Place(Command1, 4320, 1035, 1155, 495);

  for (int i = 1; i <= 2; ++i) {
    // The index is captured by value because the loop variable is gone by the time of a click; the
    // inner lambda can refer to it, as it runs within the outer one.
    connect(Command16[std::size_t(i)], &QPushButton::clicked, this,
            [this, i] { HandleEvent(state_, [&] { Command16_Click(i); }); });
  }
  connect(Command2, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command2_Click(); }); });
  connect(Command1, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command1_Click(); }); });
}

void Form81::SetSource(const QString& sourceLine) {
  Label1->setText(sourceLine);
}

void Form81::Open(const QString& sourceLine, const QString& targetDate) {
  SetSource(sourceLine);
  Label2->setText(targetDate);
  // Tested before show, so that the window appears with the right colour, notice and button state.
  CopyTargetTest();
  // Placed relative to the owner at the first opening only; later openings leave the window where
  // the user moved it.
  if (!placed_ && parentWidget()) {
    move(parentWidget()->geometry().topLeft() + twips::ToPixels(QPoint(7740, 2600)));
    placed_ = true;
  }
  show();
  raise();
}

bool Form81::CopyTargetTest() {
  // Starts from the usable state and falls back to grey and disabled at the end, so a target that
  // has become free recovers without further code.
  SetForeColor(Label2, PaletteColor(kPaletteBlack));
  Command1->setEnabled(true);
  const std::optional<QDate> date = ReadDateText(Label2->text().trimmed());
  // A date past the copy's range is told as such, not as a registered one: the opening proposes
  // the day after the newest entry, which may lie there.
  Label4->setText(date && !IsCopyDate(*date) ? kOutsideNotice : kTakenNotice);
  // Unreadable text fails here too. The notice stays visible for a free target as well; the colour
  // and the button carry the result.
  if (date && IsFreeCopyTarget(state_, DayNumberOf(*date))) return true;
  SetForeColor(Label2, kTakenTargetGrey);
  Command1->setEnabled(false);
  return false;
}

void Form81::Command16_Click(int index) {
  if (index != 1 && index != 2) return;
  if (const std::optional<QDate> date = ReadDateText(Label2->text().trimmed())) {
    const QDate next = date->addDays(index == 1 ? 1 : -1);
    // At an edge the step is dropped: 2035/12/31 with ▲ would give 2036/01/01, which is outside
    // while the present date is inside, so the text stays.
    if (IsCopyDate(next)) {
      Label2->setText(DateText(next));
    } else if (!IsCopyDate(*date)) {
      // From outside the range either step brings the nearest date inside, so that a proposal
      // past 2035/12/31 never leaves the window without a target.
      Label2->setText(DateText(std::clamp(*date, kFirstTarget, kLastTarget)));
    }
  }
  CopyTargetTest();
}

void Form81::Command2_Click() {
  hide();
}

void Form81::Command1_Click() {
  WithLocation(state_, kDayCopyLocation, [&] { Copy(); });
}

void Form81::Copy() {
  // Source and target are copied as text up front, so the dates named in the question are the ones
  // used for the copy, whatever the labels show by then.
  QString source = registration_.Label8[1]->text();
  QString target = Label2->text();

  // The target is tested again: entries may have been saved on it since the window opened.
  if (!CopyTargetTest()) {
    const std::optional<QDate> date = ReadDateText(target.trimmed());
    const int day = date ? DayNumberOf(*date) : -1;
    // Chooses the message: a day within the range failed because entries hold it, any other result
    // gets the text about the permitted dates.
    if (day >= kFirstDay && day <= kLastDay) {
      SetMsgLines(state_, {target + QStringLiteral(" には登録されているデータがあります。"),
                           QStringLiteral("登録されている日付には転送できません。"), kStopLine});
    } else {
      SetMsgLines(state_, {target + QStringLiteral(" には転送できません。"),
                           QStringLiteral("転送先は 2020/01/01 から 2035/12/31 までの日付です。"),
                           kStopLine});
    }
    ShowMsgLines(state_, MsgIcon::Exclamation, MsgButtons::Ok);
    return;
  }

  SetMsgLines(
      state_,
      {QStringLiteral("現在表示されている　") + source + QStringLiteral(" の全データを"),
       target + QStringLiteral(" の日付で新規登録します。"), QStringLiteral("実行しますか?")});
  state_.MsgAnswer = ShowMsgLines(state_, MsgIcon::Question, MsgButtons::YesNo);
  // Nothing has been written up to here, so any answer but Yes leaves the file as it was.
  if (state_.MsgAnswer != MsgResult::Yes) return;

  const std::optional<int> sourceDay = DateToDayNumber(state_, source);
  if (!sourceDay) return;
  const std::optional<int> targetDay = DateToDayNumber(state_, target);
  if (!targetDay) return;

  // A failure while records are being written comes back in the outcome. A source day with too
  // many entries throws instead, before the first write, and leaves this method through
  // WithLocation in Command1_Click.
  const DayCopyOutcome outcome = CopyDayEntries(state_, *sourceDay, *targetDay);
  // The refusal comes before any write, so the screen and the entry list need no renewal.
  if (outcome.status == DayCopyOutcome::Status::kOverRecordLimit) {
    SetMsgLines(state_, {QStringLiteral("%1 件を転送すると登録件数が上限の %2 件を超えるため")
                             .arg(outcome.found)
                             .arg(kMaxEntryRecord),
                         QStringLiteral("転送出来ません。"), kStopLine});
    ShowMsgLines(state_, MsgIcon::Stop, MsgButtons::Ok);
    return;
  }

  // The copies in the file are entries, also those of a copy that stopped part-way: the screen,
  // the entry list and the next target see them.
  state_.CurrentEntryNo = state_.MainCount;
  // Copies are appended, so the entry at MainCount is the last one copied: 5 copies after 120
  // records move the counter and the screen to entry 125.
  state_.ops.SetEntryCounter(EntryCounterText(state_.CurrentEntryNo, state_.MainCount));
  ShowEntryRecord(state_, registration_);
  state_.ops.LoadEntryList();

  // Reported after the screen was renewed, so the user reads the message with the written copies
  // already listed.
  if (outcome.failure) {
    ShowErrorReport(state_, kDayCopyLocation, *outcome.failure);
    SetMsgLines(state_, {QStringLiteral("%1 件のうち %2 件を転送した所で中止しました。")
                             .arg(outcome.found)
                             .arg(outcome.copied),
                         QStringLiteral("転送したデータは登録されています。")});
    ShowMsgLines(state_, MsgIcon::Exclamation, MsgButtons::Ok);
    // The copies that were written may now hold the target day, so the test decides anew whether
    // the start button stays enabled.
    CopyTargetTest();
    return;
  }

  // No new target test is needed on this path, because Open runs it before the window is shown
  // again.
  hide();
  SetMsgLines(state_, {QStringLiteral("データの転送が完了しました。")});
  state_.MsgAnswer = ShowMsgLines(state_, MsgIcon::Question, MsgButtons::Ok);
}

void InstallDayCopyOperations(SharedState& state, Form81& window) {
  // The callbacks stored in `state` may outlive the window. QPointer turns null when the window is
  // destroyed, and a call then does nothing.
  QPointer<Form81> w(&window);
  state.ops.OpenDayCopy = [w](const QString& sourceLine, const QString& targetDate) {
    if (w) w->Open(sourceLine, targetDate);
  };
  state.ops.SetDayCopySource = [w](const QString& sourceLine) {
    if (w) w->SetSource(sourceLine);
  };
}
