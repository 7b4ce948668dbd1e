#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <set>
#include <tuple>

#include "support/file_faults.h"

// What a power cut at the end of a scope could take back. For one scope it keeps, at every
// fsync and fdatasync of this process, what that sync makes last: for a folder the names it
// holds, for a file its bytes. Afterwards it compares the tree under `root` with the tree before
// the scope: every folder whose names changed (a name created, renamed or removed; a new folder)
// and every file that is new or has other bytes must stand exactly as one of its syncs left it.
// A file synced before its last write, or a folder synced before its last new name, is caught.
class DurabilityWatch {
 public:
  explicit DurabilityWatch(const QString& root);
  DurabilityWatch(const DurabilityWatch&) = delete;
  DurabilityWatch& operator=(const DurabilityWatch&) = delete;

  // The changed files and folders (relative to `root`, a folder with a closing '/', the root
  // itself as "./") that no sync left as they now stand. `notData` are file names whose bytes
  // are not the program's data (the instance lock): their folders still count.
  QStringList NotDurable(const QStringList& notData = {}) const;
  // The path of every sync so far, in order, relative to the root (a folder with a closing /).
  const QStringList& Syncs() const { return syncs_; }

 private:
  // A file or folder as it stands: which one it is, and a digest of its bytes or of its names.
  struct Stand {
    bool folder = false;
    dev_t device = 0;
    ino_t inode = 0;
    QByteArray digest;
  };
  using Tree = std::map<QString, Stand>;
  static Tree Picture(const QString& root);
  void Record(int fd);

  QString root_;
  Tree before_;
  std::set<std::tuple<dev_t, ino_t, QByteArray>> lasting_;
  QStringList syncs_;
  SyncObserver observer_;
};
