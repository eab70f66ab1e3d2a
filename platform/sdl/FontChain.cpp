/*
 * Opens an ordered list of regular faces and one of bold faces, then measures and draws single
 * lines with them. MeasureLine and RenderLine both cut a line into runs through SplitRuns, set
 * each run's face up through Use and join the runs with the same overlap, so measured and drawn
 * widths follow one rule. Open must succeed first; until then measuring gives 0 and drawing gives
 * nullptr. The size and outline set on a face are shared state that the next call may change.
 */
#include "platform/sdl/FontChain.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "platform/sdl/Utf8.h"

namespace platform {
namespace {

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/";
const char* const kNoto = "/usr/share/fonts/truetype/noto/";

// The error_code overload reports a bad or unreadable path as false instead of throwing.
bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// Letters that never decide the face: spaces, controls and joiners follow their neighbours.
bool IsNeutral(char32_t c) { return c <= 0x20 || c == 0x00A0 || c == 0x200C || c == 0x200D || c == 0xFEFF; }

}  // namespace

// Each Face owns its TTF_Font, so the chain has to be destroyed before SDL_ttf is shut down.
FontChain::~FontChain() {
  for (auto* faces : {&regular_, &bold_})
    for (auto& f : *faces)
      if (f.font) TTF_CloseFont(f.font);
}

bool FontChain::Open() {
  if (Ready()) return true;
  auto open = [](std::vector<Face>& faces, const std::vector<std::string>& primaries,
                 const std::vector<std::string>& fallbacks) {
    // True means the path is in the list, whether opened now or earlier, so passing the primaries
    // twice adds no face twice. The recorded size 32 and outline 0 match the freshly opened font,
    // which Use relies on.
    auto add = [&](const std::string& path) {
      if (!IsFile(path)) return false;
      for (auto& f : faces)
        if (f.path == path) return true;
      TTF_Font* font = TTF_OpenFont(path.c_str(), 32);
      if (!font) {
        engine::Log::Warning("Font " + path + " could not be opened: " + TTF_GetError());
        return false;
      }
      faces.push_back({font, path, 32, 0});
      return true;
    };
    for (auto& p : primaries)
      if (add(p)) break;
    // Without a primary the fallbacks are not tried and the list stays empty. For the regular list
    // that leads to the second attempt below; for the bold list it makes Faces return the regular
    // one.
    if (faces.empty()) return;
    // An override font may lack letters the system's DejaVu has: the other primaries back it up.
    for (auto& p : primaries) add(p);
    for (auto& p : fallbacks) add(p);
  };
  auto asset = [](const char* name) {
    auto file = engine::Resources::FindFile(name, {".ttf", ".otf"});
    return file ? *file : std::string();
  };
  const std::string noto = kNoto;
  open(regular_, {asset("fonts/Regular"), std::string(kDejaVu) + "DejaVuSans.ttf"},
       {noto + "NotoSans-Regular.ttf", noto + "NotoSansArabic-Regular.ttf", noto + "NotoNaskhArabic-Regular.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSans.ttf"});
  if (regular_.empty()) {
    // No regular face: the bold one (or a fallback) still beats drawing no text.
    open(regular_,
         {asset("fonts/Bold"), std::string(kDejaVu) + "DejaVuSans-Bold.ttf", noto + "NotoSans-Regular.ttf",
          "/usr/share/fonts/truetype/freefont/FreeSans.ttf"},
         {});
  }
  if (regular_.empty()) {
    engine::Log::Error(
        "No font found: text will not be drawn (install fonts-dejavu-core or add assets/fonts/Regular.ttf)");
    return false;
  }
  open(bold_, {asset("fonts/Bold"), std::string(kDejaVu) + "DejaVuSans-Bold.ttf"},
       {noto + "NotoSans-Bold.ttf", noto + "NotoSansArabic-Bold.ttf", noto + "NotoNaskhArabic-Bold.ttf"});
  // Letters no bold face has come from the regular chain.
  if (!bold_.empty())
    for (auto& f : regular_) {
      // The file is opened a second time rather than sharing the pointer: each list closes its own
      // fonts, and each Face tracks the size and outline of its own handle.
      TTF_Font* font = TTF_OpenFont(f.path.c_str(), 32);
      if (font) bold_.push_back({font, f.path, 32, 0});
    }
  std::string names;
  for (auto& f : regular_) names += (names.empty() ? "" : ", ") + std::filesystem::path(f.path).filename().string();
  engine::Log::Info("Fonts: " + names + (bold_.empty() ? " (no bold face)" : ""));
  return true;
}

std::vector<std::string> FontChain::FacePaths(bool bold) const {
  std::vector<std::string> out;
  for (auto& f : bold && !bold_.empty() ? bold_ : regular_) out.push_back(f.path);
  return out;
}

// The returned font keeps this setup only until the next Use of the same face, so read its metrics
// or render before asking for another size.
TTF_Font* FontChain::Use(Face& face, int pixelSize, int outline) {
  pixelSize = std::max(1, pixelSize);
  // Changing size or outline drops SDL_ttf's glyph cache: only do it when it differs.
  if (face.size != pixelSize) {
    TTF_SetFontSize(face.font, pixelSize);
    face.size = pixelSize;
  }
  if (face.outline != outline) {
    TTF_SetFontOutline(face.font, outline);
    face.outline = outline;
  }
  return face.font;
}

// A letter stays with the current face while that face has it; otherwise the search restarts at
// face 0, so earlier faces win. With faces A and B, where only B has X and only A has a, the line
// "aX a" gives the runs A "a", B "X " and A "a": the space stays with the face before it.
std::vector<FontChain::Run> FontChain::SplitRuns(std::vector<Face>& faces, const std::vector<char32_t>& line) {
  std::vector<Run> runs;
  std::size_t current = 0;
  bool started = false;
  for (char32_t c : line) {
    std::size_t face = current;
    if (!IsNeutral(c) && !TTF_GlyphIsProvided32(faces[current].font, c)) {
      face = faces.size();
      for (std::size_t i = 0; i < faces.size() && face == faces.size(); ++i)
        if (TTF_GlyphIsProvided32(faces[i].font, c)) face = i;
      if (face == faces.size()) {
        face = 0;  // no face has it: the primary draws its missing-glyph box
        // The set's insert succeeds once per code point, so a missing letter drawn every frame is
        // logged a single time.
        if (missing_.insert(c).second) {
          char code[16];
          std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
          engine::Log::Warning(std::string("No font has ") + code + ": drawn as a box");
        }
      }
    }
    if (c == 0xFEFF) continue;  // a shaping filler, never drawn
    // The first drawn letter must open a run even when its face is 0, the starting value of
    // current; otherwise runs.back() would be called on an empty list.
    if (!started || face != current) {
      runs.push_back({face, {}});
      current = face;
      started = true;
    }
    Utf8::Append(runs.back().utf8, c);
  }
  return runs;
}

int FontChain::MeasureLine(const std::vector<char32_t>& line, int pixelSize, bool bold, int outline) {
  if (!Ready() || line.empty()) return 0;
  auto& faces = Faces(bold);
  int width = 0;
  for (auto& run : SplitRuns(faces, line)) {
    int w = 0, h = 0;
    // Each run's width carries the outline on both sides, but neighbouring runs overlap there, so
    // it is taken off per run and added back once. With outline 2 and runs of 30 and 24: 26 + 20 +
    // 4 = 50.
    if (TTF_SizeUTF8(Use(faces[run.face], pixelSize, outline), run.utf8.c_str(), &w, &h) == 0) width += w - 2 * outline;
  }
  return width > 0 ? width + 2 * outline : 0;
}

int FontChain::LineHeight(int pixelSize, bool bold, int outline) {
  if (!Ready()) return 0;
  return TTF_FontHeight(Use(Faces(bold)[0], pixelSize, outline));
}

SDL_Surface* FontChain::RenderLine(const std::vector<char32_t>& line, int pixelSize, bool bold, int outline) {
  if (!Ready() || line.empty()) return nullptr;
  auto& faces = Faces(bold);
  struct Piece {
    SDL_Surface* surface;
    int ascent;
  };
  std::vector<Piece> pieces;
  // The primary's metrics are the minimum, so a line drawn wholly by a fallback is not shorter
  // than the primary's own height.
  TTF_Font* primary = Use(faces[0], pixelSize, outline);
  int baseline = TTF_FontAscent(primary);
  int below = TTF_FontHeight(primary) - baseline;
  int width = 0;
  const SDL_Color white{255, 255, 255, 255};
  for (auto& run : SplitRuns(faces, line)) {
    TTF_Font* font = Use(faces[run.face], pixelSize, outline);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.utf8.c_str(), white);
    if (!s) continue;  // a run of spaces only, say
    const int ascent = TTF_FontAscent(font);
    // Space above and below the baseline grows separately. A primary with ascent 30 and height 38,
    // beside a fallback with ascent 34 and a surface 44 high, gives 34 above and 10 below; the
    // primary's piece then starts at y 4.
    baseline = std::max(baseline, ascent);
    below = std::max(below, s->h - ascent);
    width += s->w - (pieces.empty() ? 0 : 2 * outline);
    pieces.push_back({s, ascent});
  }
  if (pieces.empty() || width <= 0) {
    for (auto& p : pieces) SDL_FreeSurface(p.surface);
    return nullptr;
  }
  // The caller owns the returned surface and must free it; it is nullptr if SDL cannot create it.
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, baseline + below, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out) {
    // White with zero alpha underneath, so blending the white glyphs keeps their colour white.
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    int x = 0;
    for (auto& p : pieces) {
      SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_BLEND);
      SDL_Rect dst{x, baseline - p.ascent, p.surface->w, p.surface->h};
      SDL_BlitSurface(p.surface, nullptr, out, &dst);
      // Steps back over the shared outline just as the width sum did: with outline 2, pieces of 30
      // and 24 start at 0 and 26 and end at 50.
      x += p.surface->w - 2 * outline;
    }
  }
  for (auto& p : pieces) SDL_FreeSurface(p.surface);
  return out;
}

}  // namespace platform
