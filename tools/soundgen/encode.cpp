// encode.cpp -- WAV and MP3 file writers for soundgen.
#include "encode.h"

#include <lame/lame.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace snd {

namespace {

std::vector<short> toPcm16(const Audio& audio) {
    std::vector<short> pcm(audio.data.size());
    for (size_t i = 0; i < pcm.size(); ++i) {
        const double v = std::lround(double(audio.data[i]) * 32767.0);
        pcm[i] = short(std::clamp(v, -32768.0, 32767.0));
    }
    return pcm;
}

void put16(std::vector<unsigned char>& b, unsigned v) {
    b.push_back(static_cast<unsigned char>(v & 0xff));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}

void put32(std::vector<unsigned char>& b, unsigned v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

bool writeWav(const std::string& path, const Audio& audio) {
    const std::vector<short> pcm = toPcm16(audio);
    const unsigned dataBytes = unsigned(pcm.size() * 2);
    const unsigned ch = unsigned(audio.channels);
    std::vector<unsigned char> b;
    b.reserve(44 + dataBytes);
    for (char c : std::string("RIFF")) b.push_back(static_cast<unsigned char>(c));
    put32(b, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<unsigned char>(c));
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, ch);
    put32(b, kRate);
    put32(b, kRate * ch * 2);
    put16(b, ch * 2);
    put16(b, 16);
    for (char c : std::string("data")) b.push_back(static_cast<unsigned char>(c));
    put32(b, dataBytes);
    for (short s : pcm) put16(b, static_cast<unsigned short>(s));
    return writeFile(path, b);
}

namespace {

// CRC-16 as the LAME tag uses it (polynomial 0x8005, reflected).
uint16_t tagCrc(const unsigned char* p, size_t n) {
    uint16_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int b = 0; b < 8; ++b)
            crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
}

// Adds `extra` samples to both the encoder delay and the padding that the LAME tag reports, so
// decoders drop the extra lead-in and run-out. Returns false when the tag is not the expected one.
bool widenTagTrim(unsigned char* frame, size_t size, int extra) {
    size_t xing = 0;
    for (size_t i = 4; i + 8 < size && !xing; ++i)
        if (!std::memcmp(frame + i, "Info", 4) || !std::memcmp(frame + i, "Xing", 4)) xing = i;
    if (!xing) return false;
    const unsigned flags = frame[xing + 7];
    const size_t lame = xing + 8 + (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) +
                        (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
    if (lame + 36 > size || std::memcmp(frame + lame, "LAME", 4) != 0) return false;
    unsigned char* dp = frame + lame + 21;
    if (tagCrc(frame, lame + 34) != unsigned(frame[lame + 34] << 8 | frame[lame + 35]))
        return false;
    const int delay = (dp[0] << 4) | (dp[1] >> 4);
    const int padding = ((dp[1] & 0x0f) << 8) | dp[2];
    const int newDelay = delay + extra, newPadding = padding + extra;
    if (newDelay > 0xfff || newPadding > 0xfff) return false;
    dp[0] = static_cast<unsigned char>(newDelay >> 4);
    dp[1] = static_cast<unsigned char>(((newDelay & 0x0f) << 4) | (newPadding >> 8));
    dp[2] = static_cast<unsigned char>(newPadding & 0xff);
    const uint16_t crc = tagCrc(frame, lame + 34);
    frame[lame + 34] = static_cast<unsigned char>(crc >> 8);
    frame[lame + 35] = static_cast<unsigned char>(crc & 0xff);
    return true;
}

// A loop is encoded with its own end before it and its own start after it, and the tag trims both
// off again: the decoder then rebuilds the loop point from real context instead of from silence.
constexpr int kLoopContext = 1152;

}  // namespace

bool writeMp3(const std::string& path, const Audio& audio, int kbps, bool loop) {
    const size_t ch = size_t(audio.channels);
    const size_t context = loop ? std::min(size_t(kLoopContext), audio.frames()) : 0;
    std::vector<short> body = toPcm16(audio);
    std::vector<short> pcm;
    pcm.reserve(body.size() + 2 * context * ch);
    pcm.insert(pcm.end(), body.end() - long(context * ch), body.end());
    pcm.insert(pcm.end(), body.begin(), body.end());
    pcm.insert(pcm.end(), body.begin(), body.begin() + long(context * ch));
    lame_t lame = lame_init();
    if (!lame) return false;
    lame_set_in_samplerate(lame, kRate);
    lame_set_out_samplerate(lame, kRate);
    lame_set_num_channels(lame, audio.channels);
    lame_set_mode(lame, audio.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 2);
    lame_set_bWriteVbrTag(lame, 1);
    lame_set_write_id3tag_automatic(lame, 0);
    lame_set_findReplayGain(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    const size_t frames = pcm.size() / ch;
    std::vector<unsigned char> out(frames * 5 / 4 + 7200 + 16384);
    int n;
    if (audio.channels == 2)
        n = lame_encode_buffer_interleaved(lame, pcm.data(), int(frames), out.data(),
                                           int(out.size()));
    else
        n = lame_encode_buffer(lame, pcm.data(), nullptr, int(frames), out.data(), int(out.size()));
    if (n < 0) {
        lame_close(lame);
        return false;
    }
    size_t used = size_t(n);
    const int tail = lame_encode_flush(lame, out.data() + used, int(out.size() - used));
    if (tail < 0) {
        lame_close(lame);
        return false;
    }
    used += size_t(tail);
    out.resize(used);
    // The stream began with a blank frame reserved for the tag; fill it in now that the length is
    // known.
    std::vector<unsigned char> tag(2880);
    const size_t tagSize = lame_get_lametag_frame(lame, tag.data(), tag.size());
    lame_close(lame);
    if (tagSize == 0 || tagSize > out.size()) return false;
    if (context && !widenTagTrim(tag.data(), tagSize, int(context))) return false;
    std::copy(tag.begin(), tag.begin() + long(tagSize), out.begin());
    return writeFile(path, out);
}

}  // namespace snd
