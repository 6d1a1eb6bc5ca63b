// The store's "ddMMMyyyy" date text.
#include "plotter/store_dates.h"

#include <array>

namespace quor::plot {

namespace {

// A month's position plus one is its month number, in both directions: "MAR" is index 2, month 3.
constexpr std::array<const char*, 12> kMonths{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

}  // namespace

QDate ParseStoreDate(const QString& text) {
  // The layout is fixed, as in "01JAN1990": day in characters 0–1, month in 2–4, year in 5–8.
  if (text.size() != 9) return {};
  bool day_ok = false, year_ok = false;
  const int day = text.left(2).toInt(&day_ok);
  const int year = text.mid(5, 4).toInt(&year_ok);
  const QString month = text.mid(2, 3).toUpper();
  for (int index = 0; index < 12; ++index) {
    // QDate is invalid for a day the month lacks, so "31FEB1990" gives an invalid date.
    if (day_ok && year_ok && month == QLatin1String(kMonths[index])) return {year, index + 1, day};
  }
  return {};
}

QString StoreDateText(const QDate& date) {
  // The day and year are zero-padded, so QDate(1990, 1, 1) gives "01JAN1990".
  return QStringLiteral("%1%2%3")
      .arg(date.day(), 2, 10, QLatin1Char('0'))
      .arg(QLatin1String(kMonths[date.month() - 1]))
      .arg(date.year(), 4, 10, QLatin1Char('0'));
}

}  // namespace quor::plot
