// SPDX-License-Identifier: GPL-3.0-or-later
// The catalog browser over a store of 100,000 records (2,000 daily series of 50 yearly blocks): the time
// to catalogue it, and the longest time the window's event loop was held, measured as the longest gap
// between the ticks of a 5 ms heartbeat timer. Beside it, the one step that stays on the window's thread
// however large the catalog: handing the built tree to the view. Runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <vector>

#include "bench/bench_store.h"
#include "editor/catalog/catalog_tree_builder.h"
#include "editor/catalog/catalog_tree_model.h"
#include "editor/catalog/catalog_tree_widget.h"
#include "editor/ui/catalog_browser.h"
#include "engine/core/dates.h"

namespace {

constexpr int kSeries = 2000;
constexpr int kYears = 50;

// Written once: the store takes longer to write than to catalogue.
const QString& LargeStore() {
  static const quor::bench::BenchStore store(
      QStringLiteral("large.rkv"),
      [] {
        QStringList pathnames;
        for (int series = 0; series < kSeries; ++series)
          pathnames << QStringLiteral("/BASIN %1/GAUGE %2/FLOW//1DAY/OBS/").arg(series / 100).arg(series);
        return pathnames;
      }(),
      quor::DayNumber(1950 + kYears, 1, 1) - quor::DayNumber(1950, 1, 1), [](int, int) { return 1.0F; });
  return store.File();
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

// Showing a built tree of range(0) series of range(1) records each in a visible tree view. The browser
// builds the tree and lets the old one go beside the window, so those are not timed.
void ShowBuiltTree(benchmark::State& state) {
  std::vector<quor::catalog::CatalogPathname> records;
  for (int series = 0; series < state.range(0); ++series) {
    for (int block = 0; block < state.range(1); ++block) {
      records.push_back({QStringLiteral("RTS"), QStringLiteral("BASIN %1").arg(series / 100),
                         QStringLiteral("GAUGE %1").arg(series), QStringLiteral("FLOW"),
                         QStringLiteral("01JAN%1").arg(1950 + block), QStringLiteral("1DAY"), QStringLiteral("OBS")});
    }
  }
  quor::catalog::SortCatalogRecords(records);
  quor::catalog::CatalogTreeWidget widget;
  widget.show();
  for (auto _ : state) {
    state.PauseTiming();
    widget.TakeTree().reset();
    quor::catalog::CatalogTree tree = quor::catalog::BuildCatalogTree(QStringLiteral("large.rkv"), records);
    state.ResumeTiming();
    widget.SetTree(std::move(tree));
    QCoreApplication::processEvents();
  }
  state.counters["records"] = static_cast<double>(records.size());
}
BENCHMARK(ShowBuiltTree)->Args({2000, 50})->Args({100000, 1})->Unit(benchmark::kMillisecond);

}  // namespace
