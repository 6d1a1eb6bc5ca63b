// The four operations of a list or combo box that the document fills with relationship names.
#pragma once

#include <cstdint>
#include <string_view>

namespace quor {

class ListControl {
 public:
  virtual ~ListControl() = default;
  virtual void Clear() = 0;
  virtual void AddItem(std::string_view text) = 0;
  // The index of the entry added last.
  virtual int NewIndex() const = 0;
  virtual void SetItemData(int index, std::int32_t data) = 0;
};

}  // namespace quor
