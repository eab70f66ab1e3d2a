/*
 * Turns the text of a bonus-word pack into one entry of spans per level and answers word queries
 * from them. Parse takes over the text, then one of two readers records offsets into it. A query
 * either splits its level's word field at ';' or, for a coded line, walks the dictionary's
 * candidates and drops the listed exceptions. Damage to the pack's head or word list empties the
 * table; a damaged line costs only its own level the words.
 */
#include "game/content/BonusWordTable.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "engine/core/Log.h"
#include "game/content/Utf16.h"

namespace game {
namespace {

// Every piece between separators, empty pieces included.
template <typename Text, typename F>
void ForEachPiece(Text text, typename Text::value_type separator, F&& piece) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    if (at == Text::npos) {
      // The tail is a piece too, so "A;" gives "A" and "", and an empty text gives one empty
      // piece; callers therefore return early on an empty field.
      piece(text.substr(start));
      return;
    }
    piece(text.substr(start, at - start));
    start = at + 1;
  }
}

// An exception gap has at most this many digits: positions stay far below any overflow.
constexpr std::size_t MaxGapDigits = 6;

// "G,G,..." or nothing: numbers of 1 to MaxGapDigits digits, one comma between two.
bool IsGapList(std::string_view gaps) {
  std::size_t digits = 0;
  for (const char c : gaps) {
    if (c >= '0' && c <= '9') {
      if (++digits > MaxGapDigits) return false;
    } else if (c == ',' && digits > 0) {
      digits = 0;
    } else {
      return false;
    }
  }
  // A comma needs a digit before it, so ",3" and "3,,4" have already failed; a trailing comma as
  // in "3," leaves digits at 0 and fails here. No text at all passes: a level without exceptions.
  return gaps.empty() || digits > 0;
}

// Reads the positions of a checked gap list one by one.
class Exceptions {
 public:
  static constexpr std::size_t None = static_cast<std::size_t>(-1);
  explicit Exceptions(std::string_view gaps) : gaps_(gaps) {}
  std::size_t Next() {
    if (at_ >= gaps_.size()) return None;
    std::size_t gap = 0;
    while (at_ < gaps_.size() && gaps_[at_] != ',') gap = gap * 10 + static_cast<std::size_t>(gaps_[at_++] - '0');
    ++at_;
    // The first gap is itself a position. "2,0,3" gives 2, then 2 + 1 + 0 = 3, then 3 + 1 + 3 = 7:
    // positions strictly rise, so Derive needs only one forward pass.
    position_ = first_ ? gap : position_ + 1 + gap;
    first_ = false;
    return position_;
  }

 private:
  std::string_view gaps_;
  std::size_t at_ = 0, position_ = 0;
  bool first_ = true;
};

std::string LevelName(std::size_t index) { return "level " + std::to_string(index + 1); }

}  // namespace

bool BonusWordTable::IsCompact(std::string_view text) { return text.substr(0, CompactMarker.size()) == CompactMarker; }

BonusWordTable BonusWordTable::Parse(std::string text) {
  BonusWordTable table;
  // Moved in before parsing because the lines hold offsets into text_; offsets, unlike pointers,
  // stay right when the table is moved or copied.
  table.text_ = std::move(text);
  if (IsCompact(table.text_)) {
    table.compact_ = true;
    table.ParseCompact();
  } else {
    table.ParsePlain();
  }
  return table;
}

void BonusWordTable::ParsePlain() {
  const char* const base = text_.data();
  const std::size_t n = text_.size();
  // A bonus line is about 250 bytes; reserving from that avoids most regrowth.
  lines_.reserve(n / 128 + 1);
  std::size_t start = 0;
  // The text after the last '\n' is a line as well, even when empty, so "A\nB\n" makes three
  // entries and an empty text makes one.
  for (;;) {
    const void* nl = std::memchr(base + start, '\n', n - start);
    const std::size_t end = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - base) : n;
    Line line{start, end - start, end, 0, 0, Kind::Words};
    if (const void* d1 = std::memchr(base + start, '-', end - start)) {
      const std::size_t from = static_cast<std::size_t>(static_cast<const char*>(d1) - base) + 1;
      const void* d2 = std::memchr(base + from, '-', end - from);
      const std::size_t to = d2 ? static_cast<std::size_t>(static_cast<const char*>(d2) - base) : end;
      // "CAT-ACT;AT-X" at offset 0 gives from = 4 and to = 10, the six bytes "ACT;AT". Without a
      // dash the field keeps size 0, which the queries read as no words.
      line.field = from;
      line.fieldSize = to - from;
    }
    lines_.push_back(line);
    if (!nl) break;
    start = end + 1;
  }
}

void BonusWordTable::Damage(std::string why) {
  engine::Log::Error("BonusWordTable: the compact bonus pack is damaged (" + why + "); no level has bonus words");
  problems_.push_back(std::move(why));
  // With no lines HasLevel refuses every level, so queries come back empty; compact_ stays set, so
  // PlainText gives an empty text and not the damaged pack.
  lines_.clear();
  dictionary_ = {};
}

void BonusWordTable::ParseCompact() {
  const std::string_view text(text_);
  const std::size_t firstEnd = std::min(text.find('\n'), text.size());
  const std::string expected = std::string(CompactMarker) + " " + std::to_string(CompactVersion);
  if (text.substr(0, firstEnd) != expected) {
    Damage("its first line is \"" + std::string(text.substr(0, std::min<std::size_t>(firstEnd, 40))) + "\", not \"" +
           expected + "\"");
    return;
  }
  // Without a '\n' this is one past the end, where substr would throw; hence the clamp and the
  // size test below.
  std::size_t pos = firstEnd + 1;
  const std::size_t countEnd = std::min(text.find('\n', std::min(pos, text.size())), text.size());
  std::size_t count = 0;
  const std::string_view countText = pos < text.size() ? text.substr(pos, countEnd - pos) : std::string_view{};
  const auto [countStop, ec] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
  // Every byte must belong to the number: "12x" stops at the 'x', and a value too large for size_t
  // is reported in ec.
  if (countText.empty() || ec != std::errc{} || countStop != countText.data() + countText.size()) {
    Damage("no word count on its second line");
    return;
  }
  pos = countEnd + 1;
  std::string error;
  if (!dictionary_.Read(text, pos, count, error)) {
    Damage(error);
    return;
  }
  // The writer always puts a line per level after the list, even for an empty level ("=").
  if (pos >= text.size()) {
    Damage("no level lines after the word list");
    return;
  }
  lines_.reserve(
      static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(pos), text.end(), '\n')) + 1);
  std::size_t damaged = 0, firstDamaged = 0;
  for (;;) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view raw = text.substr(pos, end - pos);
    Line line{pos, end - pos, end, 0, 0, Kind::Words};
    if (!raw.empty() && raw[0] == '=') {
      // The plain line as it is: field 1 between its first and second dash.
      const std::size_t d1 = raw.find('-');
      if (d1 != std::string_view::npos) {
        const std::size_t d2 = raw.find('-', d1 + 1);
        line.field = pos + d1 + 1;
        line.fieldSize = (d2 == std::string_view::npos ? raw.size() : d2) - d1 - 1;
      }
    } else {
      const std::size_t dash = raw.find('-');
      // An empty gap list is valid: "CAT-" means that all candidates are bonus words. A line
      // without a dash is damaged, and so is the empty one that a '\n' at the very end of the pack
      // would open.
      if (dash != std::string_view::npos && IsGapList(raw.substr(dash + 1))) {
        line.kind = Kind::Coded;
        line.letters = dash;
        line.field = pos + dash + 1;
        line.fieldSize = raw.size() - dash - 1;
      } else {
        line.kind = Kind::Damaged;
        if (damaged++ == 0) firstDamaged = lines_.size();
        problems_.push_back(LevelName(lines_.size()) + ": not a coded line (letters, '-', gaps)");
      }
    }
    // Damaged lines get an entry too, or the levels after them would move down by one number.
    lines_.push_back(line);
    if (end >= text.size()) break;
    pos = end + 1;
  }
  if (damaged > 0)
    engine::Log::Error("BonusWordTable: " + std::to_string(damaged) + " damaged line(s) in the compact bonus pack (" +
                       LevelName(firstDamaged) + " first): those levels have no bonus words");
}

const BonusWordTable::Line* BonusWordTable::LineOf(std::int32_t level) const {
  return HasLevel(level) ? &lines_[static_cast<std::size_t>(level - 1)] : nullptr;
}

std::vector<std::string_view> BonusWordTable::CandidatesOf(std::string_view letters) const {
  std::vector<std::string_view> words;
  // The views point into the dictionary's buffer, so they are valid only while this table is alive
  // and unchanged.
  dictionary_.ForEachCandidate(BonusDictionary::Wheel(letters), [&](std::string_view w) { words.push_back(w); });
  return words;
}

std::optional<std::vector<std::string_view>> BonusWordTable::Derive(std::int32_t level, const Line& line,
                                                                    std::vector<std::string>* problems) const {
  std::vector<std::string_view> words;
  Exceptions exceptions(Slice(line.field, line.fieldSize));
  std::size_t next = exceptions.Next(), position = 0;
  dictionary_.ForEachCandidate(BonusDictionary::Wheel(Slice(line.begin, line.letters)), [&](std::string_view w) {
    // position counts every candidate, kept or not, as the gaps do. With candidates AT, TA, ACT,
    // CAT and gaps "1,0" the exceptions are 1 and 2, leaving AT and CAT.
    if (position++ == next) {
      next = exceptions.Next();
    } else {
      words.push_back(w);
    }
  });
  // Positions rise, so one still waiting here lies past the last candidate: with 4 candidates, 4
  // is already too far. The words gathered are then dropped, not returned in part.
  if (next == Exceptions::None) return words;
  const std::string why = LevelName(static_cast<std::size_t>(level - 1)) + ": exception " + std::to_string(next) +
                          " is past its " + std::to_string(position) + " candidates";
  if (problems) {
    problems->push_back(why);
  } else {
    engine::Log::Error("BonusWordTable: " + why + "; the level has no bonus words");
  }
  return std::nullopt;
}

std::vector<std::u16string> BonusWordTable::WordsOf(std::int32_t level) const {
  std::vector<std::u16string> words;
  const Line* line = LineOf(level);
  if (!line) return words;
  if (line->kind == Kind::Coded) {
    if (auto derived = Derive(level, *line, nullptr)) {
      words.reserve(derived->size());
      for (const std::string_view w : *derived) words.push_back(ToUtf16(w));
    }
    return words;
  }
  const std::string_view field = Slice(line->field, line->fieldSize);
  // Splitting an empty field would give one empty word, so it is turned away first; Contains and
  // CountOf do the same to agree.
  if (line->kind != Kind::Words || field.empty()) return words;
  words.reserve(static_cast<std::size_t>(std::count(field.begin(), field.end(), ';')) + 1);
  // ';' is ASCII, so it never sits inside a UTF-8 sequence: converting piece by piece gives the
  // same words as converting the whole line.
  ForEachPiece(field, ';', [&](std::string_view w) { words.push_back(ToUtf16(w)); });
  return words;
}

bool BonusWordTable::Contains(std::int32_t level, std::u16string_view word) const {
  const Line* line = LineOf(level);
  if (!line) return false;
  if (line->kind == Kind::Coded) {
    const auto derived = Derive(level, *line, nullptr);
    return derived &&
           std::any_of(derived->begin(), derived->end(), [&](std::string_view w) { return ToUtf16(w) == word; });
  }
  const std::string_view field = Slice(line->field, line->fieldSize);
  if (line->kind != Kind::Words || field.empty()) return false;
  const std::u16string all = ToUtf16(field);
  bool found = false;
  // ForEachPiece cannot be stopped early, so found latches: after a hit the remaining pieces are
  // passed over without comparing.
  ForEachPiece(std::u16string_view(all), u';', [&](std::u16string_view w) { found = found || w == word; });
  return found;
}

std::size_t BonusWordTable::CountOf(std::int32_t level) const {
  const Line* line = LineOf(level);
  if (!line) return 0;
  if (line->kind == Kind::Coded) {
    const auto derived = Derive(level, *line, nullptr);
    return derived ? derived->size() : 0;
  }
  const std::string_view field = Slice(line->field, line->fieldSize);
  if (line->kind != Kind::Words || field.empty()) return 0;
  // One more than the separators, empty pieces counted, to match the size of WordsOf: "ACT;;AT" is
  // 3.
  return static_cast<std::size_t>(std::count(field.begin(), field.end(), ';')) + 1;
}

std::string BonusWordTable::PlainText(std::vector<std::string>* problems) const {
  if (problems) problems->insert(problems->end(), problems_.begin(), problems_.end());
  if (!compact_) return text_;
  std::string out;
  out.reserve(text_.size() * 6);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (i > 0) out += '\n';
    const std::string_view raw = Slice(line.begin, line.size);
    if (line.kind == Kind::Words) {
      out += raw.substr(1);
      continue;
    }
    // A damaged level keeps only what stands before its first dash: a line without words.
    out += raw.substr(0, std::min(raw.find('-'), raw.size()));
    if (line.kind != Kind::Coded) continue;
    std::vector<std::string> own;
    // Derive logs when it is given no list, so own stands in for a missing one and keeps the
    // conversion from logging.
    const auto derived = Derive(static_cast<std::int32_t>(i + 1), line, problems ? problems : &own);
    if (!derived) continue;
    // Written even when every candidate is an exception, so a coded line comes out without a dash
    // only when its derivation failed.
    out += '-';
    for (std::size_t k = 0; k < derived->size(); ++k) {
      if (k > 0) out += ';';
      out += (*derived)[k];
    }
  }
  return out;
}

}  // namespace game
