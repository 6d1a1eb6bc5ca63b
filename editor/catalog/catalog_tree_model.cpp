// Building the catalog tree from the sorted records.
#include "editor/catalog/catalog_tree_model.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace quor::catalog {

namespace {

constexpr std::array<const char*, 5> kLevelLetters{"E", "A", "B", "C", "F"};

std::array<const QString*, 5> LevelValues(const CatalogPathname& record) {
  return {&record.e, &record.a, &record.b, &record.c, &record.f};
}

bool SortsBefore(const CatalogPathname& left, const CatalogPathname& right) {
  return std::tie(left.e, left.a, left.b, left.c, left.f, left.d) <
         std::tie(right.e, right.a, right.b, right.c, right.f, right.d);
}

QStandardItem* NewNode(const QString& text, const QString& part) {
  auto* item = new QStandardItem(text);
  item->setEditable(false);
  item->setData(part, CatalogTreeModel::kPartRole);
  item->setToolTip(text);
  return item;
}

}  // namespace

void CatalogTreeModel::SetCatalog(const QString& root_text, std::vector<CatalogPathname> records) {
  StartCatalog(root_text, std::move(records));
  ContinueCatalog(RecordCount());
}

void CatalogTreeModel::StartCatalog(const QString& root_text, std::vector<CatalogPathname> records) {
  clear();
  leaves_.clear();
  records_ = std::move(records);
  done_ = 0;
  std::sort(records_.begin(), records_.end(), SortsBefore);
  building_.reset(NewNode(root_text, QStringLiteral("FILE")));
  current_ = {};
}

bool CatalogTreeModel::ContinueCatalog(std::size_t count) {
  if (building_ == nullptr) return false;
  const std::size_t end = std::min(records_.size(), done_ + count);
  for (; done_ < end; ++done_) AddRecord(records_[done_], done_ == 0 ? nullptr : &records_[done_ - 1]);
  if (done_ < records_.size()) return true;
  appendRow(building_.release());
  return false;
}

void CatalogTreeModel::AddRecord(const CatalogPathname& record, const CatalogPathname* previous) {
  const auto values = LevelValues(record);
  // A level gets a new node when its value or a higher level's value changed.
  int first_changed = 0;
  if (previous != nullptr) {
    const auto previous_values = LevelValues(*previous);
    while (first_changed < 5 && *values[first_changed] == *previous_values[first_changed]) ++first_changed;
  }
  for (int level = first_changed; level < 5; ++level) {
    QStandardItem* parent = level == 0 ? building_.get() : current_[level - 1];
    current_[level] = NewNode(*values[level], QString::fromLatin1(kLevelLetters[level]));
    parent->appendRow(current_[level]);
  }
  QStandardItem* leaf = current_[4];
  if (first_changed < 5) {
    const QString series = record.SeriesPathname();
    leaf->setData(series, kSeriesPathnameRole);
    leaf->setData(record.tag, kTagRole);
    leaf->setToolTip(series);
    leaves_.insert(series, leaf);
  }
  leaf->setData(leaf->data(kRecordPathnamesRole).toStringList() << record.Pathname(), kRecordPathnamesRole);
}

QStandardItem* CatalogTreeModel::Leaf(const QString& pathname) const {
  return leaves_.value(WithoutDatePart(pathname), nullptr);
}

}  // namespace quor::catalog
