#include "engine/audio/SoundFileLength.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {
namespace {

std::uint64_t Le(const unsigned char* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

std::optional<double> OggSeconds(std::ifstream& in, std::uint64_t size) {
  // The first page holds the Vorbis identification packet: "\x01vorbis", version, channels, rate.
  unsigned char first[64];
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(first), sizeof first)) return std::nullopt;
  const std::size_t segments = first[26];
  const std::size_t packet = 27 + segments;
  if (packet + 16 > sizeof first || std::memcmp(first + packet, "\x01vorbis", 7) != 0) return std::nullopt;
  const auto rate = static_cast<std::uint32_t>(Le(first + packet + 12, 4));
  if (rate == 0) return std::nullopt;
  // The last page's granule position counts the samples of the whole stream; a page is at most
  // about 64 KiB, so the last one starts within the file's tail.
  const std::uint64_t tail = std::min<std::uint64_t>(size, 70000);
  std::vector<unsigned char> end(static_cast<std::size_t>(tail));
  in.seekg(static_cast<std::streamoff>(size - tail));
  if (!in.read(reinterpret_cast<char*>(end.data()), static_cast<std::streamsize>(tail))) return std::nullopt;
  if (end.size() < 27) return std::nullopt;
  for (std::size_t at = end.size() - 27 + 1; at-- > 0;) {
    if (std::memcmp(end.data() + at, "OggS", 4) != 0) continue;
    const std::uint64_t granule = Le(end.data() + at + 6, 8);
    // No sample ends on that page, or only the headers are there (a cut file): no length.
    if (granule == ~std::uint64_t{0} || granule == 0) return std::nullopt;
    return static_cast<double>(granule) / rate;
  }
  return std::nullopt;
}

std::optional<double> WavSeconds(const unsigned char* h, std::uint64_t size) {
  const auto byteRate = static_cast<std::uint32_t>(Le(h + 28, 4));
  if (byteRate == 0 || size < 44) return std::nullopt;
  return static_cast<double>(size - 44) / byteRate;
}

}  // namespace

std::optional<double> SoundFileSeconds(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[44];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
  in.seekg(0, std::ios::end);
  const auto size = static_cast<std::uint64_t>(in.tellg());
  if (std::memcmp(h, "RIFF", 4) == 0 && std::memcmp(h + 8, "WAVE", 4) == 0) return WavSeconds(h, size);
  if (std::memcmp(h, "OggS", 4) == 0) return OggSeconds(in, size);
  return std::nullopt;
}

}  // namespace engine
