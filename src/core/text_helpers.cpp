#include "core/text_helpers.h"

#include <QDir>

QString TrimField(const QString& text) {
  const qsizetype nul = text.indexOf(QChar(u'\0'));
  QStringView view(text);
  if (nul >= 0) view = view.left(nul);
  qsizetype begin = 0;
  qsizetype end = view.size();
  while (begin < end && view[begin] == u' ') ++begin;
  while (end > begin && view[end - 1] == u' ') --end;
  return view.mid(begin, end - begin).toString();
}

QString& AddBackslash(QString& path) {
  if (!path.endsWith(u'/')) path += u'/';
  return path;
}

void MakeFolders(const QString& path) {
  if (path.isEmpty()) return;
  // mkpath creates every missing level and leaves existing ones alone; failure is left for the
  // caller's next file operation to report.
  QDir().mkpath(path);
}
