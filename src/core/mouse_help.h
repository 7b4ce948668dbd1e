#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QLabel;
class QWidget;
class SharedState;

// The help line under the toolbar and its speech.
struct MouseHelpState {
  QLabel* helpLine = nullptr;  // the main window's help line; null until the window exists
  bool speechOn = false;       // off at every start
  QString CurrentVoiceFile;
  QString LastVoiceFile;
  bool flashing = false;  // the "No SoundFile" notice is on the line
  QString textUnderFlash;
};

// Shows a help text ("explanation/Wnn.wav") on the help line and, with speech on, speaks it from
// VoiceHelp. "/S00.wav" marks a window's background; an empty text clears the line.
void ShowMouseHelp(SharedState& state, const QString& text);

// Plays a sound file without waiting and remembers it as the last voice.
void PlayVoice(SharedState& state, const QString& path);
// Stops a sound started by PlayVoice; stopping one that is not playing does nothing.
void CloseVoice(SharedState& state, const QString& path);

// The help texts of a window's controls: a mouse move over a control added here shows its text
// on the help line. Moves over such a control no longer reach the window behind it, whose own
// moves clear the line.
class ControlHelp : public QObject {
 public:
  explicit ControlHelp(SharedState& state, QObject* parent = nullptr);

  // Adds `control` with its text, or gives it a new one.
  void Add(QWidget* control, const QString& text);
  // A text that follows the control's state (a button whose caption changes): asked at each move.
  void Add(QWidget* control, std::function<QString()> text);
  // Only the text, for a control that reports its own mouse moves (a grid): its owner shows it.
  void AddText(const QObject* control, const QString& text);

  bool Has(const QObject* control) const { return texts_.contains(control); }
  // The text a move over `control` shows now; empty for a control without help.
  QString TextOf(const QObject* control) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Remember(const QObject* control, std::function<QString()> text);

  SharedState& state_;
  QHash<const QObject*, std::function<QString()>> texts_;
};
