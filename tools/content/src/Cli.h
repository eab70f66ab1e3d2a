#pragma once
// The command line of glyphora-content (kept in the library so tests can run it).

#include <iosfwd>
#include <string>
#include <vector>

namespace tools::content {

// Returns the process exit code: 0 on success, 1 when a check or step failed, 2 on a usage error.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools::content
