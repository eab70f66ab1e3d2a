#pragma once
// The word list of a compact bonus-word pack: every bonus word of a language once. A level's bonus
// words are nearly always exactly its candidates, the words its wheel letters spell (each letter
// used at most as often as it stands on the wheel), so a pack keeps the list once and per level
// only the letters and the few candidates that are not bonus words there.
//
// Flat: all words in one buffer, one small entry per word (where it starts, its size and a mask of
// its bytes). A level's candidates are found by a byte-size and a mask test on every word, and
// letters are counted only for the few words that pass both.
//
// Stored front-coded, one word a line: the number of leading bytes it shares with the word before
// (decimal, always cut at a letter boundary), then the rest of the word.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class BonusDictionary {
 public:
  // The longest word a list holds, in bytes.
  static constexpr std::size_t MaxWordBytes = 255;

  // The letters of a wheel, ready to test words against.
  class Wheel {
   public:
    explicit Wheel(std::string_view letters);
    // word is spelled from these letters, each at most as often as it stands here.
    bool Spells(std::string_view word) const;
    std::uint64_t Mask() const { return mask_; }
    std::size_t Bytes() const { return bytes_; }
    std::size_t Letters() const { return letters_; }

   private:
    struct Count {
      char32_t letter;
      int times;
    };
    std::vector<Count> counts_;
    std::uint64_t mask_ = 0;
    std::size_t bytes_ = 0, letters_ = 0;
  };

  // Reads count front-coded lines from text at pos and moves pos past them. False with a reason
  // when the list is cut short or a line is damaged; the dictionary is then left empty.
  bool Read(std::string_view text, std::size_t& pos, std::size_t count, std::string& error);
  // The front-coded lines of words (in their order), each ending in '\n'. The words must be
  // candidates for a list (see IsListable).
  static std::string FrontCode(const std::vector<std::string>& words);
  // word can be stored: not empty, at most MaxWordBytes, valid UTF-8, no control character, digit
  // or separator of the pack ('-', ';', ',').
  static bool IsListable(std::string_view word);
  // The order of a list and of a level's words: by length in UTF-16 code units, then code unit by
  // code unit.
  static bool Before(std::string_view a, std::string_view b);

  std::size_t size() const { return entries_.size(); }
  std::string_view Word(std::size_t index) const {
    const Entry& e = entries_[index];
    return std::string_view(words_).substr(e.offset, e.size);
  }

  // Calls f(word) for every word the wheel spells, in list order.
  template <typename F>
  void ForEachCandidate(const Wheel& wheel, F&& f) const {
    const std::uint64_t outside = ~wheel.Mask();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const Entry& e = entries_[i];
      // A list by length ends where the words get longer than the wheel.
      if (byLength_ && e.letters > wheel.Letters()) break;
      if (e.size > wheel.Bytes() || (e.mask & outside) != 0) continue;
      const std::string_view word = std::string_view(words_).substr(e.offset, e.size);
      if (wheel.Spells(word)) f(word);
    }
  }

  // Bit (byte & 63) of every byte of text: ASCII letters and the last byte of a two-byte letter of
  // one script land on different bits, so the test rules out most words at once.
  static std::uint64_t MaskOf(std::string_view text);

 private:
  struct Entry {
    std::uint64_t mask;
    std::uint32_t offset;
    std::uint16_t size;
    std::uint16_t letters;  // code points
  };
  std::string words_;
  std::vector<Entry> entries_;
  bool byLength_ = false;  // no word has fewer letters than the one before
};

}  // namespace game
