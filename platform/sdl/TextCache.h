#pragma once
// Text blocks laid out and drawn into textures (white, tinted when drawn), cached by everything
// that changes their pixels, and dropped when unused for a while.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "platform/sdl/FontChain.h"

namespace platform {

enum class TextAlign { Left, Center, Right };

struct TextRequest {
  std::string text;
  int pixelSize = 40;     // the font size on screen
  int minPixelSize = 10;  // best fit never goes below
  bool bold = false;
  bool bestFit = false;
  bool wrap = false;
  engine::Vec2 boxPixels;  // the view's rect on screen, for wrapping and best fit
  TextAlign align = TextAlign::Center;
  int outline = 0;  // outline thickness in pixels (0: the text itself)
};

class TextCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels
    int pixelSize = 0;          // after best fit
    std::uint64_t lastUse = 0;
  };

  TextCache(SDL_Renderer* renderer, FontChain& fonts) : renderer_(renderer), fonts_(fonts) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The block's texture, or nullptr when it draws nothing.
  const Entry* Get(const TextRequest& request);
  // Called once per rendered frame: textures unused for many frames go.
  void EndFrame();
  std::size_t Size() const { return entries_.size(); }

  // Lines after breaking at newlines and, when wrapping, between words to fit maxWidth.
  std::vector<std::vector<char32_t>> BreakLines(const std::string& text, int pixelSize, bool bold, int maxWidth);
  // One paragraph's lines at maxWidth (0: one line) by the given measure, in reading order; a
  // right-to-left paragraph is taken to be shaped (visual order).
  static std::vector<std::vector<char32_t>> FillLines(const std::vector<char32_t>& paragraph, int maxWidth,
                                                      const std::function<int(const std::vector<char32_t>&)>& measure);
  static bool RightToLeft(const std::vector<char32_t>& paragraph);

 private:
  static std::string Key(const TextRequest& r);
  Entry Build(const TextRequest& r);

  SDL_Renderer* renderer_;
  FontChain& fonts_;
  std::unordered_map<std::string, Entry> entries_;
  std::uint64_t frame_ = 0;
};

}  // namespace platform
