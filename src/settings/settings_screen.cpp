#include "settings/settings_screen.h"

#include "core/setting_rows.h"

#include <QCoreApplication>
#include <QPointer>
#include <functional>

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/guard.h"
#include "core/messages.h"
#include "core/shared_state.h"
#include "calendar/company_holiday_panel.h"
#include "settings/users_panel.h"
#include "platform/grid.h"
#include "platform/units.h"
#include "platform/widget_style.h"

namespace {

const char* const kBoxIndexProperty = "settingRow";

QLabel* MakeLabel(QWidget* parent, const QString& caption) {
  return new QLabel(caption, parent);
}

}  // namespace

Form4::Form4(SharedState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setWindowTitle(QStringLiteral("各種設定"));
  QFont font = this->font();
  font.setFamilies({QStringLiteral("Meiryo UI"), font.family()});
  setFont(font);
  SetBackColor(this, kScreenBackground);

  BuildMenu();

  const auto hidePanels = [this] {
    for (QWidget* panel : std::initializer_list<QWidget*>{Frame2, Frame3, Frame4, Frame31}) {
      if (panel) panel->hide();
    }
    QCoreApplication::processEvents();
  };
  // The company-holiday panel; the calendar code fills it when it is opened.
  Frame2 = new CompanyHolidayPanel(state_, this, hidePanels);

  BuildSettingValuesPanel();
  BuildDisplayItemsPanel();
  Frame31 = new UsersPanel(state_, this, hidePanels);
  // Menu buttons 1, 4 and 5 open these two panels.
  const auto run = [this](QPushButton* button, std::function<void()> operation) {
    connect(button, &QPushButton::clicked, this,
            [this, operation] { HandleEvent(state_, operation); });
  };
  run(Command15[1], [this] { Frame2->会社休日設定(); });
  run(Command15[4], [this] { Frame31->ユーザー登録(UsersPanel::kRegisterMode); });
  run(Command15[5], [this] { Frame31->ユーザー登録(UsersPanel::kSelectMode); });

  Label1 = MakeLabel(this, QString());
  SetBackColor(Label1, PaletteColor(kPaletteYellow));
  Label1->setAlignment(Qt::AlignCenter);
  SetFontSize(Label1, 12);
  twips::Place(Label1, 2400, 0, 3600, 360);
  Label1->hide();

  state_.controls.DisplayItemGrid = VSFlexGrid3;
}

void InstallSettingsOperations(SharedState& state, Form4& form) {
  QPointer<Form4> screen(&form);
  state.ops.SettingValue = [screen](int row) -> QString {
    if (!screen || row < 1 || row > kSettingRowCount || !screen->Text1[std::size_t(row)]) return {};
    return screen->Text1[std::size_t(row)]->text();
  };
}

Form4::~Form4() {
  if (state_.controls.DisplayItemGrid == VSFlexGrid3) {
    state_.controls.DisplayItemGrid = nullptr;
  }
}

void Form4::BuildMenu() {
  Frame6 = MakeFrame(this, kScreenBackground);
  Frame6->setFrameShape(QFrame::NoFrame);
  twips::Place(Frame6, 0, 0, 2280, 5760);
  static const char* const kCaptions[] = {"会社休日設定", "各種設定",     "サンプルデータ生成",
                                          "ユーザー登録", "ユーザー選択", "項目表示変更",
                                          "全データ削除"};
  for (int i = 1; i <= 7; ++i) {
    QPushButton* button =
        MakeButton(Frame6, QString::fromUtf8(kCaptions[i - 1]), kPaleCyan);
    twips::Place(button, 120, 240 + (i - 1) * 720, 2040, 600);
    Command15[std::size_t(i)] = button;
  }
  Command15[7]->setEnabled(false);
}

void Form4::BuildSettingValuesPanel() {
  Frame3 = MakeFrame(this, kSettingsPanelBackground);
  twips::Place(Frame3, 2400, 240, 10200, 8280);
  Frame3->hide();

  Label5_1 = MakeLabel(Frame3, QStringLiteral("各種設定値一覧"));
  SetFontSize(Label5_1, 12);
  twips::Place(Label5_1, 240, 60, 3600, 360);

  // Row templates: the rows copy their look from these and the templates stay hidden.
  Label11[0] = MakeLabel(Frame3, QString());
  Label11[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SetFontSize(Label11[0], 9.75);
  Label12[0] = MakeLabel(Frame3, QString());
  Label12[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  SetFontSize(Label12[0], 9);
  Label13[0] = MakeLabel(Frame3, QStringLiteral("No"));
  Label13[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SetFontSize(Label13[0], 9);
  Text1[0] = new QLineEdit(Frame3);
  Text1[0]->setAlignment(Qt::AlignCenter);
  SetFontSize(Text1[0], 9.75);
  const std::pair<QWidget*, const QRect*> templates[] = {
      {Label11[0], &NameTemplate},
      {Label12[0], &DescriptionTemplate},
      {Label13[0], &NumberTemplate},
      {Text1[0], &BoxTemplate},
  };
  for (const auto& [widget, place] : templates) {
    twips::Place(widget, place->left(), place->top(), place->width(), place->height());
    widget->hide();
  }

  Command11 = MakeButton(Frame3, QStringLiteral("設定値をデフォルトに戻す"), QColor(128, 255, 255));
  twips::Place(Command11, 3660, 7500, 2880, 500);
  Command25 = MakeButton(Frame3, QStringLiteral("保存"), QColor(255, 192, 128));
  twips::Place(Command25, 6720, 7500, 1400, 500);
  Command13 = MakeButton(Frame3, QStringLiteral("戻る"), QColor(192, 192, 255));
  twips::Place(Command13, 8300, 7500, 1400, 500);
}

void Form4::BuildDisplayItemsPanel() {
  Frame4 = MakeFrame(this, kSettingsPanelBackground);
  twips::Place(Frame4, 2400, 240, 7740, 8400);
  Frame4->hide();

  Label6_4 = MakeLabel(Frame4, QStringLiteral("項目表示一覧"));
  SetFontSize(Label6_4, 12);
  twips::Place(Label6_4, 240, 60, 3600, 360);
  Label4 = MakeLabel(Frame4, QStringLiteral("スペースキーで◯有無の切替をします。"));
  twips::Place(Label4, 240, 420, 4600, 300);

  VSFlexGrid3 = new FlexGrid(Frame4);
  twips::Place(VSFlexGrid3, 300, 780, 4600, 7320);

  // Beside the grid, whose height follows the screen.
  Command12 =
      MakeButton(Frame4, QStringLiteral("項目表示をデフォルトに戻す"), QColor(128, 255, 255));
  twips::Place(Command12, 5100, 780, 2400, 500);
  Command14 = MakeButton(Frame4, QStringLiteral("保存"), QColor(255, 192, 128));
  twips::Place(Command14, 5100, 1440, 2400, 500);
  Command6 = MakeButton(Frame4, QStringLiteral("戻る"), QColor(192, 192, 255));
  twips::Place(Command6, 5100, 2100, 2400, 500);

  for (int k = 1; k <= 2; ++k) {
    Label7[std::size_t(k)] = MakeLabel(Frame4, QString());
    Label7[std::size_t(k)]->hide();
  }
}

void Form4::AdoptValueBox(QLineEdit* box, int index) {
  box->setProperty(kBoxIndexProperty, index);
  box->installEventFilter(this);
}

bool Form4::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const QVariant index = watched->property(kBoxIndexProperty);
    if (index.isValid()) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      HandleEvent(state_, [&] { Text1_KeyDown(index.toInt(), key); });
    }
  }
  return QWidget::eventFilter(watched, event);
}

void Form4::Text1_KeyDown(int index, int key) {
  if (index != setting::kDeleteAllSwitch || !Text1[setting::kDeleteAllSwitch]) return;
  QPushButton* deleteAll = Command15[7];
  if (Text1[setting::kDeleteAllSwitch]->text() == QLatin1String("1")) {
    const QColor before = BackColorOf(deleteAll);
    SetBackColor(deleteAll, PaletteColor(kPaletteYellow));
    deleteAll->setEnabled(true);
    WaitSeconds(state_, 0.5);
    SetBackColor(deleteAll, before);
  } else {
    deleteAll->setEnabled(false);
  }
}
