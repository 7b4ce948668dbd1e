#include "settings/setting_checks.h"

#include <gtest/gtest.h>

namespace {

using Outcome = SettingValuesCheck::Outcome;

// The defaults, which pass every check.
std::array<QString, kSettingRowCount + 1> Defaults() {
  // Index 0 is a placeholder, so an index equals its row number. Rows 1 to 12 are times, except
  // row 8, which is empty; rows 13 to 17 are numbers.
  return {"",      "9:00",  "18:00", "8:00",  "18:00", "22:00", "22:00", "24:00", "",
          "12:00", "13:00", "10:00", "16:00", "45",    "20",    "2",     "1",     "0"};
}

struct Case {
  const char* name;
  std::vector<std::pair<int, QString>> boxes;  // changed from the defaults
  Outcome outcome;
  // Compared as a whole vector, so the order counts too: rows 2 and 11 must come back as {2, 11}.
  std::vector<int> red;
};

class SettingChecksTable : public ::testing::TestWithParam<Case> {};

TEST_P(SettingChecksTable, RefusesWhatCannotBeSavedAndMarksIt) {
  auto values = Defaults();
  for (const auto& [row, text] : GetParam().boxes) values[std::size_t(row)] = text;
  const SettingValuesCheck check = CheckSettingValues(values);
  EXPECT_EQ(check.outcome, GetParam().outcome);
  EXPECT_EQ(check.red, GetParam().red);
}

// With "x" in row 1 and "abc" in row 15 the outcome is kNotANumber and nothing is red; with "x" in
// row 1 and "0" in row 13 it is kBadTime and only row 1 is red.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingChecksTable,
    ::testing::Values(
        Case{"defaults", {}, Outcome::kSave, {}},
        Case{"end_of_day_passes", {{1, "24:00"}, {12, "24:00"}}, Outcome::kSave, {}},
        Case{"midnight_passes_by_its_form", {{4, "00:00"}}, Outcome::kSave, {}},
        Case{"a_date_passes", {{9, "2020/01/01"}}, Outcome::kSave, {}},
        Case{"hour_25_and_empty_refused", {{2, "25:00"}, {11, ""}}, Outcome::kBadTime, {2, 11}},
        Case{"note_row_is_not_tested", {{8, "xyz"}}, Outcome::kSave, {}},
        Case{"popup_1_accepted", {{13, "1"}}, Outcome::kSave, {}},
        Case{"popup_1_9_becomes_1", {{13, "1.9"}}, Outcome::kSave, {}},
        Case{"popup_60_accepted", {{13, "60"}}, Outcome::kSave, {}},
        Case{"popup_0_refused", {{13, "0"}}, Outcome::kPopupTooSmall, {13}},
        Case{"closing_28_accepted", {{14, "28"}}, Outcome::kSave, {}},
        Case{"closing_29_refused", {{14, "29"}}, Outcome::kBadClosingDay, {14}},
        Case{"closing_0_refused", {{14, "0"}}, Outcome::kBadClosingDay, {14}},
        Case{"display_5_accepted", {{15, "5"}}, Outcome::kSave, {}},
        Case{"display_6_refused", {{15, "6"}}, Outcome::kBadDisplaySet, {15}},
        Case{"start_mode_3_refused", {{16, "3"}}, Outcome::kBadStartTimeMode, {16}},
        Case{"switch_any_value", {{17, "7"}}, Outcome::kSave, {}},
        Case{
            "only_the_first_range_failure", {{13, "0"}, {14, "40"}}, Outcome::kPopupTooSmall, {13}},
        Case{"time_before_ranges", {{1, "x"}, {13, "0"}}, Outcome::kBadTime, {1}},
        Case{"not_a_number", {{15, "abc"}, {1, "x"}}, Outcome::kNotANumber, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows are converted upwards from 13 and stop at the blank row 15, so row 16 stays without a value
// although "2.5" is a number. Row 14 rounds down to -1, and its range failure is not what gets
// reported.
TEST(SettingChecks, ConversionKeepsWholePartsUpToTheFirstBoxWithoutANumber) {
  auto values = Defaults();
  values[13] = "45.9";
  values[14] = "-0.5";
  values[15] = " ";
  values[16] = "2.5";
  const SettingValuesCheck check = CheckSettingValues(values);
  EXPECT_EQ(check.outcome, Outcome::kNotANumber);
  EXPECT_EQ(check.notANumberRow, 15);
  EXPECT_EQ(check.converted[13], QString("45"));
  EXPECT_EQ(check.converted[14], QString("-1"));
  EXPECT_FALSE(check.converted[15].has_value());
  EXPECT_FALSE(check.converted[16].has_value());
}

// The bad time in row 3 decides the outcome, yet rows 13 and 17 still come back as 30 and 7.
TEST(SettingChecks, AFailedTimeTestStillConvertsTheNumbers) {
  auto values = Defaults();
  values[3] = "8時間";
  values[13] = "30.2";
  values[17] = "7.9";
  const SettingValuesCheck check = CheckSettingValues(values);
  EXPECT_EQ(check.outcome, Outcome::kBadTime);
  EXPECT_EQ(check.converted[13], QString("30"));
  EXPECT_EQ(check.converted[17], QString("7"));
}

TEST(SettingChecks, WholeNumberText) {
  EXPECT_EQ(WholeNumberText("45.9"), QString("45"));
  EXPECT_EQ(WholeNumberText("-0.5"), QString("-1"));
  EXPECT_EQ(WholeNumberText("-0.0"), QString("0"));
  EXPECT_EQ(WholeNumberText(" 20 "), QString("20"));
  EXPECT_FALSE(WholeNumberText(""));
  EXPECT_FALSE(WholeNumberText("inf"));
  EXPECT_FALSE(WholeNumberText("nan"));
  EXPECT_FALSE(WholeNumberText("1,5"));
  EXPECT_EQ(WholeNumberText("３０"), QString("30"));  // typed with the input method on
  EXPECT_EQ(WholeNumberText("－２．５"), QString("-3"));
}

}  // namespace
