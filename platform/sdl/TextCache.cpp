/*
 * Turns a text request into one texture: the text is split into lines, measured, shrunk if best
 * fit asks for it, and drawn line by line onto a surface that is then uploaded. Get looks the
 * request up by a string key and calls Build on a miss; EndFrame moves the frame counter on and
 * destroys old entries. The map owns the textures, so a pointer from Get lasts only until EndFrame
 * removes its entry, and the cache must go before its renderer.
 */
#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/Utf8.h"

namespace platform {
namespace {
constexpr std::uint64_t kKeepFrames = 600;  // about ten seconds of animation
constexpr std::size_t kMaxEntries = 2048;
}  // namespace

TextCache::~TextCache() {
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

// A new request field that affects the pixels has to be added here, or different texts would share
// a texture. The box counts only with wrap or best fit, so plain labels of differing box sizes
// share an entry.
std::string TextCache::Key(const TextRequest& r) {
  std::string k = r.text;
  k += '\x1f';
  k += std::to_string(r.pixelSize) + ',' + std::to_string(r.bold) + ',' + std::to_string(static_cast<int>(r.align)) +
       ',' + std::to_string(r.outline);
  if (r.wrap || r.bestFit)
    k += ',' + std::to_string(std::lround(r.boxPixels.x)) + 'x' + std::to_string(std::lround(r.boxPixels.y)) + ',' +
         std::to_string(r.wrap) + std::to_string(r.bestFit) + ',' + std::to_string(r.minPixelSize);
  return k;
}

// One character from these Hebrew, Arabic and related ranges, including the presentation forms,
// makes the whole paragraph right-to-left.
bool TextCache::RightToLeft(const std::vector<char32_t>& paragraph) {
  for (char32_t c : paragraph)
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) return true;
  return false;
}

std::vector<std::vector<char32_t>> TextCache::FillLines(
    const std::vector<char32_t>& paragraph, int maxWidth,
    const std::function<int(const std::vector<char32_t>&)>& measure) {
  std::vector<std::vector<char32_t>> lines;
  // A paragraph that fits keeps its spaces exactly; one that is broken has each run of spaces
  // reduced to one.
  if (maxWidth <= 0 || measure(paragraph) <= maxWidth) {
    lines.push_back(paragraph);
    return lines;
  }
  std::vector<std::vector<char32_t>> words(1);
  for (char32_t c : paragraph) {
    if (c != U' ')
      words.back().push_back(c);
    else if (!words.back().empty())
      words.emplace_back();
  }
  if (words.back().empty()) words.pop_back();
  // Shaped right-to-left text is already in visual order: its first words are at the right end,
  // so its lines are filled from the end, each keeping its visual order.
  const bool rtl = RightToLeft(paragraph);
  if (rtl) std::reverse(words.begin(), words.end());
  // Greedy: as many words per line as fit; a word wider than the line stands alone.
  std::vector<char32_t> line;
  for (const auto& word : words) {
    std::vector<char32_t> candidate = word;
    if (!line.empty()) {
      // In a right-to-left line each further word goes in front. For visual "C B A" with room for
      // two words, the lines become "B A" and then "C".
      candidate = rtl ? word : line;
      candidate.push_back(U' ');
      const auto& tail = rtl ? line : word;
      candidate.insert(candidate.end(), tail.begin(), tail.end());
    }
    if (!line.empty() && measure(candidate) > maxWidth) {
      lines.push_back(line);
      line = word;
    } else {
      line = std::move(candidate);
    }
  }
  // A paragraph of nothing but spaces that is too wide has no words and yields one empty line
  // here.
  lines.push_back(line);
  return lines;
}

std::vector<std::vector<char32_t>> TextCache::BreakLines(const std::string& text, int pixelSize, bool bold,
                                                         int maxWidth) {
  std::vector<std::vector<char32_t>> lines;
  std::vector<char32_t> paragraph;
  const auto measure = [&](const std::vector<char32_t>& l) { return fonts_.MeasureLine(l, pixelSize, bold); };
  auto flush = [&] {
    for (auto& l : FillLines(paragraph, maxWidth, measure)) lines.push_back(std::move(l));
  };
  for (char32_t c : Utf8::Decode(text)) {
    if (c == U'\r') continue;
    if (c == U'\n') {
      flush();
      paragraph.clear();
    } else {
      paragraph.push_back(c);
    }
  }
  // The last paragraph has no newline to flush it. Text ending in a newline thus gets a final
  // empty line, which still takes up height.
  flush();
  return lines;
}

TextCache::Entry TextCache::Build(const TextRequest& r) {
  Entry e;
  if (!fonts_.Ready()) return e;
  int size = std::max(1, r.pixelSize);
  const int boxW = static_cast<int>(std::floor(r.boxPixels.x + 0.5f));
  const int boxH = static_cast<int>(std::floor(r.boxPixels.y + 0.5f));
  auto layout = [&](int px, int& w, int& h) {
    auto lines = BreakLines(r.text, px, r.bold, r.wrap ? boxW : 0);
    w = 0;
    // Lines are broken without regard to the outline, so a text and its outline break at the same
    // words at a given size; only the block's size includes it.
    for (auto& l : lines) w = std::max(w, fonts_.MeasureLine(l, px, r.bold, r.outline));
    h = static_cast<int>(lines.size()) * fonts_.LineHeight(px, r.bold, r.outline);
    return lines;
  };
  int w = 0, h = 0;
  auto lines = layout(size, w, h);
  if (r.bestFit && boxW > 0 && boxH > 0 && (w > boxW || h > boxH)) {
    const int minSize = std::max(1, std::min(r.minPixelSize, size));
    // A proportional first guess, then down one pixel at a time until it fits.
    const float ratio = std::min(w > boxW ? static_cast<float>(boxW) / static_cast<float>(w) : 1.f,
                                 h > boxH ? static_cast<float>(boxH) / static_cast<float>(h) : 1.f);
    // Size 40 with a width of 150 in a box of 100 gives 26 + 1 = 27. The extra pixel starts the
    // search slightly high, as it can only go down. At minSize the text is accepted even if it
    // still overflows.
    size = std::max(minSize, std::min(size - 1, static_cast<int>(static_cast<float>(size) * ratio) + 1));
    lines = layout(size, w, h);
    while (size > minSize && (w > boxW || h > boxH)) lines = layout(--size, w, h);
  }
  e.pixelSize = size;
  if (w <= 0 || h <= 0) return e;
  const int lineHeight = fonts_.LineHeight(size, r.bold, r.outline);
  SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!block) return e;
  // The background is transparent white, not transparent black, so linear scaling does not pull
  // dark fringes into the glyph edges.
  SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
  int y = 0;
  for (auto& line : lines) {
    if (SDL_Surface* s = fonts_.RenderLine(line, size, r.bold, r.outline)) {
      int x = 0;
      if (r.align == TextAlign::Center) x = (w - s->w) / 2;
      if (r.align == TextAlign::Right) x = w - s->w;
      // Copies the line's pixels with their alpha unchanged instead of blending them into the
      // block.
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_Rect dst{x, y, s->w, s->h};
      SDL_BlitSurface(s, nullptr, block, &dst);
      SDL_FreeSurface(s);
    }
    // Advances even when no surface came back, so blank lines keep their height.
    y += lineHeight;
  }
  e.texture = SDL_CreateTextureFromSurface(renderer_, block);
  SDL_FreeSurface(block);
  if (e.texture) {
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    e.width = w;
    e.height = h;
  }
  return e;
}

const TextCache::Entry* TextCache::Get(const TextRequest& request) {
  if (request.text.empty()) return nullptr;
  const std::string key = Key(request);
  auto it = entries_.find(key);
  // A result without a texture is stored too, so text that draws nothing is not laid out again on
  // each request.
  if (it == entries_.end()) it = entries_.emplace(key, Build(request)).first;
  it->second.lastUse = frame_;
  return it->second.texture ? &it->second : nullptr;
}

void TextCache::EndFrame() {
  ++frame_;
  // A sweep now and then; every frame only while over the limit.
  const bool crowded = entries_.size() > kMaxEntries;
  if (!crowded && frame_ % 256 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    const std::uint64_t age = frame_ - it->second.lastUse;
    // `crowded` is fixed before the loop, so an overfull cache loses everything not used in the
    // frame just ended, not merely the excess.
    if (age > kKeepFrames || (crowded && age > 1)) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
