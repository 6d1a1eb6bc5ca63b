// Every text the plotter shows or prints about a failure, in one place.
#pragma once

#include <QString>

namespace quor::plot::messages {

QString FileMissing(const QString& file);
QString FileUnreadable(const QString& file, const QString& detail);
QString RecordUnreadable(const QString& file, const QString& record, const QString& detail);
QString RecordVanished(const QString& file, const QString& record);
QString PairedCountsMismatch(const QString& file, const QString& record);
QString AllMissing(const QString& file, const QString& record);
QString NotACurve(const QString& file, const QString& record);
QString NoPositiveValues(const QString& file, const QString& record);
QString UnknownInterval(const QString& file, const QString& record);

}  // namespace quor::plot::messages
