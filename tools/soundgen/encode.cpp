// encode.cpp -- WAV and Ogg Vorbis file writers for soundgen.
#include "encode.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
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

// Low byte first, as WAV requires, whatever the byte order of the host: 0x1234 is stored as 34 12.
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
    // The close comes first in the test so that it also runs after a short write. It flushes
    // buffered bytes, so a full disk may only show up here.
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
    // The RIFF size leaves out its own 8-byte tag and size: 44 header bytes - 8 = 36, plus the
    // samples.
    put32(b, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<unsigned char>(c));
    // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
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

bool writeOgg(const std::string& path, const Audio& audio, float quality) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, audio.channels, kRate, quality) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);  // a fixed serial number keeps the file the same on every build
    std::vector<unsigned char> out;
    // Copies the page at once, because libogg owns the memory it points to and reuses it on later
    // stream calls.
    auto take = [&out](const ogg_page& pg) {
        out.insert(out.end(), pg.header, pg.header + pg.header_len);
        out.insert(out.end(), pg.body, pg.body + pg.body_len);
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    // Decoders need the three header packets first and in this order.
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) take(page);  // audio starts on a page of its own

    const size_t ch = size_t(audio.channels), frames = audio.frames();
    const size_t block = 4096;
    for (size_t at = 0;; at += block) {
        // 10000 frames go in as 4096, 4096, 1808 and then 0; empty audio goes straight to the 0.
        const size_t n = at < frames ? std::min(block, frames - at) : 0;
        if (n) {
            // Vorbis takes one array per channel, so the interleaved samples are split here.
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; ++i)
                for (size_t c = 0; c < ch; ++c) buf[c][i] = audio.data[(at + i) * ch + c];
        }
        vorbis_analysis_wrote(&vd, int(n));  // 0 marks the end
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) take(page);
            }
        }
        // Leaves only after the loop above has drained the blocks released by the end mark;
        // breaking earlier would lose the tail of the sound.
        if (!n) break;
    }
    while (ogg_stream_flush(&os, &page)) take(page);
    // Torn down in reverse order of setup, since the block refers to vd and vd to vi.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return writeFile(path, out);
}

}  // namespace snd
