// Writes the help-text table as "Wnn<TAB>explanation" lines (UTF-8) for tools/make-voices.
// Usage: help_text_list OUTPUT_FILE
#include <QFile>
#include <QSaveFile>
#include <cstdio>

#include "core/help_texts.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FILE\n", argv[0]);
    return 2;
  }
  QByteArray lines;
  for (const HelpTextEntry& entry : kHelpTexts) {
    lines += QStringLiteral("W%1\t").arg(entry.number, 2, 10, QLatin1Char('0')).toUtf8();
    lines += HelpExplanation(entry.number).toUtf8();
    lines += '\n';
  }
  // Rewritten only when it changes, so that its time stamp says when the table last changed.
  const QString path = QFile::decodeName(argv[1]);
  QFile old(path);
  if (old.open(QIODevice::ReadOnly) && old.readAll() == lines) return 0;
  old.close();
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(lines) != lines.size() || !file.commit()) {
    std::fprintf(stderr, "help_text_list: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
