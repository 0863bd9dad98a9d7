// encode.h -- writes mastered audio as 16-bit PCM WAV or as Ogg Vorbis.
#pragma once

#include <string>

#include "dsp.h"

namespace snd {

bool writeWav(const std::string& path, const Audio& audio);
// Variable bit rate at `quality` (-0.1..1). The last page's granule position holds the exact
// length, so decoders stop on the last sample and a loop joins onto its own start.
bool writeOgg(const std::string& path, const Audio& audio, float quality);

}  // namespace snd
