#pragma once

#include <QFrame>
#include <QString>
#include <array>

class FlexGrid;
class Form1;
class QLineEdit;
class QPushButton;
class SharedState;

// Texts of the picker boxes and lists: "09時", "15分", "02時間後".
QString HourBoxText(int hour);
QString MinuteBoxText(int minute);
QString ElapsedBoxText(int hours);

// A picked time for a header label: "hh:mm" within the day, "24:00" for the end of the day;
// later ends are no time of day and are written as MinutesToHourText gives them ("24:15"),
// for the entry check to refuse.
QString PickedTimeText(int minutes);

// End-picker modes in `Form1.Label11`: which hour column of the end list was pressed last, and
// so how a minute pressed next reads the end-hour box: as hours after the start or as the hour
// of the end.
inline const QString kElapsedMode = QStringLiteral("0");
inline const QString kEndHourMode = QStringLiteral("1");

inline const QString kSetTimeListLocation = QStringLiteral("SetTimeList :  2959");

// The registration screen's time-picker panel `Frame6`: the start list (hours 01時..23時 and
// their minutes) and the end list (hours after the start, end hours and minutes) from which the
// start and end of an entry are picked in quarter hours, with four boxes showing the picks.
class TimePickerPanel : public QFrame {
  Q_OBJECT

 public:
  TimePickerPanel(SharedState& state, Form1& form);

  std::array<QLineEdit*, 3> Text4{};       // 1 start hour, 2 start minute
  std::array<QLineEdit*, 3> Text5{};       // 1 end hour (or hours after the start), 2 end minute
  QPushButton* Command21 = nullptr;        // 戻る
  std::array<FlexGrid*, 3> VSFlexGrid6{};  // 1 start list, 2 end list

  // Builds both lists afresh and empties the four boxes (start-up).
  void InitTimePickers();
  // Scrolls the start list to the start label's hour and, when the end label holds a text,
  // rebuilds the end list for the start-hour box.
  void SetTimeList();
  // The end list for start hour `startHour`: hours after the start and end hours up to 24時,
  // the minutes in rows 2 to 5.
  void RebuildEndList(int startHour);
  // Scrolls the start list so that hour `hour` stands at the top, its minutes beside it.
  void ScrollStartList(int hour);

  // ---- handlers ----
  void PickStartTime();
  void PickEndTime();
  // The minute column of list `index` follows its top row.
  void TimePickerAfterScroll(int index);
  void Command21_Click();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // The four boxes in order: start hour, start minute, end hour, end minute.
  std::array<QLineEdit*, 4> Boxes() const;
  // A box the user typed into is taken only as an hour of the day or a quarter-hour minute, and
  // written in its box format; anything else is refused with a message and the box gets back the
  // text it had before the typing.
  void TakeTypedBoxes();
  // The start boxes as minutes since midnight.
  int StartFromBoxes() const;
  // The three header labels from a start and an end.
  void ShowTimes(int start, int end);
  // True when the end-hour box, read as the end-picker mode says, puts the end at the hour 24.
  bool EndReachesMidnight() const;
  // At the hour 24 the end list's minute column offers only 00分.
  void DropMinutesPastMidnight();

  SharedState& state_;
  Form1& form_;
  // What each box held before the user typed into it, in the order of Boxes().
  std::array<QString, 4> keptBoxTexts_;
};

// Start-up's step: builds the two picker lists, the end list from the start that start-up preset.
void InitTimePickers(SharedState& state, Form1& form);
