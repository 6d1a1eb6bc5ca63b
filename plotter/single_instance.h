// One plotter window per store file. The first plotter for a file listens on a local socket named from
// the file's canonical path; a later start for the same file connects, asks it to come forward and quits.
// Finding other programs' windows does not work on every desktop; a socket does.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace quor::plot {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(const QString& store_file, QObject* parent = nullptr);

  // True when a plotter for the file was running and has taken the request to come forward.
  bool HandOver();
  // Starts listening for later starts; false when the name cannot be taken.
  bool Listen();

  const QString& ServerName() const { return server_name_; }
  // The socket name for a store file: same for every spelling of the same file.
  static QString ServerNameFor(const QString& store_file);

 signals:
  void ActivationRequested();

 private:
  void Serve();

  QString server_name_;
  QLocalServer server_;
};

}  // namespace quor::plot
