#pragma once

#include <QImage>
#include <QString>

// The three pictures of a toolbar button.
enum class ButtonPicture { Normal, UnderMouse, Selected };

// The toolbar buttons: 1 registration, 2 search, 3 report, 4 settings, 5 about, 6 exit.
inline constexpr int kToolbarButtonCount = 6;

// The program's pictures, drawn on first use and kept for the rest of the run. Each comes at the
// size of the control that shows it (given in twips) and at the screen's pixel ratio.

// `button` 1..6; any other number gives an empty picture.
const QImage& ToolbarPicture(int button, ButtonPicture kind);
// The caption that button 1..6 shows in its pictures; it is also the button's accessible name.
QString ToolbarCaption(int button);
const QImage& LogoPicture();
// The program's icon in the title bar and the task bar, 64 x 64 pixels.
const QImage& WindowIconPicture();
const QImage& HelpBarPicture();
// The speech switch: 1 speech off, 2 speech on.
const QImage& SpeechIconPicture(int index);
const QImage& AboutPicture();
const QImage& AboutBadgePicture();
const QImage& ManualButtonPicture();
const QImage& CloseButtonPicture();
// The captions the about window's two buttons show in their pictures.
inline const QString kManualButtonCaption = QStringLiteral("取扱説明書");
inline const QString kCloseButtonCaption = QStringLiteral("閉じる");

// Sizes in twips of the controls that show the pictures.
inline constexpr int kToolbarWideWidth = 2205;    // buttons 1..4
inline constexpr int kToolbarNarrowWidth = 1680;  // buttons 5 and 6
inline constexpr int kToolbarHeight = 705;
inline constexpr int kLogoWidth = 3645;
inline constexpr int kLogoHeight = 1515;
inline constexpr int kHelpBarWidth = 14940;
inline constexpr int kHelpBarHeight = 615;
inline constexpr int kSpeechIconSize = 480;
