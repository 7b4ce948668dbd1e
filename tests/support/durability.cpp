/*
 * Finds the changes in a folder tree that no sync has made lasting. A picture of the tree is taken
 * first, then each observed sync adds the state it saw to a set, and the final check compares a
 * fresh picture with both. States are matched by device, inode and digest, not by path, so a file
 * synced under a temporary name still counts after its rename.
 */
#include "support/durability.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

const QDir::Filters kEverything =
    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

QByteArray Digest(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// Sorted, so the same names give the same digest whatever order the folder lists them in. New
// bytes inside an entry do not change it.
QByteArray NamesDigest(const QString& folder) {
  QStringList names = QDir(folder).entryList(kEverything, QDir::Name);
  return Digest(names.join(u'\n').toUtf8());
}

// The bytes of a file as they stand, or for a link the path it holds.
QByteArray BytesDigest(const QString& path, bool link) {
  if (link) return Digest(QFile::encodeName(QFileInfo(path).symLinkTarget()));
  QFile file(path);
  // Ten bytes long, so it cannot equal a 20-byte SHA-1 digest.
  if (!file.open(QIODevice::ReadOnly)) return QByteArray("unreadable");
  return Digest(file.readAll());
}

}  // namespace

// The first picture must be complete before the observer exists, since from then on a sync can
// call Record.
DurabilityWatch::DurabilityWatch(const QString& root)
    : root_(QDir::cleanPath(root)),
      before_(Picture(root_)),
      observer_([this](int fd) { Record(fd); }) {}

DurabilityWatch::Tree DurabilityWatch::Picture(const QString& root) {
  Tree tree;
  const auto add = [&](const QString& path, const QString& key) {
    struct stat st {};
    // lstat describes a link itself, not its target; a path that is gone by now is left out.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return;
    Stand stand;
    stand.folder = S_ISDIR(st.st_mode);
    stand.device = st.st_dev;
    stand.inode = st.st_ino;
    stand.digest = stand.folder ? NamesDigest(path) : BytesDigest(path, S_ISLNK(st.st_mode));
    tree[key] = stand;
  };
  add(root, QStringLiteral("./"));
  QDirIterator it(root, kEverything, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString key = QDir(root).relativeFilePath(path);
    // isDir() follows links, so without the second test a link to a folder would get a folder's
    // key.
    add(path, it.fileInfo().isDir() && !it.fileInfo().isSymLink() ? key + u'/' : key);
  }
  return tree;
}

void DurabilityWatch::Record(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  // The descriptor's own name now: a temp file synced before its rename has its temp name.
  const QString self = QStringLiteral("/proc/self/fd/%1").arg(fd);
  const QString path = QFileInfo(self).symLinkTarget();
  // A file is read through the descriptor's link: it may be open for writing only.
  const QByteArray digest = S_ISDIR(st.st_mode) ? NamesDigest(path) : BytesDigest(self, false);
  // Earlier states stay in the set: a file synced with bytes A and then rewritten with B is found
  // only under A, so it is reported.
  lasting_.insert({st.st_dev, st.st_ino, digest});
  const QString relative = QDir(root_).relativeFilePath(path);
  syncs_ << (S_ISDIR(st.st_mode) ? relative + u'/' : relative);
}

QStringList DurabilityWatch::NotDurable(const QStringList& notData) const {
  QStringList left;
  for (const auto& [key, now] : Picture(root_)) {
    if (!now.folder && notData.contains(QFileInfo(key).fileName())) continue;
    const auto was = before_.find(key);
    // A file replaced by a new one with equal bytes has another inode and needs a sync of its own.
    // A removed entry shows only through its folder's names.
    const bool unchanged = was != before_.end() && was->second.folder == now.folder &&
                           was->second.device == now.device && was->second.inode == now.inode &&
                           was->second.digest == now.digest;
    if (unchanged) continue;
    if (!lasting_.count({now.device, now.inode, now.digest})) left << key;
  }
  return left;
}
