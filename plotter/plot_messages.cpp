// Failure texts of the plotter: each names the store file and, where one is concerned, the record.
#include "plotter/plot_messages.h"

#include <QObject>

namespace quor::plot::messages {

// Every text goes through QObject::tr so that it can be translated; here the file name fills %1.
QString FileMissing(const QString& file) { return QObject::tr("The store file %1 does not exist.").arg(file); }

QString FileUnreadable(const QString& file, const QString& detail) {
  // A multi-argument arg fills the placeholders in number order, so %1 is the file and %2 is the
  // detail.
  return QObject::tr("Cannot read the store file %1: %2.").arg(file, detail);
}

QString RecordUnreadable(const QString& file, const QString& record, const QString& detail) {
  // The arguments follow the placeholder numbers, not the parameter order. %1 is the record and %2
  // the file, as in every record message below.
  return QObject::tr("Cannot read record %1 of %2: %3.").arg(record, file, detail);
}

QString RecordVanished(const QString& file, const QString& record) {
  return QObject::tr("Record %1 is no longer in %2.").arg(record, file);
}

QString PairedCountsMismatch(const QString& file, const QString& record) {
  return QObject::tr("Record %1 of %2 is damaged: its counts do not match its values.").arg(record, file);
}

QString AllMissing(const QString& file, const QString& record) {
  // The -901 in the text matches kMissingValue.
  return QObject::tr("Record %1 of %2 holds only missing values (-901); nothing to draw.").arg(record, file);
}

QString NotACurve(const QString& file, const QString& record) {
  return QObject::tr("Record %1 of %2 is a curve table and cannot be drawn over time.").arg(record, file);
}

QString NoPositiveValues(const QString& file, const QString& record) {
  return QObject::tr("Record %1 of %2 has no value above zero for the log axis.").arg(record, file);
}

QString UnknownInterval(const QString& file, const QString& record) {
  return QObject::tr("Record %1 of %2 has an interval the plotter does not know.").arg(record, file);
}

}  // namespace quor::plot::messages
