#pragma once
// The fonts text is drawn with: a primary face (regular or bold) and fallbacks, chosen glyph by
// glyph, so a string mixing scripts draws each letter from the first face that has it.
//
// Faces, first found wins for the primary: the assets override "fonts/Regular" / "fonts/Bold"
// (.ttf or .otf under the assets folder), then DejaVu Sans from the system; the system's DejaVu
// and every Noto or FreeFont face installed join as fallbacks.

#include <SDL.h>
#include <SDL_ttf.h>

#include <set>
#include <string>
#include <vector>

namespace platform {

class FontChain {
 public:
  FontChain() = default;
  ~FontChain();
  FontChain(const FontChain&) = delete;
  FontChain& operator=(const FontChain&) = delete;

  // Opens the faces (SDL_ttf must be initialised). False, with a logged error, when none opens.
  bool Open();
  bool Ready() const { return !regular_.empty(); }
  std::vector<std::string> FacePaths(bool bold) const;

  // Width in pixels of one line.
  int MeasureLine(const std::vector<char32_t>& line, int pixelSize, bool bold, int outline = 0);
  // Height of a line (the primary face's height, taller fallbacks included when used).
  int LineHeight(int pixelSize, bool bold, int outline = 0);
  // One line drawn white on transparent; nullptr when it draws nothing.
  SDL_Surface* RenderLine(const std::vector<char32_t>& line, int pixelSize, bool bold, int outline = 0);

 private:
  struct Face {
    TTF_Font* font = nullptr;
    std::string path;
    int size = -1;
    int outline = 0;
  };
  struct Run {
    std::size_t face;
    std::string utf8;
  };

  std::vector<Face>& Faces(bool bold) { return bold && !bold_.empty() ? bold_ : regular_; }
  TTF_Font* Use(Face& face, int pixelSize, int outline);
  std::vector<Run> SplitRuns(std::vector<Face>& faces, const std::vector<char32_t>& line);

  std::vector<Face> regular_;
  std::vector<Face> bold_;
  std::set<char32_t> missing_;  // letters already reported as missing from every face
};

}  // namespace platform
