/*
 * Mounts an IDBFS folder and copies it between memory and IndexedDB. All state lives in a
 * JavaScript object on Module, which the small EM_JS functions read for the C++ methods. Both
 * loading and writing finish in later callbacks, so the caller has to poll Current until it leaves
 * Loading before it relies on the files.
 */
#include "platform/web/WebDataFolder.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// clang-format off
EM_JS(void, glyphora_folder_mount, (const char* pathText), {
  var path = UTF8ToString(pathText);
  var state = Module.glyphoraFolder = { state: 0, error: "", busy: false, again: false, done: 0, failed: 0, path: path };
  try {
    FS.mkdir(path);
  } catch (e) {
    // Already there after a restart of the program in the same page.
  }
  try {
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    state.state = 2;
    state.error = String(e);
    // Leaves before state.sync is set, which is why glyphora_folder_sync tests for that function
    // first.
    return;
  }
  FS.syncfs(true, function(failure) {
    if (failure) {
      state.state = 2;
      state.error = String(failure);
    } else {
      state.state = 1;
    }
  });
  state.sync = function() {
    // Before the load has succeeded, the folder in memory may lack the stored files, and writing
    // it back could remove them from IndexedDB.
    if (state.state !== 1) return;
    if (state.busy) {
      // Three calls during one write set the same flag and lead to a single further write.
      state.again = true;
      return;
    }
    state.busy = true;
    FS.syncfs(false, function(failure) {
      state.busy = false;
      if (failure) {
        state.failed++;
        err("glyphora: the data folder could not be written to IndexedDB: " + failure);
      } else {
        state.done++;
      }
      if (state.again) {
        state.again = false;
        state.sync();
      }
    });
  };
  // A tab that is hidden may be closed without warning: what is there now goes to IndexedDB.
  document.addEventListener("visibilitychange", function() {
    if (document.visibilityState === "hidden") state.sync();
  });
  window.addEventListener("pagehide", function() { state.sync(); });
});

EM_JS(int, glyphora_folder_state, (), {
  return Module.glyphoraFolder ? Module.glyphoraFolder.state : 0;
});

EM_JS(char*, glyphora_folder_error, (), {
  return stringToNewUTF8(Module.glyphoraFolder ? Module.glyphoraFolder.error : "");
});

EM_JS(void, glyphora_folder_sync, (), {
  if (Module.glyphoraFolder && Module.glyphoraFolder.sync) Module.glyphoraFolder.sync();
});

EM_JS(int, glyphora_folder_count, (int failed), {
  var state = Module.glyphoraFolder;
  return state ? (failed ? state.failed : state.done) : 0;
});
// clang-format on

}  // namespace

namespace platform {

void WebDataFolder::Mount() { glyphora_folder_mount(kPath); }

WebDataFolder::State WebDataFolder::Current() {
  // The numbers are those set in glyphora_folder_mount; 0 also stands for a folder not mounted
  // yet, so that reads as Loading.
  switch (glyphora_folder_state()) {
    case 1:
      return State::Ready;
    case 2:
      return State::Failed;
    default:
      return State::Loading;
  }
}

std::string WebDataFolder::FailureText() {
  char* text = glyphora_folder_error();
  std::string out = text ? text : "";
  // stringToNewUTF8 allocates the text with malloc, and the caller has to free it.
  std::free(text);
  return out;
}

void WebDataFolder::Sync() { glyphora_folder_sync(); }
int WebDataFolder::SyncsDone() { return glyphora_folder_count(0); }
int WebDataFolder::SyncsFailed() { return glyphora_folder_count(1); }

}  // namespace platform
