/*
 * Tests Packed, whose format is an 8-byte header followed by gzip data. Generated level text and
 * small hand-made strings go through Pack and Unpack, and zlib stands on the other side of each:
 * it decodes what Pack writes and encodes what Unpack reads. Further tests fix the exact header
 * bytes, join gzip members, damage a good pack in known places and feed in random bytes. The
 * random generators have fixed seeds, so a failure comes back on the next run.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/content/Packed.h"

namespace {

using engine::Packed;
using Bytes = std::vector<std::uint8_t>;

// A level-file-like text of about size bytes: wheel letters, a dash, answers joined by ";".
std::string LevelText(std::size_t size) {
  // The standard fixes the output of mt19937, and plain % is used instead of a distribution, whose
  // results may differ between libraries. The same size therefore gives the same text everywhere.
  std::mt19937 rng(7);
  // Repeated letters are drawn more often: E has 4 chances in 38, Z has 1.
  const std::string letters = "EEEEAAAIIOONNRRTTLLSSUDGBCMPFHVWYKJXQZ";
  std::string text;
  // Only whole lines are added, so the text may pass size by less than one line. A line has at
  // most 63 characters: 6 for the wheel, a dash, 8 answers of 6 letters, 7 separators and the line
  // break.
  while (text.size() < size) {
    std::string wheel;
    for (int i = 0; i < 6; ++i) wheel += letters[rng() % letters.size()];
    text += wheel + "-";
    const int answers = 3 + static_cast<int>(rng() % 6);
    for (int a = 0; a < answers; ++a) {
      if (a) text += ";";
      for (int i = 0, n = 3 + static_cast<int>(rng() % 4); i < n; ++i) text += wheel[rng() % wheel.size()];
    }
    text += "\n";
  }
  return text;
}

// An independent encoder: zlib's own gzip writer, with a file name and comment in its header.
Bytes ZlibGzip(const std::string& text, const char* header = "HEADER!!") {
  z_stream z{};
  // Adding 16 to the window bits makes zlib write a gzip wrapper instead of its own.
  EXPECT_EQ(deflateInit2(&z, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  gz_header h{};
  char name[] = "levels.txt";
  char comment[] = "made by a test";
  h.name = reinterpret_cast<Bytef*>(name);
  h.comment = reinterpret_cast<Bytef*>(comment);
  h.time = 1700000000;
  // zlib keeps a pointer to h and reads it during deflate, so h, name and comment must live until
  // then. The call has to come after the init and before the first deflate.
  deflateSetHeader(&z, &h);
  // Copies exactly 8 bytes, so a caller's header must have at least that many.
  Bytes out(header, header + 8);
  // The bound is taken after the gzip header is set, so that it covers the name and comment. The
  // room must suffice for everything, because deflate is called once and has to finish in that
  // call.
  out.resize(8 + deflateBound(&z, text.size()) + 64);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = out.data() + 8;
  z.avail_out = static_cast<uInt>(out.size() - 8);
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(8 + z.total_out);
  deflateEnd(&z);
  return out;
}

// Decodes the gzip part of a pack with zlib, to check Pack against a second decoder.
std::string ZlibGunzip(const Bytes& packed) {
  z_stream z{};
  EXPECT_EQ(inflateInit2(&z, 16 + MAX_WBITS), Z_OK);
  std::string out(1 << 16, '\0');
  std::string text;
  z.next_in = const_cast<Bytef*>(packed.data() + 8);
  z.avail_in = static_cast<uInt>(packed.size() - 8);
  int rc = Z_OK;
  // Z_OK means there is more to come, so a 2 MB text passes through the 64 KiB buffer in many
  // rounds. Cut input ends the loop with an error code instead of Z_STREAM_END, and the check
  // below fails.
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    rc = inflate(&z, Z_NO_FLUSH);
    // The last round seldom fills the buffer; only the part written is kept.
    text.append(out.data(), out.size() - z.avail_out);
  }
  EXPECT_EQ(rc, Z_STREAM_END);
  inflateEnd(&z);
  return text;
}

Bytes GzipPart(const Bytes& packed) { return Bytes(packed.begin() + 8, packed.end()); }

TEST(Packed, RoundTrip) {
  struct Case {
    const char* what;
    std::string text;
  };
  // A hex escape takes in the hex digits that follow it, so the byte-order mark is a separate
  // literal: joined to "ABC", its last escape would swallow those letters.
  const Case cases[] = {
      {"ASCII level lines", "ACT-ACT;CAT\nTEA-AT;ATE;EAT;TEA\n"},
      {"Arabic", "كتب-كتب;بكت\nسلام-سلم;لام\n"},
      {"Greek", "ΛΕΞΗ-ΛΕΞΗ;ΗΞΕ\nΑΓΑΠΗ-ΑΓΑΠΗ\n"},
      {"Turkish dotted and dotless i", "İĞÜŞÖÇı-İĞİ;ŞÜÖ\n"},
      {"byte-order mark and carriage return stay",
       "\xEF\xBB\xBF"
       "ABC-ABC\r\n"},
      {"empty text", ""},
      {"2 MB of level lines", LevelText(2 << 20)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes packed = Packed::Pack(c.text, "GLYPHORA");
    // The smallest gzip member needs 18 bytes besides its data: a 10-byte header and an 8-byte
    // trailer. This also holds for the empty text.
    ASSERT_GE(packed.size(), 8u + 18u);
    EXPECT_EQ(std::string(packed.begin(), packed.begin() + 8), "GLYPHORA");
    const auto r = Packed::Unpack(packed);
    ASSERT_TRUE(r.ok) << r.error;
    // Compared with == inside EXPECT_TRUE, so a mismatch does not print two texts of 2 MB.
    EXPECT_TRUE(r.text == c.text);
    EXPECT_TRUE(ZlibGunzip(packed) == c.text) << "a standard gzip decoder reads the pack";
    // And the reader takes what a standard encoder writes, header fields and all.
    const auto fromZlib = Packed::Unpack(ZlibGzip(c.text));
    ASSERT_TRUE(fromZlib.ok) << fromZlib.error;
    EXPECT_TRUE(fromZlib.text == c.text);
  }
}

TEST(Packed, HeaderIsPaddedOrCutToEightBytes) {
  const Bytes noHeader = Packed::Pack("x");
  EXPECT_EQ(Bytes(noHeader.begin(), noHeader.begin() + 8), Bytes(8, 0));
  const Bytes shortHeader = Packed::Pack("x", "ab");
  EXPECT_EQ(Bytes(shortHeader.begin(), shortHeader.begin() + 8), (Bytes{'a', 'b', 0, 0, 0, 0, 0, 0}));
  const Bytes longHeader = Packed::Pack("x", "0123456789");
  // The ninth byte is gzip's first magic byte, which shows that the cut header is followed
  // directly by the stream.
  EXPECT_EQ(std::string(longHeader.begin(), longHeader.begin() + 9), "01234567\x1f");
  // The reader ignores whatever the header holds.
  Bytes anyHeader = Packed::Pack("same text");
  for (int i = 0; i < 8; ++i) anyHeader[i] = static_cast<std::uint8_t>(0xF0 + i);
  EXPECT_EQ(Packed::Unpack(anyHeader).text, "same text");
}

TEST(Packed, OutputIsDeterministic) {
  const std::string text = LevelText(100000);
  const Bytes a = Packed::Pack(text, "hdr");
  // Packs a copy at another address, so output that depended on the buffer's location would
  // differ.
  const Bytes b = Packed::Pack(std::string(text), "hdr");
  EXPECT_EQ(a, b);
  // Fixed gzip header: deflate, no flags (so no file name), mtime 0, OS byte fixed.
  const Bytes gz = GzipPart(a);
  EXPECT_EQ(Bytes(gz.begin(), gz.begin() + 10), (Bytes{0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 2, 0xff}));
  EXPECT_NE(Packed::Pack(text + "x", "hdr"), a);
}

TEST(Packed, ConcatenatedMembersReadAsOneText) {
  const std::string first = LevelText(50000);
  const std::string second = "ΛΕΞΗ-ΛΕΞΗ\n";
  Bytes multi = Packed::Pack(first);
  // Only the first member keeps the 8-byte header; the second must start with its gzip magic right
  // after the first one's trailer.
  const Bytes tail = GzipPart(Packed::Pack(second));
  multi.insert(multi.end(), tail.begin(), tail.end());
  const auto r = Packed::Unpack(multi);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.text == first + second);
}

TEST(Packed, DamagedInputFailsWithAReason) {
  const std::string text = LevelText(20000);
  const Bytes good = Packed::Pack(text);
  const std::size_t n = good.size();
  // Each case changes its own copy, so good stays intact for the next one.
  auto with = [&](auto change) {
    Bytes b = good;
    change(b);
    return b;
  };
  struct Case {
    const char* what;
    Bytes bytes;
    const char* error;  // expected start of the error text; nullptr: any
  };
  // The trailer is the last 8 bytes: the CRC from n - 8 and the text length from n - 4, both with
  // the low byte first. Flipping bit 0 at n - 4 thus makes the length wrong by one. The flipped
  // data bit names no error text, because where decoding notices it depends on what the bit meant.
  const Case cases[] = {
      {"no bytes", {}, "shorter than 8 bytes"},
      {"7 bytes", Bytes(7, 0), "shorter than 8 bytes"},
      {"header only", Bytes(8, 0), "empty gzip stream"},
      {"garbage after the header", with([&](Bytes& b) {
         for (std::size_t i = 8; i < n; ++i) b[i] = 0x42;
       }),
       "corrupt gzip stream"},
      {"gzip magic then nothing", Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0x1f, 0x8b}, "truncated gzip stream"},
      {"cut in the middle", Bytes(good.begin(), good.begin() + static_cast<long>(n / 2)), "truncated gzip stream"},
      {"trailer missing", Bytes(good.begin(), good.end() - 8), "truncated gzip stream"},
      {"last byte missing", Bytes(good.begin(), good.end() - 1), "truncated gzip stream"},
      {"bad CRC", with([&](Bytes& b) { b[n - 8] ^= 0x01; }), "corrupt gzip stream"},
      {"wrong length in the trailer", with([&](Bytes& b) { b[n - 4] ^= 0x01; }), "corrupt gzip stream"},
      {"absurd length in the trailer", with([&](Bytes& b) {
         // Claims a length of 4294967295, which a reader must not take as the amount to allocate.
         for (std::size_t i = n - 4; i < n; ++i) b[i] = 0xFF;
       }),
       "corrupt gzip stream"},
      {"flipped bit in the compressed data", with([&](Bytes& b) { b[n / 2] ^= 0x10; }), nullptr},
      {"unknown compression method", with([](Bytes& b) { b[8 + 2] = 7; }), "corrupt gzip stream"},
      {"garbage after the member", with([](Bytes& b) {
         b.insert(b.end(), {'j', 'u', 'n', 'k', '!', '!', '!', '!', '!', '!'});
       }),
       "corrupt gzip stream"},
      {"zlib stream instead of gzip",
       [] {
         Bytes b(8, 0);
         // compressBound gives only an upper limit; compress puts the real size in its place, and
         // the second resize cuts the vector to it.
         uLongf size = compressBound(5);
         b.resize(8 + size);
         compress(b.data() + 8, &size, reinterpret_cast<const Bytef*>("hello"), 5);
         b.resize(8 + size);
         return b;
       }(),
       "corrupt gzip stream"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = Packed::Unpack(c.bytes);
    EXPECT_FALSE(r.ok);
    // A failed read must not hand out the part decoded before the damage.
    EXPECT_TRUE(r.text.empty());
    ASSERT_FALSE(r.error.empty());
    if (c.error) {
      // rfind from position 0 finds the text only at the start, so details may follow the expected
      // words.
      EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
    }
  }
}

TEST(Packed, IllFormedUtf8BecomesReplacementCharacters) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    const char* what;
    std::string raw;
    std::string text;
  };
  // One replacement stands for the longest run that could still begin a valid character. F0 9F 98
  // is such a run and gives one. C0 can begin nothing, A0 cannot follow ED and 90 cannot follow
  // F4, so in those cases each byte gets its own.
  const Case cases[] = {
      {"well-formed text is untouched", "AĞ€😀", "AĞ€😀"},
      {"a stray continuation byte",
       "A\x80"
       "B",
       "A" + fffd + "B"},
      {"a lead byte at the end", "AB\xC3", "AB" + fffd},
      {"a cut 4-byte sequence is one replacement",
       "A\xF0\x9F\x98"
       "B",
       "A" + fffd + "B"},
      {"an overlong form", "\xC0\xAF", fffd + fffd},
      {"a surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
      {"a byte never used in UTF-8", "x\xFFy", "x" + fffd + "y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = Packed::Unpack(Packed::Pack(c.raw));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.text, c.text);
  }
}

TEST(Packed, NeverCrashesOnMangledInput) {
  const Bytes good = Packed::Pack(LevelText(4000));
  std::mt19937 rng(12345);
  // The rounds take turns: one to five bytes overwritten, the pack cut short, or up to 63 bytes of
  // pure noise.
  for (int i = 0; i < 3000; ++i) {
    Bytes b = good;
    switch (i % 3) {
      case 0:
        for (int k = 0; k < 1 + i % 5; ++k) b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
        break;
      case 1:
        b.resize(rng() % b.size());
        break;
      default:
        b.resize(rng() % 64);
        for (auto& byte : b) byte = static_cast<std::uint8_t>(rng());
        break;
    }
    const auto r = Packed::Unpack(b);
    // Success is allowed, since a changed byte may fall in the ignored header or get its old value
    // again. A failure must give a reason.
    if (!r.ok) {
      EXPECT_FALSE(r.error.empty());
    }
  }
}

}  // namespace
