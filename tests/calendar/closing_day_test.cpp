#include "calendar/closing_day.h"

#include <gtest/gtest.h>

#include <QDate>
#include <ostream>

#include "core/setting_rows.h"
#include "core/shared_state.h"
#include "support/qstring_print.h"
#include "support/test_program.h"

namespace {

const QString kRefusal =
    QStringLiteral("締め日が不適切です。各種設定で 1～31 の範囲で再設定してください。　　　 ");

// 締め日 reading the live setting box 14, which the test edits.
class ClosingDayTest : public ::testing::Test {
 protected:
  ClosingDayTest() {
    state().ops.SettingValue = [this](int row) {
      return row == setting::kClosingDay ? box : QString();
    };
  }
  SharedState& state() { return program.State(); }
  // The period of `date` with the box holding `closingDay`; "-" where nothing was set.
  std::pair<QString, QString> Period(const QString& closingDay, const QString& date) {
    box = closingDay;
    QString start = "-", end = "-";
    締め日(state(), date, start, end);
    return {start, end};
  }

  TestProgram program;
  QString box;
};

TEST_F(ClosingDayTest, PeriodsOfTheEdgeCases) {
  struct Case {
    const char* closingDay;
    const char* date;
    const char* start;
    const char* end;
  };
  const Case cases[] = {
      {"20", "2020/07/15", "2020/06/21", "2020/07/20"},
      {"20", "2020/07/20", "2020/06/21", "2020/07/20"},  // the closing day ends its period
      {"20", "2020/07/21", "2020/07/21", "2020/08/20"},  // the day after starts the next
      {"5", "2020/07/15", "2020/07/6", "2020/08/5"},     // no leading zero on the day
      {"1", "2020/07/01", "2020/06/2", "2020/07/1"},
      {"1", "2020/07/02", "2020/07/2", "2020/08/1"},
      {"20", "2021/01/10", "2020/12/21", "2021/01/20"},  // across the year
      {"20", "2020/12/25", "2020/12/21", "2021/01/20"},
      {"28", "2026/03/10", "2026/03/1", "2026/03/28"},  // February of 28 days closes on its last
      {"28", "2024/03/10", "2024/02/29", "2024/03/28"},
      {"28", "2026/01/30", "2026/01/29", "2026/02/28"},
      // A month shorter than the closing day closes on its last day.
      {"31", "2023/03/01", "2023/03/1", "2023/03/31"},
      {"31", "2023/02/15", "2023/02/1", "2023/02/28"},
      {"31", "2024/02/29", "2024/02/1", "2024/02/29"},
      {"30", "2023/02/28", "2023/01/31", "2023/02/28"},
      {"30", "2023/03/01", "2023/03/1", "2023/03/30"},
      {"29", "2023/01/30", "2023/01/30", "2023/02/28"},
      {"29", "2024/01/30", "2024/01/30", "2024/02/29"},
      {"31", "2020/04/30", "2020/04/1", "2020/04/30"},
      {"31", "2020/12/31", "2020/12/1", "2020/12/31"},
      // The box's text is read as its leading number.
      {" 15日", "2020/07/16", "2020/07/16", "2020/08/15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.closingDay) + " " + c.date);
    EXPECT_EQ(Period(c.closingDay, c.date), std::make_pair(QString(c.start), QString(c.end)));
  }
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

TEST_F(ClosingDayTest, AClosingDayThatIsNoWholeNumberFromOneTo31IsRefused) {
  struct Case {
    const char* box;
    const char* shown;
  };
  const Case cases[] = {
      {"", "0"},    {"abc", "0"}, {"0", "0"},       {"32", "32"},
      {"35", "35"}, {"-1", "-1"}, {"20.5", "20.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    program.Messages().Answer(MsgResult::Ok);
    EXPECT_EQ(Period(c.box, "2020/07/15"), std::make_pair(QString("-"), QString("-")));
    const RecordedBox& shown = program.Messages().Last();
    EXPECT_EQ(shown.text, kRefusal + c.shown);
    EXPECT_EQ(shown.title, "ぽのろノクタ管理");
    EXPECT_EQ(shown.icon, MsgIcon::None);
    EXPECT_EQ(shown.buttons, MsgButtons::Ok);
  }
}

TEST_F(ClosingDayTest, AnEditOfTheBoxActsAtTheNextCall) {
  EXPECT_EQ(Period("20", "2020/07/25").first, "2020/07/21");
  EXPECT_EQ(Period("25", "2020/07/25").first, "2020/06/26");
}

TEST_F(ClosingDayTest, ADateThatIsNoDateIsReportedAndSetsNothing) {
  program.Messages().Answer(MsgResult::Ok);
  EXPECT_EQ(Period("20", "きのう"), std::make_pair(QString("-"), QString("-")));
  EXPECT_TRUE(program.Messages().Last().text.contains("締め日 :  9626"));
}

// Every day of 2011..2035 lies in exactly one period of each closing day, inside its bounds, and
// the periods follow each other without gap or overlap.
TEST(ClosingPeriodProperty, PeriodsOfEveryClosingDayCoverEachDayOnce) {
  const QDate first(2011, 1, 1);
  const QDate last(2035, 12, 31);
  for (int c = 1; c <= 31; ++c) {
    SCOPED_TRACE(c);
    ClosingPeriod current = ClosingPeriodOf(first, c);
    ASSERT_LE(current.start, first);
    for (QDate d = first; d <= last; d = d.addDays(1)) {
      if (d > current.end) {
        const ClosingPeriod next = ClosingPeriodOf(d, c);
        ASSERT_EQ(next.start, current.end.addDays(1)) << d.toString(Qt::ISODate).toStdString();
        current = next;
      }
      const ClosingPeriod period = ClosingPeriodOf(d, c);
      ASSERT_TRUE(period.start == current.start && period.end == current.end)
          << d.toString(Qt::ISODate).toStdString();
      ASSERT_LE(period.start, d);
      ASSERT_GE(period.end, d);
      ASSERT_EQ(period.end, ClosingDateOf(period.end.year(), period.end.month(), c));
      ASSERT_GE(period.start.daysTo(period.end), 27);
      ASSERT_LE(period.start.daysTo(period.end), 30);
    }
  }
}

}  // namespace
