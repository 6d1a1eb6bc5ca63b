// Which flow regime is the reference: the results document of the compute that wrote an arrays store lies
// in the working folder, the folder above the store's "Arrays" folder.
#pragma once

#include <QString>

namespace quor::plot {

// The reference regime's identifier from "quoroutput.xml" above or beside the store file; "" when unknown.
QString ReferenceRegime(const QString& store_file);

}  // namespace quor::plot
