/*
 * Writes each log line to stderr, a file and a capture list, whichever of them are on, from one
 * shared state. A single mutex guards that state, so threads can log at once without mixing their
 * lines, and sinks can change in between. While capturing, lines also collect in the list that
 * both Contains searches read.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  bool toStderr = true;
  std::FILE* file = nullptr;
  bool capturing = false;
  std::vector<LogLine> captured;
  std::function<double()> timeSource;
};

// Built on first use, so code that runs during static initialisation can already log.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Error:
      return "error";
    case LogLevel::Warning:
      return "warning";
    default:
      return "info";
  }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  char prefix[64] = "";
  // The source is called with the mutex held, so it must not log itself or it would block. A time
  // of 12.5 gives "[   12.500] "; without a source the prefix stays empty.
  if (s.timeSource) std::snprintf(prefix, sizeof prefix, "[%9.3f] ", s.timeSource());
  if (s.toStderr) std::fprintf(stderr, "%s%s: %.*s\n", prefix, LevelName(level), int(text.size()), text.data());
  if (s.file) {
    std::fprintf(s.file, "%s%s: %.*s\n", prefix, LevelName(level), int(text.size()), text.data());
    std::fflush(s.file);
  }
  if (s.capturing) s.captured.push_back({level, std::string(text)});
}

void Log::SetStderr(bool on) {
  std::lock_guard lock(State().mutex);
  State().toStderr = on;
}

bool Log::OpenFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  // If this fails, the pointer is null and the earlier file is already closed, so file output
  // stops until a later open succeeds.
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}

void Log::CloseFile() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

void Log::SetTimeSource(std::function<double()> seconds) {
  std::lock_guard lock(State().mutex);
  State().timeSource = std::move(seconds);
}

void Log::StartCapture() {
  std::lock_guard lock(State().mutex);
  State().capturing = true;
  State().captured.clear();
}

// Moves the lines out instead of copying them, so ask Contains before stopping, not after.
std::vector<LogLine> Log::StopCapture() {
  std::lock_guard lock(State().mutex);
  State().capturing = false;
  return std::move(State().captured);
}

std::vector<LogLine> Log::Captured() {
  std::lock_guard lock(State().mutex);
  return State().captured;
}

bool Log::Contains(std::string_view text, LogLevel level) {
  std::lock_guard lock(State().mutex);
  for (const auto& line : State().captured)
    if (line.level == level && line.text.find(text) != std::string::npos) return true;
  return false;
}

bool Log::Contains(std::string_view text) {
  std::lock_guard lock(State().mutex);
  for (const auto& line : State().captured)
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
