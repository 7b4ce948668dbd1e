/*
 * Holds the built-in sample keywords as constant arrays and copies them into the sample lists of
 * state.keywords. The arrays count from 0 and the lists from 1, so each copy reads position n - 1
 * and stores at n, which leaves entry 0 of the sample lists blank. Work forms have no sample list
 * of their own: they go straight into WorkFormNames, which the work-form load fills as well, so
 * whichever ran last decides names 1 to 15. No file is read or written here.
 */
#include "keywords/sample_lists.h"

#include <QString>
#include <array>

#include "core/keyword_tables.h"
#include "core/shared_state.h"

namespace {

// The texts are stored as they stand: half-width katakana, the half-width middle dot and the
// ASCII spaces are part of them. "空欄" fills a level or keyword that cannot be named.

struct ClassRow {
  // The three pointers refer to string literals, which live as long as the program, so a row owns
  // nothing. The order of the fields matters, since the rows below are filled by position.
  const char16_t* major;   // 大分類
  const char16_t* middle;  // 中分類
  const char16_t* nokuta;  // ノクタ
};

// The position of a row decides its record number, so a row inserted in the middle shifts all
// later ones. The array size is fixed by kSampleClassCount: a row too many does not compile, but a
// row too few does and leaves null pointers at the end. A ノクタ alone does not identify a row: rows
// 11 and 12 share 採用人数決定 and differ only in the middle level.
constexpr std::array<ClassRow, kSampleClassCount> kClassRows = {{
    {u"給与計算", u"源泉徴収", u"会計事務所へﾃﾞｰﾀ提出2"},         // 1
    {u"給与計算", u"年末調整", u"会計事務所へﾃﾞｰﾀ提出1"},         // 2
    {u"教育訓練計画", u"階層別教育計画", u"年度計画･講師依頼"},   // 3
    {u"教育訓練計画", u"空欄", u"講師依頼"},                      // 4
    {u"勤務調整", u"空欄", u"営業報告書作成"},                    // 5
    {u"空欄", u"空欄", u"連絡書チェック"},                        // 6
    {u"空欄", u"空欄", u"原価決定"},                              // 7
    {u"原価", u"空欄", u"原価計算書"},                            // 8
    {u"原価", u"空欄", u"見積書"},                                // 9
    {u"採用", u"会社案内", u"会社案内準備"},                      // 10
    {u"採用", u"採用計画", u"採用人数決定"},                      // 11
    {u"採用", u"雇用調整", u"採用人数決定"},                      // 12
    {u"受注", u"営業", u"顧客訪問"},                              // 13
    {u"受注", u"営業", u"工場見学手配"},                          // 14
    {u"受注", u"営業", u"顧客電話連絡"},                          // 15
    {u"人事考課", u"昇格管理", u"目標管理実績まとめ"},            // 16
    {u"人事制度", u"資格試験", u"試験準備"},                      // 17
    {u"性能", u"品質", u"品質会議出席"},                          // 18
    {u"性能", u"空欄", u"競合製品分析表"},                        // 19
    {u"生産化資料", u"指図書", u"出来映え現場確認"},              // 20
    {u"生産化資料", u"品質", u"ｻｰﾋﾞｽ性評価 採点"},                // 21
    {u"生産化資料", u"指図書", u"指図書作成用ｻﾝﾌﾟﾙ入手"},         // 22
    {u"生産化資料", u"指図書", u"出来映え確認ﾁｪｯｸﾘｽﾄ"},           // 23
    {u"生産化資料", u"指図書", u"工程図作成"},                    // 24
    {u"生産化資料", u"品質", u"重要検査項目すりあわせ"},          // 25
    {u"生産化資料", u"原価", u"補助材料部品表"},                  // 26
    {u"生産化資料", u"指図書", u"部品表入手"},                    // 27
    {u"生産化資料", u"品質", u"性能評価と検査項目の整合性確認"},  // 28
    {u"生産化資料", u"品質", u"組立性評価 採点"},                 // 29
    {u"生産化資料", u"指図書", u"治工具手配表"},                  // 30
    {u"生産化資料", u"品質", u"特殊工程洗い出し"},                // 31
    {u"生産化資料", u"指図書", u"生産設備一覧"},                  // 32
    {u"生産化資料", u"工数", u"工数計算"},                        // 33
    {u"設計", u"設計", u"構造図"},                                // 34
    {u"設計", u"試作", u"試作発注用部品表"},                      // 35
    {u"設計", u"原価", u"原価計算書"},                            // 36
    {u"設計", u"企画書", u"競合製品ﾘｽﾄ"},                         // 37
    {u"設計", u"試作", u"試作用工数見積依頼"},                    // 38
    {u"設計", u"企画書", u"開発計画書ﾒﾝﾃﾅﾝｽ"},                    // 39
    {u"設計", u"設計", u"金型手配一覧表"},                        // 40
    {u"設計", u"原価", u"原価算出用見積依頼"},                    // 41
    {u"設計", u"企画書", u"開発計画書作成"},                      // 42
    {u"設計", u"設計", u"部品図作成"},                            // 43
    {u"組織管理", u"組織管理", u"組織図ﾒﾝﾃﾅﾝｽ"},                  // 44
    {u"納期", u"空欄", u"配送手続き"},                            // 45
    {u"納期", u"空欄", u"在庫確認"},                              // 46
    {u"納期", u"空欄", u"納期困難部品ﾘｽﾄ作成"},                   // 47
    {u"納期", u"空欄", u"先行発注検討会資料委作成"},              // 48
    {u"納期", u"空欄", u"製造工程進捗確認"},                      // 49
    {u"納期", u"空欄", u"納期進捗一覧ﾒﾝﾃﾅﾝｽ"},                    // 50
    {u"品質", u"空欄", u"問題点一覧回答"},                        // 51
    {u"品質", u"空欄", u"品質確認ﾌｫﾛｰ"},                          // 52
    {u"品質打合せ", u"空欄", u"未決事項フォロー"},                // 53
    {u"要員管理", u"異動管理", u"残業管理"},                      // 54
    {u"要員管理", u"人員計画", u"採用計画"},                      // 55
}};

// From row 2 on, the number in the text is 5130 plus the row: row 2 is PA5132 and row 20 is
// PA5150. Row 1 is the blank keyword.
constexpr std::array<const char16_t*, kSampleProjectCount> kProjects = {
    u"空欄",    // 1
    u"PA5132",  // 2
    u"PA5133",  // 3
    u"PA5134",  // 4
    u"PA5135",  // 5
    u"PA5136",  // 6
    u"PA5137",  // 7
    u"PA5138",  // 8
    u"PA5139",  // 9
    u"PA5140",  // 10
    u"PA5141",  // 11
    u"PA5142",  // 12
    u"PA5143",  // 13
    u"PA5144",  // 14
    u"PA5145",  // 15
    u"PA5146",  // 16
    u"PA5147",  // 17
    u"PA5148",  // 18
    u"PA5149",  // 19
    u"PA5150",  // 20
};

// Row 1 is the blank keyword here too. Similar texts such as 購買課 (5) and 購買 (14) are separate
// entries.
constexpr std::array<const char16_t*, kSampleDestinationCount> kDestinations = {
    u"空欄",        // 1
    u"全般",        // 2
    u"総合企画部",  // 3
    u"品質保証部",  // 4
    u"購買課",      // 5
    u"技術管理課",  // 6
    u"生産管理課",  // 7
    u"課長",        // 8
    u"品質管理",    // 9
    u"資材",        // 10
    u"社長",        // 11
    u"架空様",      // 12
    u"部長",        // 13
    u"購買",        // 14
    u"製造",        // 15
    u"営業",        // 16
    u"営業管理",    // 17
    u"開発",        // 18
    u"設備",        // 19
    u"総務",        // 20
};

// The order ties each name to a colour, because WorkFormColourTable uses the same numbers: 中断, row
// 8, goes with QColor(128, 255, 64). Moving a name gives it another colour.
constexpr std::array<const char16_t*, kSampleWorkFormCount> kWorkForms = {
    u"在宅",    // 1
    u"出社",    // 2
    u"研修",    // 3
    u"打合せ",  // 4
    u"朝礼",    // 5
    u"外出",    // 6
    u"出張",    // 7
    u"中断",    // 8
    u"休憩",    // 9
    u"昼休",    // 10
    u"有給",    // 11
    u"代休",    // 12
    u"休日",    // 13
    u"休暇",    // 14
    u"その他",  // 15
};

// Highest index, so WorkFormNames needs 21 entries. The work-form load has its own constant of the
// same value; the two have to be changed together.
constexpr int kWorkFormNamesTop = 20;

// Reads up to the terminating zero and copies the characters into the new string.
QString Text(const char16_t* text) {
  return QString::fromUtf16(text);
}

}  // namespace

void SetSampleKeywords(SharedState& state) {
  KeywordTables& k = state.keywords;

  // Replaces whatever the list held, so calling this again gives the same result. The extra entry
  // is the unused entry 0.
  k.SampleClassList.assign(kSampleClassCount + 1, {});
  for (int n = 1; n <= kSampleClassCount; ++n) {
    // n = 1 reads array position 0 and n = 55 reads position 54, the last one.
    const ClassRow& row = kClassRows[std::size_t(n - 1)];
    // The three levels start at the first position of the entry, with no joined key before them,
    // unlike the rows of ClassTable, where column 0 is the key.
    k.SampleClassList[std::size_t(n)] = {Text(row.major), Text(row.middle), Text(row.nokuta)};
  }

  k.SampleProjectList.assign(kSampleProjectCount + 1, QString());
  for (int n = 1; n <= kSampleProjectCount; ++n) {
    k.SampleProjectList[std::size_t(n)] = Text(kProjects[std::size_t(n - 1)]);
  }

  k.SampleDestinationList.assign(kSampleDestinationCount + 1, QString());
  for (int n = 1; n <= kSampleDestinationCount; ++n) {
    k.SampleDestinationList[std::size_t(n)] = Text(kDestinations[std::size_t(n - 1)]);
  }

  // Normally sized by the work-form load already; the other entries are kept as they are.
  if (k.WorkFormNames.size() < kWorkFormNamesTop + 1) k.WorkFormNames.resize(kWorkFormNamesTop + 1);
  // Only names 1 to 15 are replaced. WorkFormList is not touched, so FindWorkFormRecord goes on
  // finding the names loaded from the file, not these.
  for (int n = 1; n <= kSampleWorkFormCount; ++n) {
    k.WorkFormNames[std::size_t(n)] = Text(kWorkForms[std::size_t(n - 1)]);
  }
}
