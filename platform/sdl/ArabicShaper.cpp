/*
 * Turns UTF-8 text holding Arabic letters into joined glyph forms in the order they are drawn.
 * Shape decodes the text, cuts it at each newline and passes the pieces to ShapeParagraph, which
 * appends its result to one shared output that is then encoded again. Direction is worked out
 * separately for each piece, so a Latin line and an Arabic line in one string do not affect each
 * other.
 */
#include "platform/sdl/ArabicShaper.h"

#include <fribidi.h>

#include <vector>

#include "engine/text/TextShaper.h"
#include "platform/sdl/Utf8.h"

namespace platform {
namespace {

bool IsArabic(char32_t c) {
  return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
         (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC);
}

// One paragraph (no line breaks) from logical to visual order, shaped.
void ShapeParagraph(std::vector<char32_t>& text, std::vector<char32_t>& out) {
  const auto len = static_cast<FriBidiStrIndex>(text.size());
  if (len == 0) return;
  std::vector<FriBidiChar> str(text.begin(), text.end());
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  std::vector<FriBidiLevel> levels(text.size());
  std::vector<FriBidiArabicProp> joining(text.size());

  fribidi_get_bidi_types(str.data(), len, types.data());
  fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
  FriBidiParType base = FRIBIDI_PAR_ON;  // the first strong letter decides
  // Zero means FriBidi failed. The paragraph is then appended as it came, unjoined and in logical
  // order, so no text is lost.
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()) == 0) {
    out.insert(out.end(), text.begin(), text.end());
    return;
  }
  // Joining looks at neighbouring letters in logical order, so it must finish before
  // fribidi_reorder_line moves them.
  fribidi_get_joining_types(str.data(), len, joining.data());
  fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
  const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
  fribidi_shape(flags, levels.data(), len, joining.data(), str.data());
  if (fribidi_reorder_line(flags, types.data(), len, 0, base, levels.data(), str.data(), nullptr) == 0) {
    out.insert(out.end(), text.begin(), text.end());
    return;
  }
  // Lam and alef (U+0644 U+0627) become one ligature plus one filler, so the output can be shorter
  // than the input.
  for (FriBidiChar c : str)
    if (c != FRIBIDI_CHAR_FILL) out.push_back(static_cast<char32_t>(c));  // the filler left by lam-alef
}

}  // namespace

bool ArabicShaper::HasArabic(const std::string& utf8) {
  for (char32_t c : Utf8::Decode(utf8))
    if (IsArabic(c)) return true;
  return false;
}

std::string ArabicShaper::Shape(const std::string& utf8) {
  const auto cps = Utf8::Decode(utf8);
  bool arabic = false;
  for (char32_t c : cps) arabic = arabic || IsArabic(c);
  if (!arabic) return utf8;

  std::vector<char32_t> out, paragraph;
  out.reserve(cps.size());
  for (char32_t c : cps) {
    if (c == U'\n') {
      ShapeParagraph(paragraph, out);
      paragraph.clear();
      out.push_back(c);
    } else {
      paragraph.push_back(c);
    }
  }
  // The last line has no newline to flush it; after a trailing newline the paragraph is empty and
  // adds nothing.
  ShapeParagraph(paragraph, out);
  return Utf8::Encode(out);
}

void InstallArabicShaper() { engine::TextShaper::Install(&ArabicShaper::Shape); }

}  // namespace platform
