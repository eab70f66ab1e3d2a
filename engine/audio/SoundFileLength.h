#pragma once
// How long a sound file plays, read from its headers without decoding it: a PCM WAV from its byte
// rate and size, an Ogg Vorbis from its sample rate and the last page's sample position. The
// silent back end times clips with it, and the SDL back end tells effects from music by it.

#include <optional>
#include <string>

namespace engine {

// nullopt when the file cannot be read or is neither of those forms (an MP3, a damaged file).
std::optional<double> SoundFileSeconds(const std::string& file);

}  // namespace engine
