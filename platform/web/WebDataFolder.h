#pragma once
// The player's data folder in the browser: a folder of the page's file system kept in IndexedDB
// (IDBFS). Its files are loaded from IndexedDB before the game opens the preference store, and
// written back after every preference change (and when the tab is hidden or closed), so progress
// survives a closed tab and a reload.

#include <string>

namespace platform {

class WebDataFolder {
 public:
  static constexpr const char* kPath = "/glyphora";
  enum class State { Loading, Ready, Failed };

  // Mounts the folder and starts loading it from IndexedDB; State() tells when it is there.
  static void Mount();
  static State Current();
  // Why loading failed (the browser's message), for the log.
  static std::string FailureText();
  // Writes the folder back to IndexedDB. While a write runs, further calls fold into one more
  // write after it, so the last change always reaches IndexedDB.
  static void Sync();
  // Writes finished and failed since the page started (the page's test reads them).
  static int SyncsDone();
  static int SyncsFailed();
};

}  // namespace platform
