// SPDX-License-Identifier: GPL-3.0-or-later
// Flow regime records for the tests' data sets, which are built of a record.
#pragma once

#include <string>
#include <utility>

#include "engine/model/flow_regime_record.h"

namespace quor {

// A record with only its identifier and reference flag set.
inline FlowRegimeRecord RecordNamed(std::string identifier, bool is_reference = false) {
  FlowRegimeRecord record;
  record.SetTSIdentifier(std::move(identifier));
  record.SetIsReference(is_reference);
  return record;
}

}  // namespace quor
