#include "engine/content/Packed.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>

namespace engine {
namespace {

// No content text comes near this; a trailer claiming more is damage, not data.
constexpr std::size_t MaxTextSize = std::size_t{256} << 20;
constexpr std::size_t MaxDeflateRatio = 1032;
constexpr std::size_t PlainTextRatio = 32;  // word lists pack about 3:1 to 5:1
constexpr std::size_t GzipHeaderSize = 10;
constexpr std::size_t GzipTrailerSize = 8;
// libdeflate's strongest level: packing happens once, in the content tool, and every install is
// smaller for it (about 7 % below level 9 on the word lists); unpacking is as fast.
constexpr int PackLevel = 12;

struct DecompressorDeleter {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};
struct CompressorDeleter {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// One decompressor per thread: the dictionary unpacks on a worker while the main thread may too.
libdeflate_decompressor* ThreadDecompressor() {
  thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> d(libdeflate_alloc_decompressor());
  return d.get();
}

PackedResult Fail(std::string error) {
  PackedResult r;
  r.error = std::move(error);
  return r;
}

std::uint32_t ReadLe32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

void PutLe32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// zlib's streaming inflate: slower, but it follows concatenated gzip members and needs no size up
// front. It also names what is wrong when the stream is damaged.
PackedResult InflateStreaming(const std::uint8_t* in, std::size_t size) {
  z_stream z{};
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return Fail("gzip decoder could not start");
  std::string text;
  std::string error;
  const std::uint8_t* next = in;
  std::size_t left = size;
  char chunk[64 * 1024];
  bool ended = false;
  while (error.empty()) {
    if (z.avail_in == 0 && left > 0) {
      const auto take = static_cast<uInt>(std::min<std::size_t>(left, UINT_MAX));
      z.next_in = const_cast<Bytef*>(next);
      z.avail_in = take;
      next += take;
      left -= take;
    }
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    const int rc = inflate(&z, Z_NO_FLUSH);
    const std::size_t produced = sizeof chunk - z.avail_out;
    if (text.size() + produced > MaxTextSize) {
      error = "decompressed text larger than 256 MiB";
      break;
    }
    text.append(chunk, produced);
    if (rc == Z_STREAM_END) {
      if (z.avail_in == 0 && left == 0) {
        ended = true;
        break;
      }
      // Another member follows: decode it into the same text.
      if (inflateReset(&z) != Z_OK) error = "gzip decoder could not restart";
      continue;
    }
    if (rc == Z_OK) continue;
    if (rc == Z_BUF_ERROR) {
      if (z.avail_in == 0 && left == 0) error = "truncated gzip stream";
      continue;  // output was full; go round again
    }
    if (rc == Z_MEM_ERROR) {
      error = "out of memory decoding gzip stream";
    } else {
      error = std::string("corrupt gzip stream") + (z.msg ? std::string(" (") + z.msg + ")" : std::string());
    }
  }
  inflateEnd(&z);
  if (!ended) return Fail(error.empty() ? "truncated gzip stream" : error);
  PackedResult r;
  r.ok = true;
  r.text = std::move(text);
  return r;
}

// libdeflate decodes in one pass into a buffer of the size the trailer names (ISIZE).
// Returns false when the stream needs the streaming decoder instead.
bool InflateWhole(const std::uint8_t* in, std::size_t size, std::string& text) {
  libdeflate_decompressor* d = ThreadDecompressor();
  if (!d) return false;
  const std::uint32_t isize = ReadLe32(in + size - 4);
  // Deflate expands at most about 1032:1; a larger claim is a damaged or cut-off trailer.
  if (isize > MaxTextSize || isize > size * MaxDeflateRatio) return false;
  std::size_t usedIn = 0;
  std::size_t usedOut = 0;
  libdeflate_result rc;
  if (isize <= size * PlainTextRatio) {
    // A ratio plain text reaches: decode straight into the result.
    text.resize(isize);
    rc = libdeflate_gzip_decompress_ex(d, in, size, text.data(), isize, &usedIn, &usedOut);
  } else {
    // A claim only a damaged trailer or very repetitive text makes: decode into a buffer left
    // uninitialised, so that a stream failing early touches only the pages written so far.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[isize]);
    if (!buffer) return false;
    rc = libdeflate_gzip_decompress_ex(d, in, size, buffer.get(), isize, &usedIn, &usedOut);
    if (rc == LIBDEFLATE_SUCCESS) text.assign(buffer.get(), usedOut);
  }
  // A stream that ends early is followed by another member (or trailing bytes): let zlib judge it.
  return rc == LIBDEFLATE_SUCCESS && usedIn == size && usedOut == isize;
}

// Length of the valid UTF-8 sequence at text[i], or 0 when none starts there; on 0, *bad is the
// length of the maximal ill-formed prefix, which becomes one U+FFFD (as decoders usually do).
std::size_t Utf8SequenceAt(const std::string& text, std::size_t i, std::size_t* bad) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = byte(i);
  std::size_t need = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    need = 1;
  } else if (b >= 0xE0 && b <= 0xEF) {
    need = 2;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;  // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    need = 3;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
  } else {
    *bad = 1;
    return 0;
  }
  std::size_t k = 1;
  for (; k <= need; ++k) {
    if (i + k >= text.size()) break;
    const unsigned char c = byte(i + k);
    if (c < lo || c > hi) break;
    lo = 0x80;
    hi = 0xBF;
  }
  if (k > need) return need + 1;
  *bad = k;
  return 0;
}

// The text is read as UTF-8 the way a string decoder reads it: ill-formed bytes become U+FFFD, so
// everything after this point sees well-formed text.
void RepairUtf8(std::string& text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  // Fast scan of the common case: well-formed text needs no copy. Plain ASCII runs are skipped
  // eight bytes at a time.
  while (i < n) {
    if (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + i, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    std::size_t bad = 0;
    const std::size_t len = Utf8SequenceAt(text, i, &bad);
    if (len == 0) break;
    i += len;
  }
  if (i == n) return;
  std::string fixed;
  fixed.reserve(n + 16);
  fixed.append(text, 0, i);
  while (i < n) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      fixed.push_back(text[i++]);
      continue;
    }
    std::size_t bad = 0;
    const std::size_t len = Utf8SequenceAt(text, i, &bad);
    if (len > 0) {
      fixed.append(text, i, len);
      i += len;
    } else {
      fixed.append("\xEF\xBF\xBD");
      i += bad;
    }
  }
  text = std::move(fixed);
}

PackedResult Decoded(PackedResult r) {
  if (r.ok) RepairUtf8(r.text);
  return r;
}

}  // namespace

PackedResult Packed::Unpack(std::string_view bytes) {
  if (bytes.size() < HeaderSize) return Fail("shorter than 8 bytes");
  const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data()) + HeaderSize;
  const std::size_t size = bytes.size() - HeaderSize;
  if (size == 0) return Fail("empty gzip stream");
  try {
    PackedResult r;
    if (size >= GzipHeaderSize + GzipTrailerSize && InflateWhole(in, size, r.text)) {
      r.ok = true;
      return Decoded(std::move(r));
    }
    // The fast path declined: a damaged stream, a multi-member one, or a trailer size not to trust.
    std::string().swap(r.text);
    return Decoded(InflateStreaming(in, size));
  } catch (const std::bad_alloc&) {
    return Fail("out of memory decoding gzip stream");
  }
}

PackedResult Packed::Unpack(const std::vector<std::uint8_t>& bytes) {
  return Unpack(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> Packed::Pack(std::string_view text, std::string_view header) {
  std::unique_ptr<libdeflate_compressor, CompressorDeleter> c(libdeflate_alloc_compressor(PackLevel));
  if (!c) throw std::bad_alloc();

  // gzip member header, fixed so that the same text always packs to the same bytes:
  // no flags, no file name, mtime 0, "maximum compression", OS "unknown".
  static constexpr std::uint8_t GzipHeader[GzipHeaderSize] = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 2, 0xff};
  const std::size_t start = HeaderSize + GzipHeaderSize;
  const std::size_t bound = libdeflate_deflate_compress_bound(c.get(), text.size());
  std::vector<std::uint8_t> out(start + bound + GzipTrailerSize, 0);
  if (!header.empty()) std::memcpy(out.data(), header.data(), std::min(header.size(), HeaderSize));
  std::memcpy(out.data() + HeaderSize, GzipHeader, GzipHeaderSize);

  const std::size_t written = libdeflate_deflate_compress(c.get(), text.data(), text.size(), out.data() + start, bound);
  if (written == 0) throw std::bad_alloc();  // cannot happen with the bound above
  std::uint8_t* trailer = out.data() + start + written;
  PutLe32(trailer, libdeflate_crc32(0, text.data(), text.size()));
  PutLe32(trailer + 4, static_cast<std::uint32_t>(text.size()));
  out.resize(start + written + GzipTrailerSize);
  return out;
}

}  // namespace engine
