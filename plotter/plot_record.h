// Records as the plotter reads them from a store: a regular series or one paired-data record.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "editor/catalog/catalog_pathname.h"

namespace quor::plot {

inline constexpr float kMissingValue = -901.0f;

struct RegularSeries {
  QDateTime start;  // UTC time of the first value
  qint64 interval_seconds = 0;
  std::vector<float> values;
  QString units;
  QString type;
};

// Ordinates and one or more curves, each as long as the ordinates.
struct PairedData {
  std::vector<float> ordinates;
  std::vector<std::vector<float>> curves;
  QString units1, units2;
  QStringList labels;
};

struct PlotRecord {
  catalog::CatalogPathname parts;  // D holds the record's own D for paired data, "" for a series
  bool is_series = true;
  RegularSeries series;
  PairedData paired;
};

}  // namespace quor::plot
