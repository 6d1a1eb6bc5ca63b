/*
 * Keeps a relationship's tags as shared pointers in a vector. Public indexes are 1-based, are
 * shifted down by one before reaching the vector, and raise InvalidArgument when out of range.
 * Name lookups take the first exact match. Clone and SetFrom build new tag objects, so copies
 * share no tag, and they leave QueryESRI empty.
 */
#include "engine/model/geo_query_tags.h"

#include <algorithm>

#include "engine/core/error.h"

namespace quor {

void GeoQueryTags::Add(std::shared_ptr<GeoQueryTag> tag) { tags_.push_back(std::move(tag)); }

const std::shared_ptr<GeoQueryTag>& GeoQueryTags::Item(std::int32_t index) const {
  // With three tags only 1 to 3 pass; Item(3) reads tags_[2], and 0 raises.
  if (index < 1 || index > Count()) Raise(ErrorId::InvalidArgument);
  return tags_[static_cast<std::size_t>(index - 1)];
}

void GeoQueryTags::Remove(std::int32_t index) {
  if (index < 1 || index > Count()) Raise(ErrorId::InvalidArgument);
  tags_.erase(tags_.begin() + (index - 1));
}

std::string GeoQueryTags::FormTagsString() const {
  std::string text;
  for (const auto& tag : tags_) {
    // Tags "A" and "B" give "A, B"; an empty collection gives "".
    if (!text.empty()) text += ", ";
    text += tag->Name();
  }
  return text;
}

std::shared_ptr<GeoQueryTag> GeoQueryTags::GetByName(std::string_view name) const {
  const auto found = std::find_if(tags_.begin(), tags_.end(), [&](const auto& tag) { return tag->Name() == name; });
  return found == tags_.end() ? nullptr : *found;
}

void GeoQueryTags::RemoveByName(std::string_view name) {
  const auto found = std::find_if(tags_.begin(), tags_.end(), [&](const auto& tag) { return tag->Name() == name; });
  // When names repeat, only the first match is removed.
  if (found != tags_.end()) tags_.erase(found);
}

std::shared_ptr<GeoQueryTags> GeoQueryTags::Clone() const {
  auto copy = std::make_shared<GeoQueryTags>();
  copy->SetFrom(*this);
  return copy;
}

void GeoQueryTags::SetFrom(const GeoQueryTags& source) {
  TagList copies;
  for (const auto& tag : source.tags_) {
    auto copy = std::make_shared<GeoQueryTag>();
    copy->SetID(tag->ID());
    copy->SetName(tag->Name());
    copy->SetTagDescription(tag->TagDescription());
    copies.push_back(std::move(copy));
  }
  // The copies are built apart and moved in at the end, so SetFrom(*this) still reads the old list
  // throughout.
  tags_ = std::move(copies);
}

}  // namespace quor
