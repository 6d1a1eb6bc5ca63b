// Where a rate-of-change scan starts.
#pragma once

namespace quor {

// The queries always scan from the season's end; a scan from its start is refused.
enum class ScanStart { kSeasonEnd, kSeasonStart };

}  // namespace quor
