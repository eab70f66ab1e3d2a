// Tinted copies on SDL's software renderer: the same pixels whichever way a copy is drawn, close
// to SDL's own tinted blend, and kept only while they are reused.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/sdl/TintedTextures.h"

namespace {

// A window-like RGB canvas drawn by the software renderer.
struct Canvas {
  // The renderer draws straight into the surface's memory, which is what lets Pixels read the
  // result. If either cannot be made, renderer stays null, and the tests check that before
  // drawing.
  Canvas() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 96, 32, 32, SDL_PIXELFORMAT_RGB888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }
  // The renderer goes first because it draws into the surface. Textures belong to the renderer, so
  // the tests destroy theirs before the canvas ends.
  ~Canvas() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  // A source whose colour and alpha vary over it, so every blend case shows.
  SDL_Texture* Source(int w, int h, std::uint32_t seed = 0) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Alpha steps by 37 along a row and wraps at 256: x = 1 gives 37, x = 6 gives 222 and x =
        // 7 gives 3, so clear and nearly solid pixels lie side by side.
        const std::uint32_t a = static_cast<std::uint32_t>((x * 37 + y * 11) % 256);
        // The seed moves red and green but not alpha. At x = 0, seed 0 gives red 200 and green 0,
        // while seed 3 gives 64 and 14, far enough apart to tell two sources from each other.
        const std::uint32_t r = (200 + seed * 40 + static_cast<std::uint32_t>(x) * 3) % 256;
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
            a << 24 | r << 16 | (seed * 90 % 256) << 8 | 255u;
      }
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  }
  void Clear() {
    SDL_SetRenderDrawColor(renderer, 40, 90, 160, 255);
    SDL_RenderClear(renderer);
  }
  // What SDL's own tinted copy draws.
  void DrawTinted(SDL_Texture* t, const SDL_Rect& to, SDL_Color c) {
    // The colour and alpha stay set on the texture after this call, so the next draw of the same
    // source through the tinted copies meets them.
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_RenderCopy(renderer, t, nullptr, &to);
  }
  std::vector<std::uint32_t> Pixels(const SDL_Rect& r) {
    // SDL may hold draw commands back in a batch; without the flush the surface could still lack
    // the latest ones.
    SDL_RenderFlush(renderer);
    std::vector<std::uint32_t> out;
    // Rows are stepped by the surface's pitch, which need not equal its width. The top byte is
    // masked off because this format has no alpha there.
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x)
        out.push_back(static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xffffff);
    return out;
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

// Compares the channels one by one, so errors in two of them cannot cancel out: 0x102030 against
// 0x112530 differs by 1, 5 and 0, giving 5. The second list must be at least as long as the first.
int Farthest(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  int worst = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    for (int shift : {0, 8, 16})
      worst =
          std::max(worst, std::abs(static_cast<int>((a[i] >> shift) & 255) - static_cast<int>((b[i] >> shift) & 255)));
  return worst;
}

// Draws a 16-pixel source whole through the tinted copies and beside it with SDL's own tint: the
// largest channel difference between the two (256 when the tinted copies refused).
int AgainstSdl(Canvas& canvas, platform::TintedTextures& tints, SDL_Texture* source, SDL_Color tint) {
  // Both targets have the same size and lie apart on one flat background, so a difference comes
  // from the blending alone.
  const SDL_Rect piece{0, 0, 16, 16}, ours{8, 8, 16, 16}, sdl{40, 8, 16, 16};
  canvas.Clear();
  // A real channel difference is at most 255, so a refusal fails any limit the callers set.
  if (!tints.Draw(source, piece, ours, tint)) return 256;
  canvas.DrawTinted(source, sdl, tint);
  return Farthest(canvas.Pixels(ours), canvas.Pixels(sdl));
}

// One canvas and its tinted copies.
class TintedTexturesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(canvas.renderer, nullptr); }
  Canvas canvas;
  // Declared after the canvas, so it is destroyed while its renderer still exists.
  platform::TintedTextures tints{canvas.renderer};
};

TEST(TintedTextures, FirstAndKeptCopiesDrawTheSamePixelsAsCloseAsSdlsOwnTint) {
  struct Case {
    const char* what;
    SDL_Color tint;
  };
  const Case cases[] = {{"a colour", {30, 200, 90, 255}},
                        {"a translucent shadow", {0, 0, 0, 60}},
                        {"white, fading", {255, 255, 255, 128}},
                        {"a translucent colour", {250, 180, 20, 200}}};
  for (const Case& c : cases) {
    Canvas canvas;
    ASSERT_NE(canvas.renderer, nullptr);
    platform::TintedTextures tints(canvas.renderer);
    SDL_Texture* source = canvas.Source(24, 20);
    // The piece starts inside the 24 by 20 source, at 2, 1, so a copy that ignored the offset
    // would show shifted pixels.
    const SDL_Rect src{2, 1, 20, 18};
    const SDL_Rect first{4, 6, 20, 18}, kept{36, 6, 20, 18}, sdl{68, 6, 20, 18};
    canvas.Clear();
    ASSERT_TRUE(tints.Draw(source, src, first, c.tint)) << c.what;
    EXPECT_EQ(tints.Bytes(), 0u) << c.what << ": nothing is kept on a first sight";
    // Puts the two draws in different frames; it is the second frame that earns the tint a kept
    // copy.
    tints.EndFrame();
    ASSERT_TRUE(tints.Draw(source, src, kept, c.tint)) << c.what;
    // 1920 bytes: the copy covers the whole source, not just the 20 by 18 piece drawn, so other
    // pieces can use it too.
    EXPECT_EQ(tints.Bytes(), 24u * 20u * 4u) << c.what << ": drawn on a second frame, the copy is kept";
    SDL_Rect whole = sdl;
    SDL_SetTextureColorMod(source, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(source, c.tint.a);
    SDL_RenderCopy(canvas.renderer, source, &src, &whole);
    // These two must match exactly, or a picture would flicker when its copy becomes kept. Against
    // SDL's own blend a rounding difference of up to 2 is allowed.
    EXPECT_EQ(canvas.Pixels(first), canvas.Pixels(kept)) << c.what;
    EXPECT_LE(Farthest(canvas.Pixels(kept), canvas.Pixels(sdl)), 2) << c.what;
    // The source keeps its own blend mode for later plain draws.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(source, &blend);
    EXPECT_EQ(blend, SDL_BLENDMODE_BLEND) << c.what;
    SDL_DestroyTexture(source);
  }
}

TEST_F(TintedTexturesTest, AFadeKeepsNoCopiesAndUnusedCopiesAreDropped) {
  SDL_Texture* source = canvas.Source(16, 16);
  // Alpha goes 10, 18 and so on to 242, a new tint each frame. As none is seen on a second frame,
  // none earns a copy.
  for (int a = 10; a < 250; a += 8, tints.EndFrame())
    EXPECT_LE(AgainstSdl(canvas, tints, source, {255, 255, 255, static_cast<Uint8>(a)}), 2) << "alpha " << a;
  EXPECT_EQ(tints.Bytes(), 0u);

  // The same tint on three frames makes a kept copy; the measured difference is not needed here.
  for (int frame = 0; frame < 3; ++frame, tints.EndFrame()) AgainstSdl(canvas, tints, source, {0, 0, 0, 60});
  EXPECT_GT(tints.Bytes(), 0u);
  // Frames pass without a draw, so the copy ages until it is dropped.
  for (int frame = 0; frame < 2000; ++frame) tints.EndFrame();
  EXPECT_EQ(tints.Bytes(), 0u);
  // Entries without pixels must go too, or each step of a fade would leave one behind.
  EXPECT_EQ(tints.Size(), 0u);
  SDL_DestroyTexture(source);
}

TEST_F(TintedTexturesTest, ANewTextureNeverDrawsTheCopyOfADroppedOne) {
  const SDL_Color tint{200, 120, 255, 255};
  SDL_Texture* old = canvas.Source(16, 16, 0);
  // Leaves a kept copy of the old source under this tint, which the new texture must not pick up
  // even at the same address.
  for (int frame = 0; frame < 3; ++frame, tints.EndFrame()) AgainstSdl(canvas, tints, old, tint);
  SDL_DestroyTexture(old);
  // Made right after, it often takes the dropped one's place in memory.
  SDL_Texture* fresh = canvas.Source(16, 16, 3);
  // The first frame would show a stale copy; the second checks the copy then made for the new
  // texture.
  for (int frame = 0; frame < 2; ++frame, tints.EndFrame())
    EXPECT_LE(AgainstSdl(canvas, tints, fresh, tint), 2) << "frame " << frame;
  SDL_DestroyTexture(fresh);
}

TEST_F(TintedTexturesTest, ScaledOrOversizedCopiesAreLeftToTheCaller) {
  SDL_Texture* small = canvas.Source(16, 16);
  EXPECT_FALSE(tints.Draw(small, {0, 0, 16, 16}, {0, 0, 20, 16}, {0, 0, 0, 60}));
  // The piece drawn is small, but the limit is on the source's side, since the whole source would
  // be copied.
  SDL_Texture* huge = canvas.Source(platform::TintedTextures::kMaxSide + 1, 4);
  EXPECT_FALSE(tints.Draw(huge, {0, 0, 8, 4}, {0, 0, 8, 4}, {0, 0, 0, 60}));
  EXPECT_FALSE(tints.Draw(nullptr, {0, 0, 8, 4}, {0, 0, 8, 4}, {0, 0, 0, 60}));
  SDL_DestroyTexture(small);
  SDL_DestroyTexture(huge);
}

TEST_F(TintedTexturesTest, KeptCopiesStayWithinTheirBudget) {
  constexpr int kSide = platform::TintedTextures::kMaxSide;
  SDL_Texture* big = canvas.Source(kSide, kSide / 2);  // 2 MB a copy
  const SDL_Rect piece{0, 0, 16, 16}, to{8, 8, 16, 16};
  // Twelve shades ask for twelve copies of this size, and each draw must succeed even when there
  // is no room to keep its copy.
  for (int frame = 0; frame < 3; ++frame, tints.EndFrame())
    for (Uint8 shade = 0; shade < 12; ++shade) ASSERT_TRUE(tints.Draw(big, piece, to, {shade, 0, 0, 255}));
  EXPECT_LE(tints.Bytes(), platform::TintedTextures::kMaxBytes);
  // Without this lower bound, keeping nothing at all would pass the check above.
  EXPECT_GT(tints.Bytes(), platform::TintedTextures::kMaxBytes / 2);
  SDL_DestroyTexture(big);
}

}  // namespace
