// Figures from stores: missing values as gaps, "Compare regimes" grouping, selected values, bad input.
#include <qcustomplot.h>

#include <QTest>
#include <cmath>

#include "plotter/figure_loader.h"
#include "plotter/figure_painter.h"
#include "plotter/plot_error.h"
#include "plotter/probability_scale.h"
#include "plotter/reference_regime.h"
#include "tests/plotter/scratch_store.h"
#include "tests/plotter/test_registry.h"

using namespace quor::plot;

namespace {

// D is left empty, naming the whole series rather than one yearly block.
const QString kSeries = QStringLiteral("/EXISTING/FLOW/FLOW//1DAY/OBS/");

// Each call opens a new reader and catalog on the store file, so records written just before are
// seen.
Figure Load(const ScratchStore& store, const PlotRequest& request) {
  StoreReader reader(store.File());
  const StoreCatalog catalog(reader.Catalog());
  return LoadFigure(reader, catalog, request, ReferenceRegime(store.File()));
}

Figure Load(const ScratchStore& store, const QStringList& pathnames, bool compare = false) {
  PlotRequest request;
  request.pathnames = pathnames;
  request.compare_regimes = compare;
  return Load(store, request);
}

// Only lines are named; selected values (markers) and levels are left out.
QStringList LineNames(const Figure& figure) {
  QStringList names;
  for (const FigureSeries& series : figure.series) {
    if (series.style == SeriesStyle::kLine) names << series.name;
  }
  return names;
}

QString Curve(const QString& regime, const QString& relationship) {
  return QStringLiteral("/%1/%2/FREQ-FLOW/1950-2000//X1 - FREQUENCY CURVE/").arg(regime, relationship);
}

QString SelectedValue(const QString& regime, const QString& relationship) {
  return QStringLiteral("/%1/%2/FREQ-FLOW///X2 - STATISTICAL RESULT/").arg(regime, relationship);
}

// Three regimes with two relationships' frequency curves and selected values.
void WriteRegimeCurves(ScratchStore& store) {
  // Regimes are written in neither alphabetical nor reference order, so the order tests below see
  // the ordering the loader applies, not the write order.
  for (const QString regime : {"RESERVOIR", "EXISTING", "DIVERSION"}) {
    for (const QString relationship : {"SPAWNING", "SUMMER LOW"}) {
      // Every curve holds the same numbers; only the pathnames tell them apart.
      store.WriteCurve(Curve(regime, relationship), {0.1f, 0.5f, 0.9f}, {300, 200, 100});
      store.WriteCurve(SelectedValue(regime, relationship), {0.5f}, {200});
    }
  }
}

}  // namespace

class FigureTest : public QObject {
  Q_OBJECT

 private slots:
  void MissingValuesAreGapsNeverValues() {
    ScratchStore store;
    std::vector<float> values = RisingDays(365);
    values[0] = values[1] = -901;  // leading: trimmed
    values[100] = values[101] = values[102] = -901;
    values[364] = -901;  // trailing: trimmed
    store.WriteDaily(kSeries, 1990, values);
    const Figure figure = Load(store, {kSeries});
    QVERIFY2(figure.problems.isEmpty(), qPrintable(figure.problems.join('\n')));
    QCOMPARE(figure.kind, PlotKind::kTimeSeries);
    QCOMPARE(figure.series.size(), std::size_t{1});
    const FigureSeries& series = figure.series.front();
    // 365 values less 2 leading and 1 trailing missing ones leave 362 points; the interior gap
    // stays as NaN points.
    QCOMPARE(series.y.size(), std::size_t{362});
    // With 1 and 2 January trimmed, the first point falls on 3 January, in seconds since the epoch
    // in UTC.
    QCOMPARE(series.x.front(), double(QDateTime(QDate(1990, 1, 3), QTime(0, 0), Qt::UTC).toSecsSinceEpoch()));
    QCOMPARE(series.x[1] - series.x[0], 86400.0);
    // Trimming two leading days shifts indices by 2: values[100..102] become y[98..100].
    for (const std::size_t gap : {98, 99, 100}) QVERIFY(std::isnan(series.y[gap]));
    QCOMPARE(series.y[97], double(values[99]));
    QCOMPARE(series.y[101], double(values[103]));

    // Drawn, the lowest value on the plot is the series' lowest real value, not -901.
    QCustomPlot plot;
    DrawFigure(plot, figure);
    bool found = false;
    const QCPRange range = plot.graph(0)->getValueRange(found);
    QVERIFY(found);
    // NaN points do not count, so the drawn range starts at values[2], the first value kept.
    QCOMPARE(range.lower, double(values[2]));
    QVERIFY(plot.yAxis->range().lower > -100);
    QCOMPARE(plot.xAxis->label(), QStringLiteral("Date"));
    QCOMPARE(plot.yAxis->label(), QStringLiteral("FLOW (CFS)"));
  }

  void CompareRegimesOverlaysEveryRegimeReferenceFirst() {
    ScratchStore store;
    WriteRegimeCurves(store);
    // The results name EXISTING as the reference, so it is listed first with "(reference)" though
    // it was written second.
    store.WriteResultsNamingReference(QStringLiteral("EXISTING"),
                                      {QStringLiteral("RESERVOIR"), QStringLiteral("DIVERSION")});
    const Figure figure = Load(store, {Curve(QStringLiteral("RESERVOIR"), QStringLiteral("SPAWNING"))}, true);
    QVERIFY2(figure.problems.isEmpty(), qPrintable(figure.problems.join('\n')));
    QCOMPARE(LineNames(figure), QStringList({QStringLiteral("EXISTING (reference)"), QStringLiteral("DIVERSION"),
                                             QStringLiteral("RESERVOIR")}));
    // Each curve is followed by its selected value, in the curve's place.
    QCOMPARE(figure.series.size(), std::size_t{6});
    QCOMPARE(figure.series[1].name, QStringLiteral("EXISTING selected value"));
    QCOMPARE(figure.series[1].style, SeriesStyle::kMarker);
    // The stored probability 0.5 is placed at ProbabilityPosition(50), so stored fractions are
    // drawn as percentages.
    QCOMPARE(figure.series[1].x.front(), ProbabilityPosition(50));
    QCOMPARE(figure.kind, PlotKind::kExceedance);
    QCOMPARE(figure.x_title, QStringLiteral("Exceedance probability (%)"));
    QCOMPARE(figure.y_title, QStringLiteral("FLOW (CFS)"));
  }

  void CompareRegimesWithoutResultsKeepsRegimeOrder() {
    ScratchStore store;
    WriteRegimeCurves(store);
    // No results are written, so no regime is the reference and no name gets the suffix.
    const Figure figure = Load(store, {Curve(QStringLiteral("RESERVOIR"), QStringLiteral("SUMMER LOW"))}, true);
    QCOMPARE(LineNames(figure),
             QStringList({QStringLiteral("DIVERSION"), QStringLiteral("EXISTING"), QStringLiteral("RESERVOIR")}));
  }

  void OverlaidRecordsAreNamedByWhatTellsThemApart() {
    ScratchStore store;
    WriteRegimeCurves(store);
    const Figure figure = Load(store, {Curve(QStringLiteral("EXISTING"), QStringLiteral("SPAWNING")),
                                       Curve(QStringLiteral("EXISTING"), QStringLiteral("SUMMER LOW"))});
    // Both curves are EXISTING and differ only in the B part, so each line is named by its
    // relationship.
    QCOMPARE(LineNames(figure), QStringList({QStringLiteral("SPAWNING"), QStringLiteral("SUMMER LOW")}));
  }

  void ASelectedMeanIsALevel() {
    ScratchStore store;
    store.WriteCurve(Curve(QStringLiteral("EXISTING"), QStringLiteral("MEAN")), {0.25f, 0.75f}, {30, 10});
    // The selected value's probability is negative (-0.5), and the figure draws it as a level at
    // 17, not as a marker.
    store.WriteCurve(SelectedValue(QStringLiteral("EXISTING"), QStringLiteral("MEAN")), {-0.5f}, {17});
    const Figure figure = Load(store, {Curve(QStringLiteral("EXISTING"), QStringLiteral("MEAN"))});
    QCOMPARE(figure.series.size(), std::size_t{2});
    QCOMPARE(figure.series[1].style, SeriesStyle::kLevel);
    QCOMPARE(figure.series[1].y, std::vector<double>{17});
  }

  void RecordProblemsNameFileAndRecord_data() {
    QTest::addColumn<QString>("pathname");
    QTest::addColumn<QString>("problem");
    QTest::newRow("vanished") << QStringLiteral("/EXISTING/GONE/FLOW//1DAY/OBS/") << QStringLiteral("is no longer in");
    QTest::newRow("all -901") << QStringLiteral("/EXISTING/EMPTY/FLOW//1DAY/OBS/")
                              << QStringLiteral("holds only missing values (-901)");
    QTest::newRow("curve over time") << QStringLiteral("/EXISTING/RATING CURVE/FLOW-STAGE///ALL/")
                                     << QStringLiteral("cannot be drawn over time");
  }
  void RecordProblemsNameFileAndRecord() {
    QFETCH(QString, pathname);
    QFETCH(QString, problem);
    ScratchStore store;
    store.WriteDaily(kSeries, 1990, RisingDays(20));
    store.WriteDaily(QStringLiteral("/EXISTING/EMPTY/FLOW//1DAY/OBS/"), 1990, std::vector<float>(20, -901));
    store.WriteCurve(QStringLiteral("/EXISTING/RATING CURVE/FLOW-STAGE///ALL/"), {1, 2}, {3, 4}, "CFS", "FEET");
    PlotRequest request;
    request.pathnames = QStringList{kSeries, pathname};
    // The kind is forced to time series, so the rating curve fails as "cannot be drawn over time"
    // instead of being drawn as a rating.
    request.options.kind = PlotKind::kTimeSeries;
    const Figure figure = Load(store, request);
    // The good record is still drawn.
    QCOMPARE(figure.series.size(), std::size_t{1});
    QCOMPARE(figure.problems.size(), 1);
    QVERIFY2(figure.problems.front().contains(problem), qPrintable(figure.problems.front()));
    // Each problem names both the store file and the record's pathname.
    QVERIFY(figure.problems.front().contains(store.File()));
    QVERIFY(figure.problems.front().contains(pathname));
  }

  void RatingCurveIsFlowAgainstStage() {
    ScratchStore store;
    const QString rating = QStringLiteral("/EXISTING/RATING CURVE/FLOW-STAGE///01OCT1950 TO 30SEP2000/");
    // The -901 in the third place is missing, so that point is dropped with its stage: x keeps 10,
    // 20 and 40.
    store.WriteCurve(rating, {10, 20, -901, 40}, {1, 2, 3, 4}, "CFS", "FEET");
    const Figure figure = Load(store, {rating});
    QCOMPARE(figure.kind, PlotKind::kRating);
    QCOMPARE(figure.x_title, QStringLiteral("FLOW (CFS)"));
    QCOMPARE(figure.y_title, QStringLiteral("STAGE (FEET)"));
    QCOMPARE(figure.series.front().x, (std::vector<double>{10, 20, 40}));
  }

  void ADailySeriesSwitchesToItsDurationCurve() {
    ScratchStore store;
    // With -901 dropped, 5, 1 and 3 remain; sorted down to 5, 3, 1, they sit at i/(n+1) with n =
    // 3, giving 25, 50 and 75 percent.
    store.WriteDaily(kSeries, 1990, {5, -901, 1, 3});
    PlotRequest request;
    request.pathnames = QStringList{kSeries};
    request.options.kind = PlotKind::kExceedance;
    request.options.exceedance = ExceedanceScale::kLinear;
    const Figure figure = Load(store, request);
    QCOMPARE(figure.series.front().y, (std::vector<double>{5, 3, 1}));
    QCOMPARE(figure.series.front().x, (std::vector<double>{25, 50, 75}));
  }

  void BadFilesAreNamedInTheFailure_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QByteArray() << QStringLiteral("does not exist");
    QTest::newRow("text") << QByteArray("date,value\n1/1/1990,3\n") << QStringLiteral("Cannot read the store file");
    // The length 40 is given because the text holds a \0, at which a plain C string would stop.
    QTest::newRow("damaged") << QByteArray("SQLite format 3\0garbage garbage garbage", 40)
                             << QStringLiteral("Cannot read the store file");
  }
  void BadFilesAreNamedInTheFailure() {
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("arrays.rkv"));
    // Empty content writes nothing, so the "missing" row has no file at all.
    if (!content.isEmpty()) {
      QFile written(file);
      QVERIFY(written.open(QIODevice::WriteOnly));
      written.write(content);
    }
    // The failure may come from opening the store or from reading its catalog, so both are inside
    // the try.
    try {
      StoreReader reader(file);
      reader.Catalog();
      QFAIL("no failure");
    } catch (const PlotError& error) {
      QVERIFY2(error.Text().contains(reason), qPrintable(error.Text()));
      QVERIFY(error.Text().contains(file));
    }
    // The plotter never creates the file it was asked to read.
    QCOMPARE(QFileInfo(file).size(), qint64(content.size()));
  }
};

static const RegisterTest<FigureTest> kRegistered("FigureTest");

#include "figure_test.moc"
