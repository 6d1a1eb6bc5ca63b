// Dates as the store writes them in D parts and takes them as start dates: "01JAN1990".
#pragma once

#include <QDate>
#include <QString>

namespace quor::plot {

// An invalid date when the text is not a day, a three-letter month and a year.
QDate ParseStoreDate(const QString& text);
QString StoreDateText(const QDate& date);

}  // namespace quor::plot
