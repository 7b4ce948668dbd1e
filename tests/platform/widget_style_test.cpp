#include "platform/widget_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>
#include <functional>
#include <memory>

namespace {

// Every kind of control the screens give a back colour paints its field in that colour: the
// field of a text box, the viewport of a list, the background of a frame or label.
TEST(WidgetStyle, TheBackColourFillsTheFieldOfEveryKindOfControl) {
  const QColor paleCyan(192, 255, 255);
  struct Case {
    const char* kind;
    std::function<QWidget*()> make;
  };
  const Case cases[] = {
      {"label", [] { return new QLabel; }},
      {"frame", [] { return new QFrame; }},
      {"line edit", [] { return new QLineEdit; }},
      {"text edit", [] { return new QTextEdit; }},
      {"list",
       [] {
         auto* list = new QListWidget;
         list->addItems({"戻り", "空白"});
         return list;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::unique_ptr<QWidget> widget(c.make());
    widget->resize(120, 120);
    SetBackColor(widget.get(), paleCyan);
    widget->show();
    QApplication::processEvents();
    EXPECT_EQ(BackColorOf(widget.get()), paleCyan);
    // Well inside any frame, right of any item's text, below any text box's line.
    const QImage picture = widget->grab().toImage();
    EXPECT_EQ(picture.pixelColor(100, 100), paleCyan);
  }
}

}  // namespace
