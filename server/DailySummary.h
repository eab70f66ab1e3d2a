#pragma once
// The short daily summary of the analytics events that `glyphora-server --analytics-summary`
// prints: one line per day and event name, with its count.

#include <string>
#include <vector>

#include "server/Storage.h"

namespace server {

// `fromDay` is the first day asked for ("" for all), named when there is nothing to show.
std::string FormatDailySummary(const std::vector<DailyCount>& counts, const std::string& fromDay);

}  // namespace server
