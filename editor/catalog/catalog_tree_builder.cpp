// Building the catalog tree from the sorted records.
#include "editor/catalog/catalog_tree_builder.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <tuple>

namespace quor::catalog {

namespace {

constexpr int kLevels = 5;
constexpr std::array<const char*, kLevels> kLevelLetters{"E", "A", "B", "C", "F"};
// Records between two progress reports: often enough for a status, rare enough to cost nothing.
constexpr std::size_t kProgressEvery = 1000;

std::array<const QString*, kLevels> LevelValues(const CatalogPathname& record) {
  return {&record.e, &record.a, &record.b, &record.c, &record.f};
}

bool SortsBefore(const CatalogPathname& left, const CatalogPathname& right) {
  return std::tie(left.e, left.a, left.b, left.c, left.f, left.d) <
         std::tie(right.e, right.a, right.b, right.c, right.f, right.d);
}

QStandardItem* NewNode(const QString& text, const QString& part) {
  auto* item = new QStandardItem(text);
  item->setEditable(false);
  item->setData(part, kPartRole);
  item->setToolTip(text);
  return item;
}

// Adds the records one by one; the pathnames of a leaf's records are gathered and set once the leaf is
// complete, not appended to the item's data record by record.
class TreeBuilder {
 public:
  explicit TreeBuilder(const QString& root_text) { tree_.root.reset(NewNode(root_text, QStringLiteral("FILE"))); }

  void Add(const CatalogPathname& record, const CatalogPathname* previous) {
    const auto values = LevelValues(record);
    // A level gets a new node when its value or a higher level's value changed.
    int first_changed = 0;
    if (previous != nullptr) {
      const auto previous_values = LevelValues(*previous);
      while (first_changed < kLevels && *values[first_changed] == *previous_values[first_changed]) ++first_changed;
    }
    if (first_changed < kLevels) {
      CloseLeaf();
      for (int level = first_changed; level < kLevels; ++level) {
        QStandardItem* parent = level == 0 ? tree_.root.get() : current_[level - 1];
        current_[level] = NewNode(*values[level], QString::fromLatin1(kLevelLetters[level]));
        parent->appendRow(current_[level]);
      }
      QStandardItem* leaf = current_[kLevels - 1];
      const QString series = record.SeriesPathname();
      leaf->setData(series, kSeriesPathnameRole);
      leaf->setData(record.tag, kTagRole);
      leaf->setToolTip(series);
      tree_.leaves.insert(series, leaf);
    }
    leaf_records_ << record.Pathname();
    ++tree_.records;
  }

  CatalogTree Finish() {
    CloseLeaf();
    return std::move(tree_);
  }

 private:
  void CloseLeaf() {
    if (leaf_records_.isEmpty()) return;
    current_[kLevels - 1]->setData(leaf_records_, kRecordPathnamesRole);
    leaf_records_.clear();
  }

  CatalogTree tree_;
  std::array<QStandardItem*, kLevels> current_{};
  QStringList leaf_records_;
};

}  // namespace

void SortCatalogRecords(std::vector<CatalogPathname>& records) {
  std::sort(records.begin(), records.end(), SortsBefore);
}

CatalogTree BuildCatalogTree(const QString& root_text, const std::vector<CatalogPathname>& records,
                             const CatalogBuildProgress& progress) {
  TreeBuilder builder(root_text);
  for (std::size_t done = 0; done < records.size(); ++done) {
    if (progress && done % kProgressEvery == 0 && !progress(done)) break;
    builder.Add(records[done], done == 0 ? nullptr : &records[done - 1]);
  }
  CatalogTree tree = builder.Finish();
  if (progress) progress(tree.records);
  return tree;
}

}  // namespace quor::catalog
