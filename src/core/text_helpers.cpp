#include "core/text_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/posix_io.h"
#include "platform/runtime_error.h"

QString TrimSpaces(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == u' ') ++begin;
  while (end > begin && text[end - 1] == u' ') --end;
  // The common text without spaces at its ends shares its buffer instead of being copied.
  return begin == 0 && end == text.size() ? text : text.mid(begin, end - begin);
}

QString TrimField(const QString& text) {
  const qsizetype nul = text.indexOf(QChar(u'\0'));
  return TrimSpaces(nul >= 0 ? text.left(nul) : text);
}

QString EntryCounterText(int current, int count) {
  return QString::number(current) + u'/' + QString::number(count);
}

QString& AddBackslash(QString& path) {
  if (!path.endsWith(u'/')) path += u'/';
  return path;
}

bool DeleteIfExists(const QString& path) {
  // exists() follows a link: a link that leads nowhere is still a file to delete.
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink()) return false;
  // remove() takes the link itself away, never what it leads to.
  if (std::remove(QFile::encodeName(path).constData()) != 0) throw FileError(errno, path);
  SyncFolder(info.absolutePath());
  return true;
}

double LeadingValue(const QString& text) {
  std::string number;
  bool digits = false, point = false, exponent = false;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u' ' || u == u'\t' || u == u'\n') continue;
    if (u >= u'0' && u <= u'9') {
      number += char(u);
      digits = true;
    } else if ((u == u'-' || u == u'+') && (number.empty() || number.back() == 'e')) {
      number += char(u);
    } else if (u == u'.' && !point && !exponent) {
      number += '.';
      point = true;
    } else if ((u == u'e' || u == u'E' || u == u'd' || u == u'D') && digits && !exponent) {
      number += 'e';
      exponent = true;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  // An exponent without digits counts as none.
  while (!number.empty() &&
         (number.back() == 'e' || number.back() == '+' || number.back() == '-')) {
    number.pop_back();
  }
  const double value = std::strtod(number.c_str(), nullptr);
  if (!std::isfinite(value)) throw RunTimeError(errnum::kOverflow);
  return value;
}
