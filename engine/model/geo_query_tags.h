// The ordered, 1-based collection of the tags a relationship selects.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model/geo_query_tag.h"

namespace quor {

class GeoQueryTags {
 public:
  using TagList = std::vector<std::shared_ptr<GeoQueryTag>>;

  // Appends the tag object itself.
  void Add(std::shared_ptr<GeoQueryTag> tag);
  const std::shared_ptr<GeoQueryTag>& Item(std::int32_t index) const;
  std::int32_t Count() const { return static_cast<std::int32_t>(tags_.size()); }
  void Remove(std::int32_t index);

  // Iteration in order (the collection's enumerator).
  TagList::const_iterator begin() const { return tags_.begin(); }
  TagList::const_iterator end() const { return tags_.end(); }

  // The names joined by ", ".
  std::string FormTagsString() const;

  // The first tag whose name is exactly `name`; none when there is none.
  std::shared_ptr<GeoQueryTag> GetByName(std::string_view name) const;
  void RemoveByName(std::string_view name);

  // New tag objects copying identifier, name and description of each tag, in order.
  std::shared_ptr<GeoQueryTags> Clone() const;

  // Becomes a copy of `source` made as Clone does (the editor's working copies never share tags).
  void SetFrom(const GeoQueryTags& source);

 private:
  TagList tags_;
};

}  // namespace quor
