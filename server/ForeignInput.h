#pragma once
// Reading what arrives from outside: JSON with a nesting limit, and a raw query string split and
// percent-decoded with limits on its size.

#include <map>
#include <optional>
#include <string>

#include "nlohmann/json.hpp"

namespace server {

constexpr int MaxJsonDepth = 32;

// Nothing when the text is not JSON or nests arrays and objects deeper than `maxDepth`. The
// depth is counted before parsing, so a hostile text never builds a deep tree.
std::optional<nlohmann::json> ParseForeignJson(const std::string& text, int maxDepth = MaxJsonDepth);

struct QueryLimits {
  std::size_t maxKeys = 8;
  std::size_t maxValueBytes = 4096;
};

// The raw query (after '?') as keys and their raw values. Nothing when a key repeats, there are
// too many keys, or a value is longer than the limit.
std::optional<std::map<std::string, std::string>> SplitQuery(const std::string& rawQuery, const QueryLimits& limits);

// The query with its values left out, for the log: "inapp_purchase_data&inapp_data_signature".
std::string QueryKeysOnly(const std::string& rawQuery);

}  // namespace server
