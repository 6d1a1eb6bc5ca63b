// SPDX-License-Identifier: GPL-3.0-or-later
// The catalog browser over a store of 100,000 records (2,000 daily series of 50 yearly blocks): the time
// to catalogue it, and the longest time the window's event loop was held by one step, measured as the
// longest gap between the ticks of a 5 ms heartbeat timer. Runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <vector>

#include "editor/catalog/catalog_tree_model.h"
#include "editor/catalog/catalog_tree_widget.h"
#include "editor/ui/catalog_browser.h"
#include "engine/core/dates.h"
#include "engine/store/tolv_rkv_file.h"

namespace {

constexpr int kSeries = 2000;
constexpr int kYears = 50;

// Written once: the store takes longer to write than to catalogue.
const QString& LargeStore() {
  static QTemporaryDir folder;
  static const QString file = folder.filePath(QStringLiteral("large.rkv"));
  static bool written = false;
  if (!written) {
    quor::TolvRkvFile store;
    store.OpenStore(file.toStdString());
    const std::vector<float> values(
        static_cast<std::size_t>(quor::DayNumber(1950 + kYears, 1, 1) - quor::DayNumber(1950, 1, 1)), 1.0F);
    std::int32_t status = 0;
    for (int series = 0; series < kSeries; ++series) {
      const QString pathname = QStringLiteral("/BASIN %1/GAUGE %2/FLOW//1DAY/OBS/").arg(series / 100).arg(series);
      store.WriteRegularSeries(pathname.toStdString(), quor::DayNumber(1950, 1, 1) + 1.0 / 1440.0, values, "CFS",
                               "PER-AVER", 0, status);
    }
    written = true;
  }
  return file;
}

void CatalogueLargeStore(benchmark::State& state) {
  const QString& file = LargeStore();
  double longest_gap = 0;
  for (auto _ : state) {
    pugi::xml_document document;
    quor::ui::CatalogBrowser browser(nullptr, document.append_child("RKVinfo"), file);
    QElapsedTimer since_beat;
    QTimer heartbeat;
    heartbeat.setInterval(5);
    QObject::connect(&heartbeat, &QTimer::timeout,
                     [&] { longest_gap = std::max(longest_gap, static_cast<double>(since_beat.restart())); });
    since_beat.start();
    heartbeat.start();
    browser.show();
    while (browser.Cataloguing()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    state.counters["leaves"] = browser.Tree().Model().LeafCount();
  }
  state.counters["records"] = kSeries * kYears;
  state.counters["longest_held_ms"] = longest_gap;
}
BENCHMARK(CatalogueLargeStore)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
