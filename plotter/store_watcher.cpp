// Watching the store file and its folder: a file replaced by rename, or deleted and written again, is
// seen through the folder. Journal files come and go in the folder during every write, so a change counts
// only when the file's time, size or presence differ from what was loaded.
#include "plotter/store_watcher.h"

#include <QFileInfo>

namespace quor::plot {

namespace {

constexpr int kSettleMilliseconds = 400;

}  // namespace

StoreWatcher::StoreWatcher(const QString& store_file, QObject* parent)
    : QObject(parent), file_(QFileInfo(store_file).absoluteFilePath()) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMilliseconds);
  watcher_.addPath(QFileInfo(file_).absolutePath());
  if (QFileInfo::exists(file_)) watcher_.addPath(file_);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, &settle_, qOverload<>(&QTimer::start));
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_, qOverload<>(&QTimer::start));
  connect(&settle_, &QTimer::timeout, this, &StoreWatcher::Check);
  NoteLoaded();
}

void StoreWatcher::NoteLoaded() {
  const QFileInfo info(file_);
  existed_ = info.exists();
  modified_ = existed_ ? info.lastModified() : QDateTime();
  size_ = existed_ ? info.size() : -1;
}

void StoreWatcher::Check() {
  const QFileInfo info(file_);
  if (info.exists() && !watcher_.files().contains(file_)) watcher_.addPath(file_);
  if (info.exists() == existed_ && (!existed_ || (info.lastModified() == modified_ && info.size() == size_))) return;
  emit Changed();
}

}  // namespace quor::plot
