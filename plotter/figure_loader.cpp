// Choosing, reading and naming the records of one plot.
#include "plotter/figure_loader.h"

#include <algorithm>
#include <array>

#include "plotter/plot_error.h"
#include "plotter/plot_messages.h"

namespace quor::plot {

namespace {

// entry is the record to read; curve is null for a record asked for in its own right.
struct Wanted {
  const CatalogEntry* entry;
  const CatalogEntry* curve;  // for the selected value of a curve: that curve, which names it
};

// Gathers the requested entries in order and without duplicates; when comparing regimes, each
// entry is replaced by its group of regimes. A pathname missing from the catalog is reported and
// skipped.
std::vector<Wanted> WantedEntries(const StoreCatalog& catalog, const PlotRequest& request, const QString& reference,
                                  QStringList& problems, const QString& file) {
  std::vector<const CatalogEntry*> entries;
  for (const QString& pathname : request.pathnames) {
    const CatalogEntry* entry = catalog.Find(pathname);
    if (entry == nullptr) {
      problems << messages::RecordVanished(file, pathname);
      continue;
    }
    std::vector<const CatalogEntry*> group{entry};
    if (request.compare_regimes) group = catalog.Regimes(*entry, reference);
    for (const CatalogEntry* member : group) {
      if (std::find(entries.begin(), entries.end(), member) == entries.end()) entries.push_back(member);
    }
  }
  std::vector<Wanted> wanted;
  // Selected values are added only for automatic or exceedance figures, each right after its
  // curve, and only when it was not already listed.
  const bool curves_wanted =
      request.options.kind == PlotKind::kAutomatic || request.options.kind == PlotKind::kExceedance;
  for (const CatalogEntry* entry : entries) {
    wanted.push_back({entry, nullptr});
    // Every entry, including one added through regime comparison, may bring its selected value.
    const CatalogEntry* selected = curves_wanted ? catalog.SelectedValueOf(*entry) : nullptr;
    if (selected != nullptr && std::find(entries.begin(), entries.end(), selected) == entries.end()) {
      wanted.push_back({selected, entry});
    }
  }
  return wanted;
}

// Legend names: the parts that tell the plotted records apart (only the regime when comparing regimes).
QString DistinguishingName(const catalog::CatalogPathname& parts, const std::vector<Wanted>& wanted) {
  using Part = QString catalog::CatalogPathname::*;
  // Part D is never compared, so it never appears in a legend name.
  static constexpr std::array<Part, 5> kParts{&catalog::CatalogPathname::a, &catalog::CatalogPathname::b,
                                              &catalog::CatalogPathname::c, &catalog::CatalogPathname::e,
                                              &catalog::CatalogPathname::f};
  QStringList name;
  for (const Part part : kParts) {
    // Only records plotted in their own right are compared, and a part joins the name when any of
    // them differs there. When no part differs, the A part alone is used.
    const bool differs = std::any_of(wanted.begin(), wanted.end(), [&](const Wanted& other) {
      return other.curve == nullptr && other.entry->parts.*part != parts.*part;
    });
    if (differs) name << parts.*part;
  }
  return name.isEmpty() ? parts.a : name.join(QStringLiteral(" · "));
}

// A series entry is read as one record across all its pathnames; a paired entry gives one record
// for each pathname.
std::vector<PlotRecord> ReadEntry(StoreReader& reader, const CatalogEntry& entry) {
  if (entry.IsSeries()) return {reader.ReadSeries(entry.pathnames)};
  std::vector<PlotRecord> records;
  for (const QString& pathname : entry.pathnames) records.push_back(reader.ReadPaired(pathname));
  return records;
}

}  // namespace

Figure LoadFigure(StoreReader& reader, const StoreCatalog& catalog, const PlotRequest& request,
                  const QString& reference_regime) {
  QStringList problems;
  const std::vector<Wanted> wanted = WantedEntries(catalog, request, reference_regime, problems, reader.File());
  std::vector<FigureInput> inputs;
  for (const Wanted& item : wanted) {
    const bool selected_value = item.curve != nullptr;
    // A selected value takes the name of the curve it belongs to, with "selected value" added
    // after it.
    QString name = DistinguishingName(selected_value ? item.curve->parts : item.entry->parts, wanted);
    // A record is marked as the reference only when comparing regimes, with a reference regime
    // named, and its A part equals that regime.
    const bool reference = request.compare_regimes && !selected_value && !reference_regime.isEmpty() &&
                           item.entry->parts.a == reference_regime;
    if (selected_value) name = QObject::tr("%1 selected value").arg(name);
    if (reference) name = QObject::tr("%1 (reference)").arg(name);
    // A record that cannot be read is reported as a problem, and the remaining records are still
    // plotted.
    try {
      for (PlotRecord& record : ReadEntry(reader, *item.entry)) inputs.push_back({std::move(record), name});
    } catch (const PlotError& error) {
      problems << error.Text();
    }
  }
  Figure figure = BuildFigure(inputs, request.options, reader.File());
  // Problems met while loading are listed before those met while building the figure.
  figure.problems = problems + figure.problems;
  return figure;
}

}  // namespace quor::plot
