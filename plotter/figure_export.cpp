// Figure files: images through QCustomPlot (SVG through QSvgGenerator) and the plotted values as CSV.
#include "plotter/figure_export.h"

#include <qcustomplot.h>

#include <QFileInfo>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QTextStream>
#include <cmath>

#include "plotter/plot_error.h"

namespace quor::plot {

namespace {

// The suffix is lower-cased, so "PLOT.PNG" matches "png".
QString Suffix(const QString& file) { return QFileInfo(file).suffix().toLower(); }

[[noreturn]] void FailWrite(const QString& file, const QString& detail) {
  throw PlotError(QObject::tr("Cannot write %1: %2.").arg(file, detail));
}

// Paints the plot at the export size into an SVG generator. Returns false when the painter cannot
// begin, or when it reports failure at the end.
bool SaveSvg(QCustomPlot& plot, const QString& file) {
  QSvgGenerator generator;
  generator.setFileName(file);
  generator.setSize(QSize(kExportWidth, kExportHeight));
  generator.setViewBox(QRect(0, 0, kExportWidth, kExportHeight));
  generator.setTitle(QStringLiteral("Tolv-Quor Plotter"));
  QCPPainter painter;
  if (!painter.begin(&generator)) return false;
  plot.toPainter(&painter, kExportWidth, kExportHeight);
  return painter.end();
}

// A field is quoted only when it holds a comma or a double quote, and quotes inside are doubled:
// a"b becomes "a""b".
QString CsvField(const QString& text) {
  if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))) return text;
  return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Stored values are single precision: seven digits say all they hold.
QString CsvNumber(double value) { return std::isnan(value) ? QString() : QString::number(value, 'g', 7); }

// Dates over time, the percent itself on the probability scale, else the number.
QString CsvKey(const Figure& figure, const FigureSeries& series, std::size_t index) {
  // A time at midnight UTC is written as a date alone, such as 2000-01-31; any other time is
  // written as an ISO date and time.
  if (figure.kind == PlotKind::kTimeSeries) {
    const QDateTime time = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(series.x[index]), Qt::UTC);
    return time.time() == QTime(0, 0) ? time.date().toString(Qt::ISODate) : time.toString(Qt::ISODate);
  }
  // Uses the percent when the series has one, so the probability scale writes percentages rather
  // than axis positions; otherwise it uses x.
  return CsvNumber(series.percent.empty() ? series.x[index] : series.percent[index]);
}

}  // namespace

bool IsExportSuffix(const QString& file) {
  const QString suffix = Suffix(file);
  return suffix == QLatin1String("png") || suffix == QLatin1String("svg") || suffix == QLatin1String("pdf") ||
         suffix == QLatin1String("csv");
}

// CSV needs no plot and returns through its own writer. For the image formats, written collects
// the result, and an unknown suffix throws before that result is checked.
void ExportFigure(QCustomPlot& plot, const Figure& figure, const QString& file) {
  const QString suffix = Suffix(file);
  bool written = false;
  if (suffix == QLatin1String("csv")) {
    WriteFigureCsv(figure, file);
    return;
  }
  if (suffix == QLatin1String("png")) {
    written = plot.savePng(file, kExportWidth, kExportHeight);
  } else if (suffix == QLatin1String("svg")) {
    written = SaveSvg(plot, file);
  } else if (suffix == QLatin1String("pdf")) {
    written = plot.savePdf(file, kExportWidth, kExportHeight, QCP::epNoCosmetic, QStringLiteral("quor-plot"));
  } else {
    FailWrite(file, QObject::tr("the file name must end in .png, .svg, .pdf or .csv"));
  }
  if (!written) FailWrite(file, QObject::tr("the file could not be created"));
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
// leaves any earlier file as it was.
void WriteFigureCsv(const Figure& figure, const QString& file) {
  QSaveFile output(file);
  if (!output.open(QIODevice::WriteOnly | QIODevice::Text)) FailWrite(file, output.errorString());
  QTextStream stream(&output);
  // The header row is the word series followed by the two axis titles.
  stream << "series," << CsvField(figure.x_title) << ',' << CsvField(figure.y_title) << '\n';
  for (const FigureSeries& series : figure.series) {
    for (std::size_t index = 0; index < series.y.size(); ++index) {
      // A level has no x, so its key field is left empty.
      const QString key = series.style == SeriesStyle::kLevel ? QString() : CsvKey(figure, series, index);
      stream << CsvField(series.name) << ',' << key << ',' << CsvNumber(series.y[index]) << '\n';
    }
  }
  stream.flush();
  if (!output.commit()) FailWrite(file, output.errorString());
}

}  // namespace quor::plot
