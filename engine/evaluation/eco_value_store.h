// The eco-value series of a relationship on a flow regime, written into the arrays store.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "engine/analysis/qz_data.h"
#include "engine/core/notifier.h"
#include "engine/model/criterion.h"

namespace quor {

// Replaces the eco-value series of `criterion` on `data` in the arrays store of `working_folder` by
// those of the dump `current`, whose eco-value attributes are written. When the store cannot be
// opened `notifier` is asked whether to retry; nothing is written after Abort or Ignore.
void WriteEcoValueSeries(const Criterion& criterion, pugi::xml_node current, QZData& data,
                         const std::string& working_folder, Notifier& notifier);

}  // namespace quor
