// main.cpp -- soundgen: renders, masters and writes every game sound, or listening tours of them.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "effects.h"
#include "encode.h"
#include "music.h"
#include "tool_options.h"

namespace {

const char* const kUsage =
    "usage: soundgen --out DIR      writes DIR/sound/*\n"
    "       soundgen --listen DIR   writes DIR/effects_tour.wav and DIR/music_tour.wav\n";

}  // namespace

namespace snd {
namespace {

enum class Kind { Effect, Loop, Jingle };

struct Job {
    std::string file;
    Kind kind;
    std::function<Audio()> make;  // rendered and mastered
};

std::string stem(const std::string& file) { return file.substr(0, file.rfind('.')); }

// Music, long effects and every sound the game names as MP3 are stored as Ogg Vorbis under the
// name's stem; the game resolves the name it uses to the file present. Short effects stay WAV.
const size_t kLongEffectFrames = kRate / 2;

bool storedAsOgg(const Job& job, const Audio& a) {
    return job.kind != Kind::Effect || job.file.compare(job.file.size() - 4, 4, ".mp3") == 0 ||
           a.frames() > kLongEffectFrames;
}

std::string storedName(const Job& job, const Audio& a) {
    return storedAsOgg(job, a) ? stem(job.file) + ".ogg" : job.file;
}

// Vorbis quality: music in stereo at about 72 kbit/s, effects a little finer.
const float kMusicQuality = 0.1f;
const float kEffectQuality = 0.4f;
const double kOggEffectPeak = 0.6;  // -4.4 dBFS

// Effects are set by their peak; the game plays them at 128-255 over music at 200.
Audio masterEffect(const EffectRecipe& r) {
    Audio a = r.render();
    const double peak = peakOf(a);
    if (peak > 0) scale(a, dbToGain(r.peakDb) / peak);
    if (!r.seamless) {
        const size_t in = kRate / 500, out = std::min(a.data.size() / 4, size_t(kRate / 100));
        for (size_t i = 0; i < in && i < a.data.size(); ++i) a.data[i] *= float(double(i) / in);
        for (size_t i = 0; i < out; ++i) a.data[a.data.size() - 1 - i] *= float(double(i) / out);
    }
    return a;
}

// Music is set by loudness so that it sits under the effects, with the peaks held below clipping
// (Vorbis decodes slightly hotter than it went in, so there is room).
Audio masterSong(const Song& s) {
    Audio a = renderSong(s);
    const double rms = rmsOf(a), peak = peakOf(a);
    const double ceiling = dbToGain(-2.5);
    double g = rms > 0 ? dbToGain(s.rmsDb) / rms : 1.0;
    if (peak * g > ceiling) g = ceiling / peak;
    scale(a, g);
    return a;
}

std::vector<Job> jobs() {
    std::vector<Job> list;
    // Songs first: they take longest, so both threads finish together.
    for (const Song& s : songs()) {
        const Song* sp = &s;
        list.push_back(
            {s.file, s.loop ? Kind::Loop : Kind::Jingle, [sp] { return masterSong(*sp); }});
    }
    for (const EffectRecipe& r : effectRecipes()) {
        const EffectRecipe* rp = &r;
        list.push_back({r.file, Kind::Effect, [rp] { return masterEffect(*rp); }});
    }
    return list;
}

// Runs every job on two threads; each result lands in its own slot, so the order of work never
// shows.
std::vector<Audio> renderAll(const std::vector<Job>& list,
                             const std::function<bool(size_t, const Audio&)>& sink) {
    std::vector<Audio> results(list.size());
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        for (size_t i = next++; i < list.size(); i = next++) {
            results[i] = list[i].make();
            if (!sink(i, results[i])) ok = false;
        }
    };
    std::thread helper(worker);
    worker();
    helper.join();
    if (!ok) results.clear();
    return results;
}

int writeSounds(const std::string& dir) {
    namespace fs = std::filesystem;
    const fs::path soundDir = fs::path(dir) / "sound";
    std::error_code ec;
    fs::create_directories(soundDir, ec);
    const auto list = jobs();
    const auto t0 = std::chrono::steady_clock::now();
    const auto results = renderAll(list, [&](size_t i, const Audio& a) {
        const Job& job = list[i];
        const std::string path = (soundDir / storedName(job, a)).string();
        bool ok;
        if (!storedAsOgg(job, a)) {
            ok = writeWav(path, a);
        } else if (job.kind == Kind::Effect && peakOf(a) > kOggEffectPeak) {
            // Vorbis rebuilds noise and sharp attacks up to 2 dB hotter than they went in.
            Audio quieter = a;
            scale(quieter, kOggEffectPeak / peakOf(a));
            ok = writeOgg(path, quieter, kEffectQuality);
        } else {
            ok = writeOgg(path, a, job.kind == Kind::Effect ? kEffectQuality : kMusicQuality);
        }
        if (!ok) std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
        // A file left under the other name by an older build would be the one the game opens.
        const std::string other = storedAsOgg(job, a) ? job.file : stem(job.file) + ".ogg";
        if (other != storedName(job, a)) fs::remove(soundDir / other, ec);
        return ok;
    });
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (results.empty()) return 1;
    std::printf("soundgen: %zu sounds in %s (%.2f s)\n", list.size(), soundDir.string().c_str(),
                secs);
    return 0;
}

void append(Audio& dst, const Audio& src, double gapSeconds) {
    // Tours are stereo; mono effects go to both sides.
    for (size_t i = 0; i < src.frames(); ++i)
        for (int c = 0; c < 2; ++c)
            dst.data.push_back(
                src.data[i * size_t(src.channels) + size_t(src.channels == 2 ? c : 0)]);
    dst.data.insert(dst.data.end(), size_t(gapSeconds * kRate) * 2, 0.0f);
}

Audio slice(const Audio& a, size_t from, size_t count) {
    Audio s;
    s.channels = a.channels;
    const size_t ch = size_t(a.channels);
    s.data.assign(a.data.begin() + long(from * ch), a.data.begin() + long((from + count) * ch));
    return s;
}

// Every effect and jingle in a row; then each loop's last 3 s running into its first 3 s.
int writeTours(const std::string& dir) {
    std::filesystem::create_directories(dir);
    const auto list = jobs();
    const auto results = renderAll(list, [](size_t, const Audio&) { return true; });
    Audio effects, music;
    effects.channels = music.channels = 2;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].kind == Kind::Loop) {
            const Audio& a = results[i];
            const size_t n = std::min(a.frames() / 2, size_t(3 * kRate));
            append(music, slice(a, a.frames() - n, n), 0);
            append(music, slice(a, 0, n), 1.0);
        }
    }
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].kind == Kind::Effect) append(effects, results[i], 0.6);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].kind == Kind::Jingle) append(effects, results[i], 0.8);
    const std::string e = dir + "/effects_tour.wav", m = dir + "/music_tour.wav";
    if (!writeWav(e, effects) || !writeWav(m, music)) {
        std::fprintf(stderr, "soundgen: cannot write the tours into %s\n", dir.c_str());
        return 1;
    }
    std::printf("soundgen: wrote %s and %s\n", e.c_str(), m.c_str());
    std::printf("effects tour order:");
    for (Kind k : {Kind::Effect, Kind::Jingle})
        for (const Job& j : list)
            if (j.kind == k) std::printf(" %s", j.file.c_str());
    std::printf("\nmusic tour order:");
    for (const Job& j : list)
        if (j.kind == Kind::Loop) std::printf(" %s", j.file.c_str());
    std::printf("\n");
    return 0;
}

}  // namespace
}  // namespace snd

int main(int argc, char** argv) {
    std::string out, listen;
    ToolOptions options("soundgen", kUsage);
    options.text("--out", out, "a folder");
    options.text("--listen", listen, "a folder");
    int status = options.handle(argc, argv);
    if (status >= 0) return status;
    if (out.empty() == listen.empty())
        return options.refuse("give one of --out DIR and --listen DIR");
    return out.empty() ? snd::writeTours(listen) : snd::writeSounds(out);
}
