#include "platform/runtime_error.h"

#include <gtest/gtest.h>

#include "support/qstring_print.h"

namespace {

// Each number the program raises reads in the words Japanese users know for it.
TEST(RunTimeError, EachNumberHasItsJapaneseText) {
  const struct {
    int number;
    QString text;
  } cases[] = {
      {5, "プロシージャの呼び出し、または引数が不正です。"},
      {6, "オーバーフローしました。"},
      {7, "メモリが不足しています。"},
      {9, "インデックスが有効範囲にありません。"},
      {13, "型が一致しません。"},
      {51, "内部エラーです。"},
      {52, "ファイル名または番号が不正です。"},
      {53, "ファイルが見つかりません。"},
      {57, "デバイス I/O エラーです。"},
      {59, "レコード長が一致しません。"},
      {61, "ディスクの空き容量が不足しています。"},
      {62, "ファイルにこれ以上データがありません。"},
      {63, "レコード番号が不正です。"},
      {67, "ファイルが多すぎます。"},
      {68, "デバイスが準備されていません。"},
      {69, "フォルダまたはファイルにアクセス出来ません。"},
      {70, "書き込みできません。"},
      {75, "パス名が無効です。"},
      {76, "パスが見つかりません。"},
      {1000, "アプリケーション定義またはオブジェクト定義のエラーです。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(RunTimeErrorText(c.number), c.text);
    const RunTimeError plain(c.number);
    EXPECT_EQ(plain.number(), c.number);
    EXPECT_EQ(plain.description(), c.text);
    EXPECT_EQ(plain.detail(), QString());
  }
}

// A detail for a developer follows the text; the text itself never comes from the throw site.
TEST(RunTimeError, ADetailFollowsTheText) {
  const RunTimeError error(errnum::kInvalidCall, "VSFlexGrid2");
  EXPECT_EQ(error.description(), "プロシージャの呼び出し、または引数が不正です。 VSFlexGrid2");
  EXPECT_EQ(error.detail(), "VSFlexGrid2");
  EXPECT_STREQ(error.what(), "5: プロシージャの呼び出し、または引数が不正です。 VSFlexGrid2");
  try {
    ThrowSubscriptError("HolidayTable", 9999);
    FAIL() << "no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), errnum::kSubscript);
    EXPECT_EQ(e.description(), "インデックスが有効範囲にありません。 HolidayTable(9999)");
  }
}

}  // namespace
