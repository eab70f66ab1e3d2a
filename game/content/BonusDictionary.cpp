#include "game/content/BonusDictionary.h"

#include <algorithm>
#include <cstring>

#include "game/content/Utf16.h"

namespace game {
namespace {

constexpr char32_t Invalid = 0xFFFFFFFF;

// The code point at text[i], moving i past it; Invalid (one byte consumed) for a malformed
// sequence, so damaged text is stepped through byte by byte and never read past its end.
char32_t NextLetter(std::string_view text, std::size_t& i) {
  const auto b = static_cast<unsigned char>(text[i++]);
  if (b < 0x80) return b;
  int more = 0;
  char32_t cp = 0, least = 0;
  if ((b & 0xE0) == 0xC0) {
    more = 1, cp = b & 0x1F, least = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    more = 2, cp = b & 0x0F, least = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    more = 3, cp = b & 0x07, least = 0x10000;
  } else {
    return Invalid;
  }
  if (i + static_cast<std::size_t>(more) > text.size()) return Invalid;
  for (int k = 0; k < more; ++k) {
    const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
    if ((c & 0xC0) != 0x80) return Invalid;
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Invalid;
  i += static_cast<std::size_t>(more);
  return cp;
}

}  // namespace

BonusDictionary::Wheel::Wheel(std::string_view letters) : mask_(MaskOf(letters)), bytes_(letters.size()) {
  // Sorted, with a count per letter: a word's letters are then looked up by halving, whatever the
  // size of a (damaged) wheel.
  std::vector<char32_t> all;
  all.reserve(letters.size());
  for (std::size_t i = 0; i < letters.size();) all.push_back(NextLetter(letters, i));
  letters_ = all.size();
  std::sort(all.begin(), all.end());
  for (std::size_t i = 0; i < all.size();) {
    std::size_t j = i;
    while (j < all.size() && all[j] == all[i]) ++j;
    counts_.push_back({all[i], static_cast<int>(j - i)});
    i = j;
  }
}

bool BonusDictionary::Wheel::Spells(std::string_view word) const {
  // A listed word has at most MaxWordBytes letters: sorted on the stack, then each run of one letter
  // is held against the wheel's count of it.
  if (word.size() > MaxWordBytes) return false;
  char32_t letters[MaxWordBytes];
  std::size_t n = 0;
  for (std::size_t i = 0; i < word.size();) letters[n++] = NextLetter(word, i);
  std::sort(letters, letters + n);
  for (std::size_t i = 0; i < n;) {
    std::size_t j = i;
    while (j < n && letters[j] == letters[i]) ++j;
    const auto it = std::lower_bound(counts_.begin(), counts_.end(), letters[i],
                                     [](const Count& c, char32_t letter) { return c.letter < letter; });
    if (it == counts_.end() || it->letter != letters[i] || it->times < static_cast<int>(j - i)) return false;
    i = j;
  }
  return true;
}

std::uint64_t BonusDictionary::MaskOf(std::string_view text) {
  std::uint64_t mask = 0;
  for (const char c : text) mask |= std::uint64_t{1} << (static_cast<unsigned char>(c) & 63);
  return mask;
}

bool BonusDictionary::IsListable(std::string_view word) {
  if (word.empty() || word.size() > MaxWordBytes) return false;
  for (std::size_t i = 0; i < word.size();) {
    const char32_t letter = NextLetter(word, i);
    if (letter == Invalid || letter < 0x20 || letter == 0x7F || (letter >= '0' && letter <= '9') || letter == '-' ||
        letter == ';' || letter == ',')
      return false;
  }
  return true;
}

bool BonusDictionary::Before(std::string_view a, std::string_view b) {
  const std::u16string x = ToUtf16(a), y = ToUtf16(b);
  return x.size() != y.size() ? x.size() < y.size() : x < y;
}

std::string BonusDictionary::FrontCode(const std::vector<std::string>& words) {
  std::string out;
  std::string_view before;
  for (const std::string& word : words) {
    std::size_t shared = 0;
    while (shared < word.size() && shared < before.size() && word[shared] == before[shared]) ++shared;
    // Cut back to a letter boundary so that every stored rest is whole UTF-8.
    while (shared > 0 && (static_cast<unsigned char>(word[shared]) & 0xC0) == 0x80) --shared;
    out += std::to_string(shared);
    out.append(word, shared);
    out += '\n';
    before = word;
  }
  return out;
}

bool BonusDictionary::Read(std::string_view text, std::size_t& pos, std::size_t count, std::string& error) {
  words_.clear();
  entries_.clear();
  auto fail = [&](std::string why) {
    error = std::move(why);
    words_ = {};
    entries_ = {};
    byLength_ = false;
    return false;
  };
  // One pass, writing straight into the buffer: the list is a few hundred kilobytes and this runs
  // at every start. Front-decoded words take about twice the bytes of their lines at most.
  const char* const base = text.data();
  const std::size_t n = text.size();
  std::size_t at = std::min(pos, n), used = 0, beforeOffset = 0, beforeSize = 0, beforeLetters = 0;
  byLength_ = true;
  // The word list is the smaller part of the text, and sharing rarely doubles it: start at the
  // text's size (filling twice that with zeros cost more than the decoding) and grow if needed.
  words_.resize((n - at) + MaxWordBytes);
  entries_.reserve(std::min(count, n - at));
  for (std::size_t k = 0; k < count; ++k) {
    if (at >= n)
      return fail("the word list ends after " + std::to_string(k) + " of " + std::to_string(count) + " words");
    const void* nl = std::memchr(base + at, '\n', n - at);
    const std::size_t end = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - base) : n;
    std::size_t shared = 0, i = at;
    while (i < end && base[i] >= '0' && base[i] <= '9' && shared <= MaxWordBytes)
      shared = shared * 10 + static_cast<std::size_t>(base[i++] - '0');
    if (i == at) return fail("word " + std::to_string(k + 1) + " has no shared length");
    if (shared > beforeSize) return fail("word " + std::to_string(k + 1) + " shares more than the word before has");
    const std::size_t size = shared + (end - i);
    if (size == 0 || size > MaxWordBytes) return fail("word " + std::to_string(k + 1) + " is empty or too long");
    if (used + size + 32 > words_.size()) words_.resize(2 * words_.size() + size + 32);
    char* const out = words_.data() + used;
    if (shared <= 16 && end - i <= 16 && i + 16 <= n) {
      // Most words are short: fixed-size copies the compiler does in two moves, not two calls.
      // The buffer and the text have room past them (the slack above; checked for the text).
      char prefix[16], rest[16];
      std::memcpy(prefix, words_.data() + beforeOffset, 16);
      std::memcpy(rest, base + i, 16);
      std::memcpy(out, prefix, 16);
      std::memcpy(out + shared, rest, 16);
    } else {
      std::memmove(out, words_.data() + beforeOffset, shared);
      std::memcpy(out + shared, base + i, end - i);
    }
    std::uint64_t mask = 0;
    unsigned char high = 0;
    for (std::size_t b = 0; b < size; ++b) {
      const auto c = static_cast<unsigned char>(out[b]);
      mask |= std::uint64_t{1} << (c & 63);
      high |= c;
    }
    // A separator inside a word would read as two words once the level is written out plainly.
    constexpr std::uint64_t Separators = std::uint64_t{1} << (';' & 63) | std::uint64_t{1} << ('-' & 63);
    if ((mask & Separators) != 0 && std::string_view(out, size).find_first_of(";-") != std::string_view::npos)
      return fail("word " + std::to_string(k + 1) + " holds a ';' or '-'");
    // Letters as NextLetter steps: a well-formed sequence is one, every stray byte one more.
    std::size_t letters = size;  // ASCII: a letter a byte
    if (high & 0x80) {
      letters = 0;
      for (std::size_t b = 0; b < size;) {
        NextLetter(std::string_view(out, size), b);
        ++letters;
      }
    }
    byLength_ = byLength_ && letters >= beforeLetters;
    beforeLetters = letters;
    entries_.push_back({mask, static_cast<std::uint32_t>(used), static_cast<std::uint16_t>(size),
                        static_cast<std::uint16_t>(letters)});
    beforeOffset = used;
    beforeSize = size;
    used += size;
    at = end + 1;
  }
  words_.resize(used);
  pos = std::min(at, n + 1);
  return true;
}

}  // namespace game
