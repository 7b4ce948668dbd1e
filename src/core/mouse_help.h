#pragma once

#include <QString>

class QLabel;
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
