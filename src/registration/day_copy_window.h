#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <array>

class Form1;
class QLabel;
class QPushButton;
class SharedState;

inline const QColor kTakenTargetGrey{128, 128, 128};
inline const QString kDayCopyLocation = QStringLiteral(" データ転送 :  8081");

// The day-copy window: copies every entry of the day shown on the registration screen to a free
// day, as new entries. A tool window owned by the main window: made once, only ever hidden; it
// does not block the registration screen, so the copy reads its source when it starts.
class Form81 : public QWidget {
  Q_OBJECT

 public:
  Form81(SharedState& state, Form1& registration, QWidget* owner);

  QLabel* Label1 = nullptr;  // the source: "表示されている　<day> のデータを"
  QLabel* Label2 = nullptr;  // the target day, "yyyy/mm/dd"
  QLabel* Label3 = nullptr;  // "に変更して新規登録します。"
  QLabel* Label4 = nullptr;  // "登録されている日付には転送できません。", or that the target lies
                             // outside 2020/01/01..2035/12/31
  std::array<QPushButton*, 3> Command16{};  // 1 ▲ the next day, 2 ▼ the day before
  QPushButton* Command2 = nullptr;          // 戻る
  QPushButton* Command1 = nullptr;          // 転送開始

  // The opening from the registration screen: source line and target day, the target tested,
  // the window shown.
  void Open(const QString& sourceLine, const QString& targetDate);
  void SetSource(const QString& sourceLine);

  // Black and 転送開始 enabled when the target day is free; grey and disabled when it holds an
  // entry or lies outside the days the day-slot table holds. Label4 tells a target outside
  // 2020/01/01..2035/12/31 as such. Answers whether it is free.
  bool CopyTargetTest();

  // Handlers.
  void Command16_Click(int index);
  void Command1_Click();
  void Command2_Click();

 private:
  void Copy();

  SharedState& state_;
  Form1& registration_;
  bool placed_ = false;
};

// Makes the day-copy window the one the registration screen opens and keeps its source line.
void InstallDayCopyOperations(SharedState& state, Form81& window);
