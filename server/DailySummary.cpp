/*
 * Lays out daily event counts as a text table with padded columns under a heading row.
 */
#include "server/DailySummary.h"

#include <cstdio>

namespace server {

std::string FormatDailySummary(const std::vector<DailyCount>& counts, const std::string& fromDay) {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "%-10s  %-28s %8s\n", "day", "event", "count");
  out += line;
  for (const auto& c : counts) {
    // Widths are minimums: an event name longer than 28 characters pushes its count right.
    std::snprintf(line, sizeof line, "%-10s  %-28s %8lld\n", c.day.c_str(), c.name.c_str(),
                  static_cast<long long>(c.count));
    out += line;
  }
  if (counts.empty()) out += fromDay.empty() ? "(no events)\n" : "(no events since " + fromDay + ")\n";
  return out;
}

}  // namespace server
