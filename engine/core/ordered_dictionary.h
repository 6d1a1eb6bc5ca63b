// A keyed dictionary that keeps its keys in insertion order, as the project's collections do.
#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/error.h"

namespace quor {

template <typename Key, typename Value>
class OrderedDictionary {
 public:
  using Entry = std::pair<Key, Value>;

  // Adding a key that is already present is an error, as it is for the project's collections.
  void Add(const Key& key, Value value) {
    if (index_.contains(key)) Raise(ErrorId::DuplicateKey);
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
  }

  bool Exists(const Key& key) const { return index_.contains(key); }

  // The value of a present key; none for an absent one.
  const Value* Find(const Key& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
  }
  Value* Find(const Key& key) {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
  }

  // Removes a key; the others keep their order. False when the key was absent.
  bool Remove(const Key& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return false;
    const std::size_t position = found->second;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    index_.erase(found);
    for (auto& [other_key, other_position] : index_) {
      if (other_position > position) --other_position;
    }
    return true;
  }

  void Clear() {
    entries_.clear();
    index_.clear();
  }

  std::size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }

  friend bool operator==(const OrderedDictionary&, const OrderedDictionary&) = default;

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::map<Key, std::size_t> index_;
};

}  // namespace quor
