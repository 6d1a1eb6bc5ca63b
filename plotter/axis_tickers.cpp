// The probability and date tickers.
#include "plotter/axis_tickers.h"

#include <cmath>

#include "plotter/probability_scale.h"

namespace quor::plot {

// The tick step QCustomPlot proposes is ignored. Ticks go only at the fixed percentages of
// kProbabilityTicks whose axis positions fall inside the visible range.
QVector<double> ProbabilityTicker::createTickVector(double /*tick_step*/, const QCPRange& range) {
  QVector<double> ticks;
  for (const double percent : kProbabilityTicks) {
    const double position = ProbabilityPosition(percent);
    if (range.contains(position)) ticks << position;
  }
  return ticks;
}

// Returns none, so no minor ticks are drawn between the probability ticks.
QVector<double> ProbabilityTicker::createSubTickVector(int /*sub_tick_count*/, const QVector<double>& /*ticks*/) {
  return {};
}

QString ProbabilityTicker::getTickLabel(double tick, const QLocale& locale, QChar /*format_char*/, int /*precision*/) {
  // Four significant digits give "0.01", "50" and "99.99" back from the rounded-trip position.
  return locale.toString(PercentAtPosition(tick), 'g', 4);
}

DateTicker::DateTicker() { setDateTimeSpec(Qt::UTC); }

// The label format is set from the visible span, in seconds, before the base class picks the step.
// Over three years it shows the year, over 60 days the month and year, over two days the date, and
// otherwise the day and time.
double DateTicker::getTickStep(const QCPRange& range) {
  constexpr double kDay = 86400;
  if (range.size() > 3 * 365 * kDay) {
    setDateTimeFormat(QStringLiteral("yyyy"));
  } else if (range.size() > 60 * kDay) {
    setDateTimeFormat(QStringLiteral("MMM yyyy"));
  } else if (range.size() > 2 * kDay) {
    setDateTimeFormat(QStringLiteral("d MMM yyyy"));
  } else {
    setDateTimeFormat(QStringLiteral("d MMM hh:mm"));
  }
  return QCPAxisTickerDateTime::getTickStep(range);
}

}  // namespace quor::plot
