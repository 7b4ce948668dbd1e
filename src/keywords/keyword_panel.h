#pragma once

#include <QFrame>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class SharedState;

// Keyword kinds and panel modes as KeywordKind and KeywordPanelMode hold them.
namespace keywordkind {
inline constexpr int16_t k分類 = 1;
inline constexpr int16_t kプロジェクト = 2;
inline constexpr int16_t k提出先 = 3;
inline constexpr int16_t k勤務形態 = 4;
}  // namespace keywordkind
namespace panelmode {
inline constexpr int16_t k入力メニュー = 1;
inline constexpr int16_t kキーワード登録 = 2;
}  // namespace panelmode

// Columns of the keyword grid. The record number is hidden; the saves write each row back to it.
namespace keywordcol {
inline constexpr int k大分類 = 1;
inline constexpr int k中分類 = 2;
inline constexpr int kノクタ = 3;
inline constexpr int kClassRecord = 6;
inline constexpr int kKeyword = 1;
inline constexpr int kKeywordRecord = 2;
inline constexpr int kWorkFormSwatch = 1;
inline constexpr int kWorkFormName = 2;
}  // namespace keywordcol

// Back colour of the keyword cells as loaded and after every pick.
inline const QColor kKeywordCellColour{240, 255, 255};

// The controls of the registration screen that the keyword panel shows, hides or fills. The
// screen hands them over once it has built them; a part that was never handed over is reported
// when the panel needs it.
struct KeywordPanelScreen {
  QWidget* Frame2 = nullptr;        // entry area
  QWidget* Frame7 = nullptr;        // row of entry buttons
  QWidget* Frame5 = nullptr;        // calendar panel
  QWidget* Frame6 = nullptr;        // time-picker panel
  QWidget* VSFlexGrid7 = nullptr;   // work-hours table
  FlexGrid* VSFlexGrid2 = nullptr;  // entry detail grid
};

// Why a typed keyword cannot be stored, as the message lines that say so; nullopt when it can.
// `item` names the list or level ("大分類", "プロジェクト"). A level of the classification
// (`classLevel`) may not hold "*", which joins the levels into the lookup key.
std::optional<QStringList> KeywordTypingProblem(const QString& item, const QString& text,
                                                bool classLevel);

// The width in bytes of every keyword field of the keyword files.
inline constexpr int kKeywordFieldBytes = 62;

// The registration screen's keyword panel `Frame1`: the keyword grid with its kind buttons and
// its edit buttons, together with the screen-level controls that belong to it (the mode buttons,
// the edit-mode warning, the help box and the save notice). In 入力メニュー mode a click on a
// keyword copies it into the entry detail grid; in キーワード登録 mode the 分類, プロジェクト and
// 提出先 lists are extended, corrected and saved.
class KeywordPanel : public QFrame {
  Q_OBJECT

 public:
  using MouseHelpSetter = std::function<void(QWidget*, const QString&)>;

  // Builds the panel on `screen`; `setMouseHelp` gives a control its mouse-help text.
  KeywordPanel(SharedState& state, QWidget& screen, MouseHelpSetter setMouseHelp);

  void AttachScreen(const KeywordPanelScreen& parts) { screen_ = parts; }

  // ---- in the frame ----
  QPushButton* Command4 = nullptr;         // 新規行追加
  QPushButton* Command18 = nullptr;        // 行削除 (never enabled: keywords are not deleted)
  QPushButton* Command2 = nullptr;         // 保存
  QPushButton* Command19 = nullptr;        // 全列表示 / ノクタ表示
  std::array<QPushButton*, 5> Command1{};  // kinds 1 分類 .. 4 勤務形態
  FlexGrid* VSFlexGrid1 = nullptr;         // keyword grid
  // ---- on the screen ----
  std::array<QPushButton*, 3> Command5{};  // modes 1 入力メニュー, 2 キーワード登録
  QLabel* Label4 = nullptr;                // edit-mode warning
  QTextEdit* Text2 = nullptr;              // help box
  QLineEdit* Text1 = nullptr;              // save notice

  // One help text per kind 1..3, built at the first press of a mode button.
  std::array<QString, 4> KeywordHelpTexts;

  // Sets the panel up for `kind` and `mode` and loads the kind's list. In キーワード登録 mode a
  // kind 4 becomes 3 in `kind` itself: the work forms are never edited.
  void SetupShow1(int16_t& kind, int16_t mode);
  // Fill the keyword grid from the file of their kind, each reporting its own errors.
  void Load_分類();
  void Load_プロジェクト();
  void Load_提出先();
  void Load_勤務形態();
  // The loader of `kind` (1..4); another kind loads nothing.
  void LoadKind(int kind);
  // The kind buttons pale cyan, the one of KeywordKind light cyan.
  void ColourKindButtons();
  // Phase 1 shows `text` in the save notice, phase 2 ends it; another phase does nothing.
  void ShowSaveNotice(const QString& text, int phase);

  // ---- handlers ----
  void Command1_Click(int index);
  void Command5_Click(int index);
  // Picking: a press in the keyword grid with `button` and `modifiers` held.
  void VSFlexGrid1_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void KeywordGridAfterEdit(int row, int col);
  void KeywordGridKeyDown(int key, Qt::KeyboardModifiers modifiers);
  void Command2_Click();  // 保存
  void Command4_Click();  // 新規行追加
  void Command19_Click();

  // The record-number column of the list the grid shows (6 for 分類, 2 for the others).
  int RecordColumn() const;

 private:
  void BuildHelpTexts();
  void FormatKeywordGrid();
  void FormatClassGrid();
  void LoadKeywordFile(int kind);
  void MergeLevelColumns(bool merge);
  void SetGridWidth(int twipsWidth);
  void SetFrameWidth(int twipsWidth);
  void Renumber();
  // Picks of kinds 1..4 from row `row` of the keyword grid into the entry grid.
  void PickClass(FlexGrid& entry, int row);
  void PickKeyword(FlexGrid& entry, int row, int entryRow, int topRow);
  void PickWorkForm(FlexGrid& entry, int row);
  bool RefuseWorkFormRow(int row);
  QWidget& Part(QWidget* part, const char* name) const;
  FlexGrid& EntryGrid() const;

  SharedState& state_;
  QWidget& screenWidget_;
  KeywordPanelScreen screen_;
};

// Location texts of the procedures that report their own errors.
inline const QString kSetupShow1Location = QStringLiteral("  SetupShow1 :  3201");
inline const QString kLoadClassLocation = QStringLiteral("   Load_分類 :  2627");
inline const QString kLoadProjectLocation = QStringLiteral("   Load_プロジェクト :  4949");
inline const QString kLoadDestinationLocation = QStringLiteral("   Load_提出先 :  5311");
inline const QString kLoadWorkFormLocation = QStringLiteral("   Load_勤務形態 :  1347");

inline const QString kSaveNoticeText = QStringLiteral("データを保存しました。");
inline const QString kNewRowMarker = QStringLiteral("新規入力");
