// store_check.h: the full check of an RKV file: SQLite's page integrity, then every record's own rules.
#pragma once

#include <string>
#include <vector>

#include "sqlite_db.h"

namespace tolv {

// One text per problem found ("" never); empty when the file is sound.
std::vector<std::string> CheckStore(Database& db);

}  // namespace tolv
