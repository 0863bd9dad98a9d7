// run_fuzz.cpp -- libFuzzer target: any bytes as a run file. The reader must accept or refuse
// with one short printable line, and what it accepts must write out as text that reads back to
// the same run.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "replay/movie.h"
#include "replay/run_file.h"

namespace {

bool sameClaim(const RunClaim& a, const RunClaim& b) {
    return a.version == b.version && a.kind == b.kind && a.band == b.band && a.frames == b.frames &&
           a.hasAssists == b.hasAssists && a.assists.speed == b.assists.speed &&
           a.assists.extraHearts == b.assists.extraHearts &&
           a.assists.invincible == b.assists.invincible && a.assists.charge == b.assists.charge &&
           a.assists.skipSequences == b.assists.skipSequences &&
           a.assists.keepLevel == b.assists.keepLevel;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Movie movie;
    RunClaim claim;
    std::string error;
    if (!parseRunText(text, movie, claim, error)) {
        if (error.empty() || error.size() > 400) std::abort();
        for (char c : error)
            if ((unsigned char)c < 0x20) std::abort();
        return 0;
    }
    std::string why;
    if (!runClaimComplete(claim, why) || movie.runs.empty()) std::abort();
    if (claim.frames < 1 || claim.frames > kMaxRunFrames) std::abort();
    if ((claim.kind == ClaimKind::Band) != (claim.band >= 0) || claim.band > 4) std::abort();
    const std::string written = formatRunText(movie, claim);
    Movie again;
    RunClaim back;
    if (!parseRunText(written, again, back, error)) std::abort();
    if (!sameClaim(claim, back) || again.frames != movie.frames ||
        again.runs.size() != movie.runs.size() || again.seed != movie.seed ||
        again.band != movie.band || again.pads != movie.pads)
        std::abort();
    if (formatRunText(again, back) != written) std::abort();
    return 0;
}
