// The ranked table of an exceedance analysis, as the arrays document shows it, with its result marked.
#pragma once

#include "engine/analysis/arrays_document_observer.h"
#include "engine/analysis/ranked_sample.h"

namespace quor {

class QZData;

// Rows in descending flow with their reported ranks and plotting positions, and the mark of the result
// under the data set's frequency request. A mean result receives the date of the row nearest to it.
FrequencyTable RankedTableOf(QZData& data, RankedSample& sample, enuPlotPosnSelection choice, ExceedanceResult& result);

}  // namespace quor
