// Lays the user manual (an HTML file) out as an A4 PDF with a page footer.
// Usage: make_manual SOURCE.html OUTPUT.pdf
// It needs a GUI platform for the fonts; run it with QT_QPA_PLATFORM=offscreen.
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>
#include <cstdio>

namespace {

const QString kFooterTitle = QStringLiteral("ぽのろノクタ管理　ユーザーマニュアル");

int Fail(const QString& message) {
  std::fprintf(stderr, "make_manual: %s\n", message.toLocal8Bit().constData());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // A build has no session: give Qt a private runtime folder instead of its warning.
  QTemporaryDir runtimeDir;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeDir.isValid()) {
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
  }
  QGuiApplication app(argc, argv);
  if (argc != 3) return Fail(QStringLiteral("usage: make_manual SOURCE.html OUTPUT.pdf"));
  const QString sourcePath = QFile::decodeName(argv[1]);
  const QString outputPath = QFile::decodeName(argv[2]);
  const QString fontFamily = QStringLiteral("IPAGothic");  // the one Japanese font of the system

  if (!QFontDatabase::families().contains(fontFamily)) {
    return Fail(fontFamily +
                QStringLiteral(" not found: run scripts/install-deps (fonts-ipafont-gothic)"));
  }
  QFile source(sourcePath);
  if (!source.open(QIODevice::ReadOnly)) return Fail(QStringLiteral("cannot read ") + sourcePath);
  const QString html = QString::fromUtf8(source.readAll());

  QSaveFile output(outputPath);
  if (!output.open(QIODevice::WriteOnly)) return Fail(QStringLiteral("cannot write ") + outputPath);
  QPdfWriter writer(&output);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(18, 16, 18, 14), QPageLayout::Millimeter);
  // Lengths in the HTML are CSS pixels, 1/96 inch; the PDF itself is vector text.
  writer.setResolution(96);
  writer.setTitle(QStringLiteral("【ユーザーマニュアル】ぽのろノクタ管理"));
  writer.setCreator(QStringLiteral("ぽのろノクタ管理"));

  QTextDocument document;
  // Lay out for the PDF, not for whatever screen the platform pretends to have.
  document.documentLayout()->setPaintDevice(&writer);
  document.setDefaultFont(QFont(fontFamily, 10));
  document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(sourcePath).absolutePath() + QLatin1Char('/')));
  document.setHtml(html);

  QPainter painter;
  if (!painter.begin(&writer)) return Fail(QStringLiteral("cannot start the PDF"));
  const QRectF page(QPointF(0, 0), writer.pageLayout().paintRectPixels(writer.resolution()).size());
  const double pointToPixel = writer.resolution() / 72.0;
  const double footerHeight = 24 * pointToPixel;
  const double bodyHeight = page.height() - footerHeight;
  // Every page of the layout keeps this margin at its top and bottom, so the first line of the
  // next page lies well outside the clip of this one (some viewers let clipped text bleed).
  const double gap = 8;
  document.setDocumentMargin(gap);
  document.setPageSize(QSizeF(page.width() + 2 * gap, bodyHeight + 2 * gap));
  const double layoutPageHeight = document.pageSize().height();
  const int pageCount = document.pageCount();

  QFont footerFont(fontFamily);
  footerFont.setPointSizeF(8);
  for (int index = 0; index < pageCount; ++index) {
    if (index > 0) writer.newPage();
    painter.save();
    const double top = index * layoutPageHeight + gap;
    painter.translate(-gap, -top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(gap, top, page.width(), bodyHeight);
    painter.setClipRect(context.clip);
    document.documentLayout()->draw(&painter, context);
    painter.restore();

    const QRectF footer(0, page.height() - footerHeight * 0.6, page.width(), footerHeight * 0.6);
    painter.setPen(QPen(QColor(0x8e, 0xaa, 0xcb), pointToPixel * 0.5));
    painter.drawLine(footer.topLeft(), footer.topRight());
    painter.setPen(QColor(0x59, 0x59, 0x59));
    painter.setFont(footerFont);
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, kFooterTitle);
    painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("%1 / %2").arg(index + 1).arg(pageCount));
  }
  if (!painter.end() || !output.commit()) return Fail(QStringLiteral("cannot write ") + outputPath);
  return 0;
}
