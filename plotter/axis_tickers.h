// Axis tickers the figure needs beyond QCustomPlot's own: the normal-probability exceedance axis and a date
// axis whose labels follow the visible span.
#pragma once

#include <qcustomplot.h>

namespace quor::plot {

// Ticks at the exceedance probabilities of kProbabilityTicks, labelled in percent.
class ProbabilityTicker : public QCPAxisTicker {
 protected:
  QVector<double> createTickVector(double tick_step, const QCPRange& range) override;
  QVector<double> createSubTickVector(int sub_tick_count, const QVector<double>& ticks) override;
  QString getTickLabel(double tick, const QLocale& locale, QChar format_char, int precision) override;
};

// Years over decades, months over a few years, days below.
class DateTicker : public QCPAxisTickerDateTime {
 public:
  DateTicker();

 protected:
  double getTickStep(const QCPRange& range) override;
};

}  // namespace quor::plot
