#include "platform/web/WebPage.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, glyphora_page_install, (), {
  var page = Module.glyphoraPage = { back: 0 };
  // One entry of the page's own: the back button pops it, the page counts a back press and puts
  // it back, so the next press is the game's too.
  if (!history.state || !history.state.glyphora) history.pushState({ glyphora: true }, "");
  window.addEventListener("popstate", function() {
    page.back++;
    history.pushState({ glyphora: true }, "");
  });
  var logSound = function() {
    var sdl = Module.SDL2;
    var context = sdl && sdl.audioContext;
    if (!context) return;
    if (context.state === "running") {
      out("glyphora: sound on");
    } else if (context.resume) {
      context.resume().then(function() { out("glyphora: sound on"); });
    }
    ["mousedown", "touchstart", "keydown"].forEach(function(name) { document.removeEventListener(name, logSound, true); });
  };
  ["mousedown", "touchstart", "keydown"].forEach(function(name) { document.addEventListener(name, logSound, true); });
});

EM_JS(int, glyphora_page_take_back, (), {
  var page = Module.glyphoraPage;
  if (!page) return 0;
  var n = page.back;
  page.back = 0;
  return n;
});
// clang-format on

}  // namespace

namespace platform {

void WebPage::Install() { glyphora_page_install(); }
int WebPage::TakeBackPresses() { return glyphora_page_take_back(); }

}  // namespace platform
