// SPDX-License-Identifier: GPL-3.0-or-later
// The period in which a store series has data, and the period two series share: what the catalog
// browser shows under its pathnames and writes as the flow regime's period.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

#include "editor/catalog/catalog_pathname.h"

namespace quor::ui {

// First and last day with data as day numbers; 0 is not known.
struct SeriesPeriod {
  std::int32_t first = 0;
  std::int32_t last = 0;
};

struct CommonPeriod {
  std::int32_t start = 0;
  std::int32_t end = 0;
};

// PeriodProbe: `blocks` are the full pathnames of the series' records (one per date block). The first
// block's year is read forward to its first value that is not missing, the last block's year backward to
// its last one. Raises 700 when the store cannot be opened and 0x80042001 on a severe read failure.
SeriesPeriod ProbeSeriesPeriod(const QString& store_file, const catalog::CatalogPathname& series,
                               const QStringList& blocks);

// The days both series cover; without a rating curve the later start and the earlier end (a series without
// a last day does not limit the end), with one the flow's days (the stage's when the flow has none).
// None when the two do not overlap.
std::optional<CommonPeriod> ConcurrentPeriod(const SeriesPeriod& flow, const SeriesPeriod& stage, bool rating_curve);

// The short date of a day number ("M/D/YYYY") and back; 0 for an empty or unreadable text.
QString ShortDateText(std::int32_t day);
std::int32_t DayOfShortDate(const QString& text);

}  // namespace quor::ui
