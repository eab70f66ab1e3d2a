/*
 * Keeps reminders in a JSON schedule and arms one systemd user timer for each when a service
 * manager answers. Schedule loads the file, adds an entry, tries to arm its timer and saves the
 * whole list again; DeliverDue later loads the same file, shows what is due and writes back the
 * rest. The file is the only state these two share, so DeliverDue is static and can run in a
 * process that has no DesktopReminders object. The systemd tools are started as child processes,
 * and the caller waits for each to end.
 */
#include "platform/desktop/DesktopReminders.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

// POSIX leaves this declaration to the program. The child tools get the game's environment through
// it, including the XDG_RUNTIME_DIR that systemctl --user needs to find its manager.
extern char** environ;

namespace platform {
namespace {

struct Entry {
  engine::ScheduledNotification reminder;
  std::string unit;
};

std::vector<Entry> Load(const std::string& path) {
  std::vector<Entry> out;
  std::ifstream in(path, std::ios::binary);
  if (!in) return out;
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, broken JSON gives a discarded value, which fails the is_object
  // test below and so counts as an unreadable schedule.
  auto doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (!doc.is_object() || !doc.contains("reminders") || !doc["reminders"].is_array()) {
    engine::Log::Warning("reminders: the schedule " + path + " cannot be read; starting a new one");
    return out;
  }
  for (const auto& r : doc["reminders"]) {
    // An entry without a whole-number due time is skipped alone; the others still load. That time
    // is the tick count Save writes, while "when" is not read back.
    if (!r.is_object() || !r.contains("due") || !r["due"].is_number_integer()) continue;
    Entry e;
    e.reminder.due = engine::DateTime::FromTicks(r["due"].get<std::int64_t>());
    e.reminder.title = r.value("title", std::string());
    e.reminder.text = r.value("text", std::string());
    e.unit = r.value("unit", std::string());
    out.push_back(std::move(e));
  }
  // Schedule appends at the end, so sorting here is what gives Scheduled and DeliverDue the
  // earliest reminder first.
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.reminder.due < b.reminder.due; });
  return out;
}

// Written beside and renamed over, so a crash leaves the old schedule or the new one.
bool Save(const std::string& path, const std::vector<Entry>& entries) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& e : entries)
    list.push_back({{"due", e.reminder.due.Ticks},
                    {"when", DesktopReminders::LocalTimeText(e.reminder.due)},
                    {"title", e.reminder.title},
                    {"text", e.reminder.text},
                    {"unit", e.unit}});
  const std::string temp = path + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    // The replace handler swaps invalid UTF-8 in a title or text for a replacement character; the
    // default handler would throw.
    out << nlohmann::json{{"reminders", list}}.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    out.flush();
    // Checked after the flush, so a full disk shows up here, before the rename, and the existing
    // schedule stays as it was.
    if (!out) {
      engine::Log::Error("reminders: cannot write " + temp);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) engine::Log::Error("reminders: cannot replace " + path + ": " + ec.message());
  return !ec;
}

// Runs argv without a shell and waits; its output goes nowhere. True on exit status 0.
bool RunQuietly(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers lead into argv's own strings, so argv must stay alive and unchanged until the
  // spawn. It must also hold at least the program name, since args[0] is what gets started.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // Looks the program up on PATH. Failure comes back as the return value, and in that case there
  // is no child to wait for.
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  // A child ended by a signal has no exit status and counts as a failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Unit names may hold only a few characters: the data folder goes in as a hash.
std::string FolderTag(const std::string& folder) {
  // Made absolute and normalized first, so "/home/u/./data" and "/home/u/data" get the same tag,
  // while separate data folders keep their timers apart.
  const std::size_t h = std::hash<std::string>{}(std::filesystem::absolute(folder).lexically_normal().string());
  char text[17];
  std::snprintf(text, sizeof text, "%016zx", h);
  return text;
}

}  // namespace

bool SystemdUserTimers::Available() {
  // A user manager answers on the session's runtime folder; without one systemd-run --user fails.
  if (!std::getenv("XDG_RUNTIME_DIR")) return false;
  return RunQuietly({"systemctl", "--user", "show-environment"});
}

bool SystemdUserTimers::Arm(const std::string& unit, const std::string& localTime,
                            const std::vector<std::string>& command) {
  // Each element reaches systemd-run as one argument, so spaces in a path need no quoting.
  // --collect lets systemd unload the unit even after a failed run, and AccuracySec=1s replaces
  // the default of one minute, by which a timer may otherwise come late.
  std::vector<std::string> argv = {"systemd-run",
                                   "--user",
                                   "--quiet",
                                   "--collect",
                                   "--unit=" + unit,
                                   "--on-calendar=" + localTime,
                                   "--timer-property=AccuracySec=1s"};
  argv.insert(argv.end(), command.begin(), command.end());
  return RunQuietly(argv);
}

void SystemdUserTimers::DisarmAll(const std::string& prefix) {
  // systemctl expands the pattern itself, as no shell is involved. The result is dropped, so a
  // failed stop is not reported to the caller.
  RunQuietly({"systemctl", "--user", "stop", prefix + "*.timer"});
}

DesktopReminders::DesktopReminders(std::string dataFolder, std::vector<std::string> deliveryCommand,
                                   std::unique_ptr<ReminderTimers> timers)
    : dataFolder_(std::move(dataFolder)), deliveryCommand_(std::move(deliveryCommand)), timers_(std::move(timers)) {}

std::string DesktopReminders::SchedulePath(const std::string& dataFolder) { return dataFolder + "/reminders.json"; }

std::string DesktopReminders::LocalTimeText(engine::DateTime t) {
  char text[32];
  // Zero padding gives the form systemd's calendar option reads, such as "2024-03-05 07:08:09".
  // Fractions of a second are cut off.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                t.Second());
  return text;
}

std::string DesktopReminders::UnitPrefix() const { return "glyphora-reminder-" + FolderTag(dataFolder_) + "-"; }

bool DesktopReminders::Schedule(const engine::LocalNotification& notification) {
  const std::string path = SchedulePath(dataFolder_);
  auto entries = Load(path);
  Entry e;
  e.reminder.due = engine::DateTime::Now().AddSeconds(notification.delaySeconds);
  e.reminder.title = notification.title;
  e.reminder.text = notification.text;
  e.unit = UnitPrefix() + std::to_string(e.reminder.due.Ticks / engine::DateTime::TicksPerSecond);
  // Available starts a process on each call, so the manager is asked again for each reminder and
  // one that appears later is used.
  if (timers_ && timers_->Available()) {
    if (!timers_->Arm(e.unit, LocalTimeText(e.reminder.due), deliveryCommand_))
      engine::Log::Warning("reminders: the service manager refused the timer " + e.unit);
  } else if (!warnedUnavailable_) {
    warnedUnavailable_ = true;
    engine::Log::Warning("reminders: no user service manager; reminders are kept but cannot wake the player");
  }
  entries.push_back(std::move(e));
  // The result tells only whether the reminder was written down: a refused or missing timer is
  // logged, and the entry is saved all the same.
  return Save(path, entries);
}

void DesktopReminders::CancelAll() {
  // Stopping goes by name prefix and not by the units in the schedule, so it also reaches timers
  // whose entries are no longer in the file.
  if (timers_ && timers_->Available()) timers_->DisarmAll(UnitPrefix());
  std::error_code ec;
  // With the error code overload a schedule that does not exist is no failure, so cancelling twice
  // is fine.
  std::filesystem::remove(SchedulePath(dataFolder_), ec);
}

std::vector<engine::ScheduledNotification> DesktopReminders::Scheduled() const {
  std::vector<engine::ScheduledNotification> out;
  for (auto& e : Load(SchedulePath(dataFolder_))) out.push_back(std::move(e.reminder));
  return out;
}

int DesktopReminders::DeliverDue(const std::string& dataFolder, const ShowNotification& show) {
  const std::string path = SchedulePath(dataFolder);
  auto entries = Load(path);
  if (entries.empty()) return 0;
  // Read once, so all entries are judged against the same moment however long showing takes. An
  // entry due exactly now is shown.
  const engine::DateTime now = engine::DateTime::Now();
  std::vector<Entry> keep;
  int shown = 0;
  for (auto& e : entries) {
    if (e.reminder.due > now) {
      keep.push_back(std::move(e));
    } else if (show && show(e.reminder.title, e.reminder.text)) {
      ++shown;
    } else {
      engine::Log::Warning("reminders: the notification service did not take a reminder; it waits for the next run");
      keep.push_back(std::move(e));
    }
  }
  // Each entry is either shown or moved to keep, so equal sizes mean that none was shown and the
  // file needs no rewrite. With three entries, one shown leaves two to save.
  if (keep.size() != entries.size()) Save(path, keep);
  return shown;
}

}  // namespace platform
