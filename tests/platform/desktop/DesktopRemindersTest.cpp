// The desktop reminders: the schedule in the data folder with one service-manager timer per
// reminder (a recording stand-in for the user's systemd), cancel-all, the delivery run that shows
// what is due and keeps the rest, and the game playing on without a service manager. The last test
// shows a reminder through a real session bus to a small notification service of its own.
#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/desktop/DbusNotifier.h"
#include "platform/desktop/DesktopReminders.h"
#include "tests/support/TempDir.h"

// Checks that reminders are stored, turned into timers and later delivered, all against a
// temporary folder and a wall clock the fixture controls. RecordingTimers stands where the timer
// backend goes and only notes what it was asked to arm or disarm. Delivery is a static call that
// gets just the folder and a callback, so the tests can let the notification fail or succeed. The
// D-Bus tests run DbusNotifier against TestBus, which spawns a daemon, reads its address from a
// pipe and answers Notify on a thread of its own; its constructor waits for that thread, so Up()
// has to be checked before anything is sent.
extern char** environ;

namespace {

using engine::DateTime;

struct Armed {
  std::string unit, when;
  std::vector<std::string> command;
};

class RecordingTimers final : public platform::ReminderTimers {
 public:
  explicit RecordingTimers(bool available) : available_(available) {}
  bool Available() override { return available_; }
  bool Arm(const std::string& unit, const std::string& when, const std::vector<std::string>& command) override {
    armed->push_back({unit, when, command});
    return true;
  }
  void DisarmAll(const std::string& prefix) override { disarmed->push_back(prefix); }
  // Both lists are shared pointers because the tests hand the timers over as a unique_ptr: a copy
  // of the pointer taken beforehand still reads what was recorded after the move.
  std::shared_ptr<std::vector<Armed>> armed = std::make_shared<std::vector<Armed>>();
  std::shared_ptr<std::vector<std::string>> disarmed = std::make_shared<std::vector<std::string>>();

 private:
  bool available_;
};

class DesktopRemindersTest : public ::testing::Test {
 protected:
  DesktopRemindersTest() {
    // The source reads the member at each call, so a test moves time just by assigning to it. It
    // also captures this, which is why the destructor has to put the system clock back before the
    // fixture is gone.
    engine::WallClock::SetSource([this] { return now; });
  }
  ~DesktopRemindersTest() override { engine::WallClock::UseSystem(); }
  DateTime now = DateTime::FromParts(2026, 3, 10, 20, 30, 0);
  testsupport::TempDir dir{"glyphora-reminders"};
  const std::vector<std::string> command = {"/usr/games/glyphora", "--deliver-reminders", "--data-dir", "D"};
};

TEST_F(DesktopRemindersTest, EachReminderIsKeptAndGetsATimerAtItsLocalTime) {
  auto timers = std::make_unique<RecordingTimers>(true);
  // Taken before the move below, after which the local pointer is null.
  auto armed = timers->armed;
  auto disarmed = timers->disarmed;
  platform::DesktopReminders reminders(dir.Path().string(), command, std::move(timers));
  // 20:30 plus 22.5 hours is 43:00, that is 19:00 on the next day, 11 March; 46.5 hours gives
  // 67:00, which is 19:00 on 12 March.
  ASSERT_TRUE(reminders.Schedule({"Glyphora", "Come back!", 22.5 * 3600}));
  ASSERT_TRUE(reminders.Schedule({"Glyphora", "Find TEA", 46.5 * 3600}));
  ASSERT_EQ(armed->size(), 2u);
  EXPECT_EQ((*armed)[0].when, "2026-03-11 19:00:00");
  EXPECT_EQ((*armed)[1].when, "2026-03-12 19:00:00");
  EXPECT_EQ((*armed)[0].command, command);
  EXPECT_NE((*armed)[0].unit, (*armed)[1].unit);
  // Searching backwards from position 0 can only match at the start, so a result of 0 means the
  // name begins with this text.
  EXPECT_EQ((*armed)[0].unit.rfind("glyphora-reminder-", 0), 0u);

  const auto scheduled = reminders.Scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0].due, DateTime::FromParts(2026, 3, 11, 19, 0, 0));
  EXPECT_EQ(scheduled[1].text, "Find TEA");

  reminders.CancelAll();
  ASSERT_EQ(disarmed->size(), 1u);
  EXPECT_EQ((*armed)[0].unit.rfind((*disarmed)[0], 0), 0u) << "the prefix covers every timer";
  EXPECT_TRUE(reminders.Scheduled().empty());
  // Cancelling removes the file itself, not just the entries in it.
  EXPECT_FALSE(std::filesystem::exists(platform::DesktopReminders::SchedulePath(dir.Path().string())));
}

TEST_F(DesktopRemindersTest, TheDeliveryRunShowsWhatIsDueAndKeepsTheRest) {
  platform::DesktopReminders reminders(dir.Path().string(), command, std::make_unique<RecordingTimers>(true));
  reminders.Schedule({"Glyphora", "one", 3600});
  reminders.Schedule({"Glyphora", "two", 2 * 3600});
  reminders.Schedule({"Glyphora", "three", 3 * 3600});
  // One second past the second reminder: those at one and two hours are due, the one at three
  // hours is not.
  now = now.AddSeconds(2 * 3600 + 1);
  std::vector<std::string> shown;
  bool serviceUp = false;
  auto show = [&](const std::string& title, const std::string& text) {
    // Returning false tells the delivery run that this reminder was not shown, and such a reminder
    // has to stay in the schedule.
    if (!serviceUp) return false;
    shown.push_back(title + ": " + text);
    return true;
  };
  // The notification service is not there: nothing is lost.
  EXPECT_EQ(platform::DesktopReminders::DeliverDue(dir.Path().string(), show), 0);
  EXPECT_EQ(reminders.Scheduled().size(), 3u);
  serviceUp = true;
  EXPECT_EQ(platform::DesktopReminders::DeliverDue(dir.Path().string(), show), 2);
  EXPECT_EQ(shown, (std::vector<std::string>{"Glyphora: one", "Glyphora: two"}));
  // The delivery run was given only the folder, yet the live object must report its result: the
  // two shown entries are gone and the third is left.
  ASSERT_EQ(reminders.Scheduled().size(), 1u);
  EXPECT_EQ(reminders.Scheduled()[0].text, "three");
}

TEST_F(DesktopRemindersTest, WithoutAServiceManagerTheScheduleIsKeptAndThatIsLoggedOnce) {
  // Capture starts before the object exists, so a line logged by its constructor would be counted
  // too.
  engine::Log::StartCapture();
  platform::DesktopReminders reminders(dir.Path().string(), command, std::make_unique<RecordingTimers>(false));
  // Scheduling still succeeds when no timer can be armed, because the reminder is stored either
  // way.
  EXPECT_TRUE(reminders.Schedule({"Glyphora", "one", 60}));
  EXPECT_TRUE(reminders.Schedule({"Glyphora", "two", 120}));
  int lines = 0;
  for (const auto& l : engine::Log::Captured())
    if (l.text.find("no user service manager") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(reminders.Scheduled().size(), 2u);
}

TEST_F(DesktopRemindersTest, ADamagedScheduleIsReplacedNotFatal) {
  {
    std::FILE* f = std::fopen(platform::DesktopReminders::SchedulePath(dir.Path().string()).c_str(), "w");
    // Cut off inside nested arrays, so it cannot be parsed as JSON.
    std::fputs("{\"reminders\": [[[", f);
    std::fclose(f);
  }
  platform::DesktopReminders reminders(dir.Path().string(), command, std::make_unique<RecordingTimers>(true));
  EXPECT_TRUE(reminders.Scheduled().empty());
  // The first new reminder has to write over the damaged content; reading back exactly one entry
  // shows the file is usable again.
  EXPECT_TRUE(reminders.Schedule({"Glyphora", "one", 60}));
  EXPECT_EQ(reminders.Scheduled().size(), 1u);
}

TEST(DbusNotifierTest, MarkupIsEscaped) {
  // The ampersand is the delicate one: if it were replaced after the others, the one in &lt; would
  // be escaped again and give &amp;lt;.
  EXPECT_EQ(platform::DbusNotifier::EscapeMarkup("Tom & <b>\"Jerry's\"</b>"),
            "Tom &amp; &lt;b&gt;&quot;Jerry&apos;s&quot;&lt;/b&gt;");
}

// A session bus of the test's own (dbus-daemon), with a notification service on it that records
// every Notify call it gets.
class TestBus {
 public:
  TestBus() {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, which is where --print-address=1
    // sends the address.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const char* argv[] = {"dbus-daemon", "--session", "--nofork", "--print-address=1", nullptr};
    // posix_spawnp returns an error number on failure. A pid of 0 then marks that there is no
    // child, and the destructor must not signal it, as kill with pid 0 reaches the whole process
    // group.
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held its own write end, a daemon that died without printing would never
    // give end of file and the read below would block for good.
    close(out[1]);
    char buffer[512];
    std::string text;
    // The address may arrive in pieces, so reading goes on until a newline; end of file or an
    // error ends it with no address.
    while (pid_ && text.find('\n') == std::string::npos) {
      const auto n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    if (auto nl = text.find('\n'); nl != std::string::npos) address = text.substr(0, nl);
    if (!address.empty()) service_ = std::thread([this] { Serve(); });
    std::unique_lock lock(mutex_);
    ready_.wait_for(lock, std::chrono::seconds(5), [this] { return serving_ || failed_; });
  }
  ~TestBus() {
    // The flag comes first, then the join, so the service closes its connection while the daemon
    // still runs. The daemon is stopped afterwards and waited for, which leaves no zombie process.
    stop_ = true;
    if (service_.joinable()) service_.join();
    if (pid_) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool Up() {
    std::lock_guard lock(mutex_);
    return serving_;
  }
  std::vector<std::vector<std::string>> Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  std::string address;

 private:
  void Serve() {
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* c = dbus_connection_open_private(address.c_str(), &error);
    // A connection opened by address is not yet known to the bus, so it registers before asking
    // for the name. Without queueing, the request either makes it the owner at once or fails.
    const bool ok = c && dbus_bus_register(c, &error) &&
                    dbus_bus_request_name(c, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) ==
                        DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
    {
      std::lock_guard lock(mutex_);
      serving_ = ok;
      failed_ = !ok;
    }
    ready_.notify_all();
    while (ok && !stop_) {
      // The 50 ms limit bounds how long a stop request goes unnoticed. This call only moves bytes;
      // the messages are taken out by the inner loop.
      dbus_connection_read_write(c, 50);
      while (DBusMessage* m = dbus_connection_pop_message(c)) {
        if (dbus_message_is_method_call(m, "org.freedesktop.Notifications", "Notify")) {
          std::vector<std::string> strings;
          DBusMessageIter it;
          // Only top-level arguments are visited, so strings inside the actions array or the hints
          // are not recorded, and the numeric arguments are skipped.
          if (dbus_message_iter_init(m, &it)) do {
              if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_STRING) {
                const char* s = nullptr;
                dbus_message_iter_get_basic(&it, &s);
                strings.emplace_back(s ? s : "");
              }
            } while (dbus_message_iter_next(&it));
          {
            // Recorded before the reply is sent, so a caller that waits for the reply finds its
            // call in Calls().
            std::lock_guard lock(mutex_);
            calls_.push_back(strings);
          }
          DBusMessage* reply = dbus_message_new_method_return(m);
          // Read without the lock because only this thread changes the list. The call is already
          // in it, so the first id is 1, never 0.
          dbus_uint32_t id = static_cast<dbus_uint32_t>(calls_.size());
          dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
          dbus_connection_send(c, reply, nullptr);
          dbus_connection_flush(c);
          dbus_message_unref(reply);
        }
        dbus_message_unref(m);
      }
    }
    dbus_error_free(&error);
    if (c) {
      // A private connection belongs to whoever opened it and must be closed before its last
      // reference is dropped.
      dbus_connection_close(c);
      dbus_connection_unref(c);
    }
  }

  pid_t pid_ = 0;
  std::thread service_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable ready_;
  bool serving_ = false, failed_ = false;
  std::vector<std::vector<std::string>> calls_;
};

TEST(DbusNotifierTest, AReminderReachesTheNotificationServiceOnTheSessionBus) {
  TestBus bus;
  if (!bus.Up()) GTEST_SKIP() << "no dbus-daemon here (the dbus package)";
  platform::DbusNotifier notifier(bus.address, "/usr/share/glyphora/icon.png");
  ASSERT_TRUE(notifier.Show("Glyphora", "Find <TEA> & more"));
  const auto calls = bus.Calls();
  ASSERT_EQ(calls.size(), 1u);
  // app name, icon, summary, body
  EXPECT_EQ(calls[0], (std::vector<std::string>{"Glyphora", "/usr/share/glyphora/icon.png", "Glyphora",
                                                "Find &lt;TEA&gt; &amp; more"}));
}

TEST(DbusNotifierTest, NoServiceOnTheBusIsAFailureNotAHang) {
  // No socket exists at this path, so connecting already fails and Show has to report that with
  // false.
  platform::DbusNotifier notifier("unix:path=/nonexistent/bus");
  EXPECT_FALSE(notifier.Show("Glyphora", "hello"));
}

}  // namespace
