/*
 * Turns a list of hint reveals into two parallel texts and back. The words and their index groups
 * are paired purely by position, so Format and Parse must agree on the order and on the
 * separators.
 */
#include "game/play/HintPieces.h"

#include <charconv>
#include <string_view>

#include "game/content/Utf16.h"

namespace game {
namespace {

// Empty pieces are kept: n separators give n + 1 pieces, so "0||2" still lines up with three
// words, the middle one without an index. The pieces are views into the caller's text and must not
// outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

std::pair<std::string, std::string> HintPieces::Format(const std::vector<HintPiece>& pieces) {
  std::string words, indices;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) {
      words += ',';
      indices += '|';
    }
    words += ToUtf8(pieces[i].word);
    for (std::size_t j = 0; j < pieces[i].indices.size(); ++j) {
      if (j > 0) indices += ',';
      indices += std::to_string(pieces[i].indices[j]);
    }
  }
  return {words, indices};
}

std::vector<HintPiece> HintPieces::Parse(const std::string& words, const std::string& indices, int* skipped) {
  std::vector<HintPiece> out;
  int bad = 0;
  const auto wordList = Split(words, ',');
  const auto groups = Split(indices, '|');
  for (std::size_t i = 0; i < wordList.size(); ++i) {
    HintPiece piece{ToUtf16(wordList[i]), {}};
    if (i < groups.size()) {
      for (std::string_view text : Split(groups[i], ',')) {
        int value = -1;
        const auto* end = text.data() + text.size();
        const auto result = std::from_chars(text.data(), end, value);
        // from_chars stops at the first character it can't use, so "2x" reads 2 but leaves ptr
        // short of the end. A number too large for int sets ec.
        if (text.empty() || result.ec != std::errc{} || result.ptr != end || value < 0) {
          ++bad;
          continue;
        }
        piece.indices.push_back(value);
      }
    }
    out.push_back(std::move(piece));
  }
  if (skipped) *skipped = bad;
  return out;
}

}  // namespace game
