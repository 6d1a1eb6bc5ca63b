// The normal-probability exceedance axis: where probabilities sit and how the ticks read.
#include <QTest>
#include <cmath>

#include "plotter/axis_tickers.h"
#include "plotter/probability_scale.h"
#include "tests/plotter/test_registry.h"

using quor::plot::PercentAtPosition;
using quor::plot::ProbabilityPosition;

class ProbabilityScaleTest : public QObject {
  Q_OBJECT

 private slots:
  void PositionIsTheStandardNormalQuantile_data() {
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("position");
    // Reference quantiles of the standard normal distribution.
    QTest::newRow("0.01") << 0.01 << -3.719016485;
    QTest::newRow("0.1") << 0.1 << -3.090232306;
    QTest::newRow("1") << 1.0 << -2.326347874;
    QTest::newRow("2.275") << 2.275013195 << -2.0;
    QTest::newRow("5") << 5.0 << -1.644853627;
    QTest::newRow("15.87") << 15.86552539 << -1.0;
    QTest::newRow("50") << 50.0 << 0.0;
    QTest::newRow("84.13") << 84.13447461 << 1.0;
    QTest::newRow("95") << 95.0 << 1.644853627;
    QTest::newRow("99.99") << 99.99 << 3.719016485;
  }
  void PositionIsTheStandardNormalQuantile() {
    QFETCH(double, percent);
    QFETCH(double, position);
    // Nine decimals: far finer than a pixel on any axis.
    QVERIFY2(std::fabs(ProbabilityPosition(percent) - position) < 1e-8, qPrintable(QString::number(percent)));
    QVERIFY(std::fabs(PercentAtPosition(position) - percent) < 1e-7);
  }

  void NoughtAndAHundredPercentStayOnTheAxis() {
    // Plotting positions of 0 and 1 (California, discrete) must not fly off to infinity.
    for (const double percent : {0.0, -5.0, 100.0, 130.0}) {
      QVERIFY(std::isfinite(ProbabilityPosition(percent)));
      QVERIFY(std::fabs(ProbabilityPosition(percent)) < 4.5);
    }
    QVERIFY(ProbabilityPosition(0.0) < ProbabilityPosition(0.01));
    QVERIFY(ProbabilityPosition(100.0) > ProbabilityPosition(99.99));
  }

  void TicksReadInPercentFromPointOneHundredthToNinetyNineNinetyNine() {
    quor::plot::ProbabilityTicker ticker;
    QVector<double> ticks, sub_ticks;
    QVector<QString> labels;
    ticker.generate(QCPRange(-4, 4), QLocale::c(), QLatin1Char('g'), 6, ticks, &sub_ticks, &labels);
    QCOMPARE(labels, QVector<QString>({"0.01", "0.1", "1", "5", "10", "20", "30", "50", "70", "80", "90", "95", "99",
                                       "99.9", "99.99"}));
    QVERIFY(sub_ticks.isEmpty());
    QVERIFY(std::is_sorted(ticks.begin(), ticks.end()));
    // A zoomed view keeps only the ticks inside it.
    ticker.generate(QCPRange(-0.5, 0.9), QLocale::c(), QLatin1Char('g'), 6, ticks, &sub_ticks, &labels);
    QCOMPARE(labels, QVector<QString>({"50", "70", "80"}));
  }
};

static const RegisterTest<ProbabilityScaleTest> kRegistered("ProbabilityScaleTest");

#include "probability_scale_test.moc"
