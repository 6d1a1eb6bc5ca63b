// The plotter's only door to a store: opens an RKV file through the store library's C interface and reads
// its catalog and records. Keeping every call here lets the interface change in one place.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "editor/catalog/catalog_pathname.h"
#include "plotter/plot_record.h"

struct tolv_handle;

namespace quor::plot {

class StoreReader {
 public:
  // Opens the file; PlotError when it is missing, not a store, damaged or locked.
  explicit StoreReader(const QString& file);
  ~StoreReader();
  StoreReader(const StoreReader&) = delete;
  StoreReader& operator=(const StoreReader&) = delete;

  std::vector<catalog::CatalogPathname> Catalog();
  // A regular series from the pathnames of its blocks (one leaf of the catalog), first to last block.
  PlotRecord ReadSeries(const QStringList& block_pathnames);
  PlotRecord ReadPaired(const QString& pathname);

  const QString& File() const { return file_; }

 private:
  QString LastError() const;
  [[noreturn]] void FailRecord(int status, const QString& pathname) const;

  QString file_;
  tolv_handle* handle_ = nullptr;
};

}  // namespace quor::plot
