#include "core/mouse_help.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QWidget>

#include "core/guard.h"
#include "core/messages.h"
#include "core/shared_state.h"
#include "platform/units.h"

namespace {

void SetLine(SharedState& state, const QString& text) {
  MouseHelpState& help = state.mouseHelp;
  if (help.flashing) {
    // The notice keeps the line for its 0.2 s; the newest explanation comes back after it.
    help.textUnderFlash = text;
    return;
  }
  if (help.helpLine) help.helpLine->setText(text);
}

void SetLineColour(SharedState& state, int paletteNumber) {
  QLabel* line = state.mouseHelp.helpLine;
  if (!line) return;
  QPalette palette = line->palette();
  palette.setColor(QPalette::WindowText, PaletteColor(paletteNumber));
  line->setPalette(palette);
}

void FlashNoSoundFile(SharedState& state) {
  MouseHelpState& help = state.mouseHelp;
  // A mouse move during the notice lands here again: it must not start a wait of its own, or
  // waits would nest for as long as the mouse keeps moving.
  if (help.flashing) return;
  help.textUnderFlash = help.helpLine ? help.helpLine->text() : QString();
  if (help.helpLine) help.helpLine->setText(QStringLiteral("No SoundFile"));
  SetLineColour(state, kPaletteLightRed);
  help.flashing = true;
  WaitSeconds(state, 0.2);
  help.flashing = false;
  SetLineColour(state, kPaletteBlack);
  if (help.helpLine) help.helpLine->setText(help.textUnderFlash);
}

}  // namespace

void PlayVoice(SharedState& state, const QString& path) {
  state.mouseHelp.LastVoiceFile = path;
  state.Sound().Play(path);
}

void CloseVoice(SharedState& state, const QString& path) {
  if (path.isEmpty()) return;
  state.Sound().Close(path);
}

void ShowMouseHelp(SharedState& state, const QString& text) {
  MouseHelpState& help = state.mouseHelp;
  if (!text.contains(QLatin1String(".wav"))) {
    SetLine(state, text);
    return;
  }
  const QString name = text.right(7);
  const QString explanation = text.left(qMax(0, text.size() - 8));
  SetLine(state, explanation);
  if (!help.speechOn) return;

  help.CurrentVoiceFile = state.ProgramFolder() + QStringLiteral("VoiceHelp/") + name;
  if (help.CurrentVoiceFile == help.LastVoiceFile) return;
  if (name == QLatin1String("S00.wav")) {
    CloseVoice(state, help.LastVoiceFile);
    return;
  }
  if (QFileInfo(help.CurrentVoiceFile).isFile()) {
    if (!explanation.isEmpty()) CloseVoice(state, help.LastVoiceFile);
    PlayVoice(state, help.CurrentVoiceFile);
    return;
  }
  FlashNoSoundFile(state);
}

ControlHelp::ControlHelp(SharedState& state, QObject* parent) : QObject(parent), state_(state) {}

void ControlHelp::Add(QWidget* control, const QString& text) {
  Add(control, [text] { return text; });
}

void ControlHelp::Add(QWidget* control, std::function<QString()> text) {
  Remember(control, std::move(text));
  control->setMouseTracking(true);
  control->setAttribute(Qt::WA_NoMousePropagation);
  // Installing again only moves the filter to the front: each move is still shown once.
  control->installEventFilter(this);
}

void ControlHelp::AddText(const QObject* control, const QString& text) {
  Remember(control, [text] { return text; });
}

void ControlHelp::Remember(const QObject* control, std::function<QString()> text) {
  // A control that goes leaves no entry that a later object at its address would inherit.
  if (!texts_.contains(control)) {
    connect(control, &QObject::destroyed, this, [this, control] { texts_.remove(control); });
  }
  texts_.insert(control, std::move(text));
}

QString ControlHelp::TextOf(const QObject* control) const {
  const auto it = texts_.find(control);
  return it == texts_.end() ? QString() : it.value()();
}

bool ControlHelp::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove && texts_.contains(watched)) {
    HandleEvent(state_, [&] { ShowMouseHelp(state_, TextOf(watched)); });
  }
  return QObject::eventFilter(watched, event);
}
