// The seam through which a data set feeds the computation-arrays document of the relationship being
// evaluated. The data set holds none while no document is open, and then does no arrays work at all.
#pragma once

namespace quor {

class ArraysDocumentObserver {
 public:
  virtual ~ArraysDocumentObserver() = default;
};

}  // namespace quor
