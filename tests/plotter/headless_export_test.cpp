// quor-plot --export: the figure files a script gets, and the failures it reports.
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "plotter/figure_painter.h"
#include "tests/plotter/scratch_store.h"
#include "tests/plotter/test_registry.h"

namespace {

// Outcome of one plotter process: its exit code and its standard error as text, or -1 with "timed
// out" when it did not finish in time.
struct Run {
  int status;
  QString error_output;
};

// Starts the binary named by the QUOR_PLOT build macro and waits up to 60000 ms. A timeout returns
// status -1, which fails every caller's status check, since those expect 0 or 1. Standard error is
// decoded from the local 8-bit encoding, so the reasons can be matched as QString.
Run RunPlotter(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(QUOR_PLOT), arguments);
  if (!process.waitForFinished(60000)) return {-1, QStringLiteral("timed out")};
  return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
}

// For example, "RESERVOIR" gives "/RESERVOIR/SPAWNING/FREQ-FLOW/1950-2000//X1 - FREQUENCY CURVE/".
// initTestCase writes these records and the tests request them through this same function, so the
// names always match.
QString Curve(const QString& regime) {
  return QStringLiteral("/%1/SPAWNING/FREQ-FLOW/1950-2000//X1 - FREQUENCY CURVE/").arg(regime);
}

// Polylines drawn in a colour (the SVG sets the pen on a group), with more points than a legend sample.
int CurvesInColour(const QString& svg, const QColor& colour) {
  // The lazy capture stops at the first </g> after the opening tag, and DotMatchesEverythingOption
  // lets it span line breaks. QColor::name() yields the "#rrggbb" form that the stroke attribute
  // is compared with.
  const QRegularExpression group(QStringLiteral("<g [^>]*stroke=\"%1\"[^>]*>(.*?)</g>").arg(colour.name()),
                                 QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpression points(QStringLiteral("<polyline[^>]*points=\"([^\"]*)\""));
  int count = 0;
  for (auto in_group = group.globalMatch(svg); in_group.hasNext();) {
    const QString drawn = in_group.next().captured(1);
    for (auto polyline = points.globalMatch(drawn); polyline.hasNext();) {
      // Splitting the points attribute on spaces counts coordinate pairs. A polyline of five pairs
      // counts, while one of two or three pairs does not.
      if (polyline.next().captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts).size() > 3) ++count;
    }
  }
  return count;
}

}  // namespace

// Each slot runs the plotter as a separate process and inspects what it writes into output_. That
// temporary folder lives as long as the test object, so every slot shares one folder.
class HeadlessExportTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before all slots, so every slot reads the same store.
  void initTestCase() {
    for (const QString regime : {"EXISTING", "RESERVOIR", "DIVERSION"}) {
      store_.WriteCurve(Curve(regime), {0.05f, 0.2f, 0.5f, 0.8f, 0.95f}, {400, 300, 200, 150, 100});
    }
    std::vector<float> daily = RisingDays(400);
    // Days 50 to 79 (thirty values) become -901, the value the failure rows treat as missing. The
    // PNG export therefore has missing days inside valid data.
    std::fill(daily.begin() + 50, daily.begin() + 80, -901.0f);
    store_.WriteDaily(QStringLiteral("/EXISTING/FLOW/FLOW//1DAY/OBS/"), 1990, daily);
    // Thirty values that are all missing; the "all -901" row expects the plotter to refuse this
    // record.
    store_.WriteDaily(QStringLiteral("/EXISTING/EMPTY/FLOW//1DAY/OBS/"), 1990, std::vector<float>(30, -901));
    // The compare test expects the label "EXISTING (reference)", which this document supplies.
    store_.WriteResultsNamingReference(QStringLiteral("EXISTING"), {QStringLiteral("RESERVOIR")});
  }

  void SvgHoldsOnePathPerSeriesAndTitlesWithUnits() {
    const QString svg_file = output_.filePath(QStringLiteral("compare.svg"));
    const Run run = RunPlotter({store_.File(), QStringLiteral("--path"), Curve(QStringLiteral("RESERVOIR")),
                                QStringLiteral("--compare"), QStringLiteral("--axis"), QStringLiteral("probability"),
                                QStringLiteral("--export"), svg_file});
    QVERIFY2(run.status == 0, qPrintable(run.error_output));
    QFile file(svg_file);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    // Palette colours 0, 1 and 2 must each carry exactly one full curve and colour 3 none. The
    // comparison must therefore draw exactly three series, in palette order.
    for (std::size_t series = 0; series < 3; ++series) {
      QCOMPARE(CurvesInColour(svg, quor::plot::SeriesColour(series)), 1);
    }
    QCOMPARE(CurvesInColour(svg, quor::plot::SeriesColour(3)), 0);
    // "0.01" and "99.99" are the outermost labels of ProbabilityTicker, so their presence shows
    // the probability axis was used.
    for (const char* text : {"Exceedance probability (%)", "FLOW (CFS)", "EXISTING (reference)", "99.99", "0.01"}) {
      QVERIFY2(svg.contains(QLatin1String(text)), text);
    }
  }

  void PngIsNotBlank() {
    const QString png_file = output_.filePath(QStringLiteral("daily.png"));
    const Run run =
        RunPlotter({store_.File(), QStringLiteral("--path"), QStringLiteral("/EXISTING/FLOW/FLOW//1DAY/OBS/"),
                    QStringLiteral("--export"), png_file});
    QVERIFY2(run.status == 0, qPrintable(run.error_output));
    const QImage image(png_file);
    QVERIFY(!image.isNull());
    // The series is drawn in the palette's first colour (black); axes and texts are dark too, but a blank
    // plot has only those.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
      // qGray runs from 0 to 255, so below 100 counts as dark.
      for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    }
    // On failure the message prints the count, to show how far the figure fell short.
    QVERIFY2(dark > 3000, qPrintable(QString::number(dark)));
  }

  void PdfAndCsvAreWritten() {
    const QString pdf_file = output_.filePath(QStringLiteral("curves.pdf"));
    const QString csv_file = output_.filePath(QStringLiteral("curves.csv"));
    // Only the output suffix differs between the two runs, so the file format follows the export
    // file name.
    for (const QString& file : {pdf_file, csv_file}) {
      const Run run = RunPlotter({store_.File(), QStringLiteral("--path"), Curve(QStringLiteral("EXISTING")),
                                  QStringLiteral("--axis"), QStringLiteral("log"), QStringLiteral("--export"), file});
      QVERIFY2(run.status == 0, qPrintable(run.error_output));
    }
    QFile pdf(pdf_file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QFile csv(csv_file);
    QVERIFY(csv.open(QIODevice::ReadOnly | QIODevice::Text));
    // The header holds the series column, then the two axis titles. The first row traces the first
    // written point: ordinate 0.05 shown as percent 5, and value 400.
    QCOMPARE(QString::fromUtf8(csv.readLine()), QStringLiteral("series,Exceedance probability (%),FLOW (CFS)\n"));
    QCOMPARE(QString::fromUtf8(csv.readLine()), QStringLiteral("EXISTING,5,400\n"));
  }

  // Each row feeds one run of the slot below with plotter arguments and a text that standard error
  // must contain.
  void FailuresExitWithTheReasonAndWriteNothing_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");
    const QString store = store_.File();
    // none.rkv is never created in output_.
    QTest::newRow("missing file") << QStringList{output_.filePath("none.rkv"), "--path", Curve("EXISTING")}
                                  << "quor-plot: The store file " + output_.filePath("none.rkv") + " does not exist.";
    // No "GONE" regime is ever written, so this pathname is absent from an existing store.
    QTest::newRow("vanished record") << QStringList{store, "--path", Curve("GONE")}
                                     << "quor-plot: Record " + Curve("GONE") + " is no longer in " + store + ".";
    QTest::newRow("all -901") << QStringList{store, "--path", "/EXISTING/EMPTY/FLOW//1DAY/OBS/"}
                              << "holds only missing values (-901)";
    QTest::newRow("no path") << QStringList{store} << "quor-plot: --export needs at least one --path";
  }
  void FailuresExitWithTheReasonAndWriteNothing() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    const QString svg_file = output_.filePath(QStringLiteral("failed.svg"));
    // Every row exports to the same failed.svg, so a file left behind by one row would also fail
    // the rows after it.
    const Run run = RunPlotter(arguments << QStringLiteral("--export") << svg_file);
    QCOMPARE(run.status, 1);
    QVERIFY2(run.error_output.contains(reason), qPrintable(run.error_output));
    QVERIFY(!QFileInfo::exists(svg_file));
  }

 private:
  // The store is opened through the store library for the test object's lifetime, at
  // Arrays/arrays.rkv in a folder of its own.
  ScratchStore store_;
  QTemporaryDir output_;
};

// Registers the class under this name, so test_main runs it when given that name as its first
// argument.
static const RegisterTest<HeadlessExportTest> kRegistered("HeadlessExportTest");

#include "headless_export_test.moc"
