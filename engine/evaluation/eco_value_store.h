// The eco-value series of a relationship on a flow regime, written into the arrays store.
#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/analysis/arrays_store_writes.h"
#include "engine/analysis/qz_data.h"
#include "engine/core/notifier.h"
#include "engine/model/criterion.h"

namespace quor {

// Replaces the eco-value series of `criterion` on `data` in the arrays store of `working_folder` by
// those of the dump `current`, whose eco-value attributes are written: in `relationship_store`, the
// store held for the relationship's transaction, or in a transaction of their own when none is given.
// When the store cannot be opened `notifier` is asked whether to retry; nothing is written after Abort or
// Ignore. `recorded_seasons` are the dump's seasons as recorded while it was built, when it was.
void WriteEcoValueSeries(const Criterion& criterion, pugi::xml_node current, QZData& data,
                         const std::string& working_folder, Notifier& notifier,
                         ArraysStoreWrites* relationship_store = nullptr,
                         const std::vector<Season>* recorded_seasons = nullptr);

}  // namespace quor
