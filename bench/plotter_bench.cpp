// plotter_bench.cpp: twenty regimes' 100-year daily series overlaid ("Compare regimes") from an arrays
// store: loading (open, catalog, read, figure), drawing the loaded figure, and repainting it offscreen.
#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <QImage>
#include <cmath>

#include "bench/bench_store.h"
#include "plotter/figure_export.h"
#include "plotter/figure_loader.h"
#include "plotter/figure_painter.h"

namespace {

using namespace quor::plot;

constexpr int kRegimes = 20;
constexpr int kDays = 36525;  // 01JAN1950 to 31DEC2049

QString Pathname(int regime) {
  return QStringLiteral("/REGIME %1/SPAWNING/FLOW//1DAY/T1 - SEASONAL EXTRACTS/").arg(regime, 2, 10, QLatin1Char('0'));
}

// The arrays store of the benchmark, written once: each regime a seasonal flow with a few missing days.
const quor::bench::BenchStore& Store() {
  static const quor::bench::BenchStore store(
      QStringLiteral("arrays.rkv"),
      [] {
        QStringList pathnames;
        for (int regime = 0; regime < kRegimes; ++regime) pathnames << Pathname(regime);
        return pathnames;
      }(),
      kDays,
      [](int regime, int day) {
        const double season = std::sin(2 * M_PI * day / 365.25);
        return day % 401 == 0 ? -901.0f : static_cast<float>(300 + 20 * regime + 250 * season + day % 37);
      });
  return store;
}

Figure LoadTwentyRegimes() {
  StoreReader reader(Store().File());
  const StoreCatalog catalog(reader.Catalog());
  PlotRequest request;
  request.pathnames = QStringList{Pathname(0)};
  request.compare_regimes = true;
  return LoadFigure(reader, catalog, request, QString());
}

void BM_LoadTwentyRegimes(benchmark::State& state) {
  Store();
  for (auto _ : state) {
    const Figure figure = LoadTwentyRegimes();
    if (figure.series.size() != kRegimes) state.SkipWithError("not every regime was read");
    benchmark::DoNotOptimize(figure.series.data());
  }
}
BENCHMARK(BM_LoadTwentyRegimes)->Unit(benchmark::kMillisecond);

void Render(QCustomPlot& plot, QImage& image) {
  QCPPainter painter(&image);
  plot.toPainter(&painter, image.width(), image.height());
}

// Handing the figure to the plot and the first paint.
void BM_DrawTwentyRegimes(benchmark::State& state) {
  const Figure figure = LoadTwentyRegimes();
  QCustomPlot plot;
  SetUpPlot(plot);
  QImage image(kExportWidth, kExportHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    DrawFigure(plot, figure);
    Render(plot, image);
  }
}
BENCHMARK(BM_DrawTwentyRegimes)->Unit(benchmark::kMillisecond);

// Repainting what is drawn (a resize, an exposed window), anti-aliased.
void BM_RepaintTwentyRegimes(benchmark::State& state) {
  Figure figure = LoadTwentyRegimes();
  figure.series.resize(static_cast<std::size_t>(state.range(0)));
  QCustomPlot plot;
  SetUpPlot(plot);
  DrawFigure(plot, figure);
  QImage image(kExportWidth, kExportHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) Render(plot, image);
}
BENCHMARK(BM_RepaintTwentyRegimes)->Arg(1)->Arg(kRegimes)->Unit(benchmark::kMillisecond);

}  // namespace
