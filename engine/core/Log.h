#pragma once
// The game's log: error, warning and plain lines to stderr and an optional file.
// Tests capture the lines, because several quoted log texts are behaviour.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Sinks. stderr is on by default; a file is opened in append mode.
  static void SetStderr(bool on);
  static bool OpenFile(const std::string& path);
  static void CloseFile();
  // A prefix source, e.g. the simulated time, put in front of every line.
  static void SetTimeSource(std::function<double()> seconds);

  // Capture for tests: every line written while capturing is kept.
  static void StartCapture();
  static std::vector<LogLine> StopCapture();
  static std::vector<LogLine> Captured();
  static bool Contains(std::string_view text, LogLevel level);
  static bool Contains(std::string_view text);
};

}  // namespace engine
