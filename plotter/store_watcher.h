// Tells when a store file has changed on disk (a recompute wrote it), once the writing has settled.
#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

namespace quor::plot {

class StoreWatcher : public QObject {
  Q_OBJECT
 public:
  explicit StoreWatcher(const QString& store_file, QObject* parent = nullptr);
  // Notes the file as it is now: later changes are measured against it.
  void NoteLoaded();

 signals:
  void Changed();

 private:
  void Check();

  QString file_;
  QFileSystemWatcher watcher_;
  QTimer settle_;
  QDateTime modified_;
  qint64 size_ = -1;
  bool existed_ = false;
};

}  // namespace quor::plot
