// encode.h -- writes mastered audio as 16-bit PCM WAV or as MP3 through LAME.
#pragma once

#include <string>

#include "dsp.h"

namespace snd {

bool writeWav(const std::string& path, const Audio& audio);
// Constant bit rate with a LAME tag frame, so decoders trim the encoder's delay and padding
// and a sound comes back exactly as long as it went in. A loop also joins cleanly onto itself.
bool writeMp3(const std::string& path, const Audio& audio, int kbps, bool loop);

}  // namespace snd
