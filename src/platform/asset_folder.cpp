// asset_folder.cpp -- finding the folder of generated assets and moving the working folder there.
#include "platform/asset_folder.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#ifndef SEVENARMS_INSTALL_DATADIR
#define SEVENARMS_INSTALL_DATADIR ""
#endif

const char* const kAssetMarkerFile = "sevenarms-assets.txt";
const char* const kAssetMarkerLine = "sevenarms assets 1";
const char* const kAssetFolderVariable = "SEVENARMS_DATA";

namespace {

// From an installed bin/ to its share/: the install may have been moved as a whole.
const char* const kShareFromExe = "../share/sevenarms";

// Set before the search starts, so a failed search is remembered too and its messages are printed
// once.
bool looked = false;
bool found = false;
std::string chosen;

// An empty name stays empty; adding the slash would turn it into "/", the root folder.
std::string withSlash(const std::string& dir) {
    if (dir.empty() || dir.back() == '/') return dir;
    return dir + "/";
}

// The real name of an existing folder, so messages and comparisons see through "..".
std::string canonical(const std::string& dir) {
    char real[PATH_MAX];
    // realpath fails when the folder does not exist. The name is then tidied as text alone,
    // without following links, so the folder can still be listed among those tried.
    if (!realpath(dir.c_str(), real))
        return withSlash(std::filesystem::path(dir).lexically_normal().string());
    return withSlash(real);
}

std::string executableFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string dir = base;
    SDL_free(base);
    return dir;
}

}  // namespace

bool PlatIsAssetFolder(const std::string& dir) {
    if (dir.empty()) return false;
    std::string path = withSlash(dir) + kAssetMarkerFile;
    struct stat st;
    // Checked before opening because fopen on a named pipe could block until something writes to
    // it.
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // The marker line has 18 characters. A longer first line is cut at 63, which still cannot
    // match.
    char line[64] = {};
    bool ok = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    if (!ok) return false;
    // Cuts the line at its ending, LF or CRLF. Without one, strcspn gives the full length and the
    // write lands on the terminator already there.
    line[std::strcspn(line, "\r\n")] = 0;
    return std::strcmp(line, kAssetMarkerLine) == 0;
}

std::vector<std::string> PlatAssetCandidates(const std::string& exeDir,
                                             const std::string& installData,
                                             const std::string& override) {
    std::vector<std::string> raw;
    if (!exeDir.empty()) {
        raw.push_back(exeDir);
        // With exeDir "/opt/g/bin" this gives "/opt/g/bin/../share/sevenarms", which becomes
        // "/opt/g/share/sevenarms/" below if that folder exists and no links are involved.
        raw.push_back(withSlash(exeDir) + kShareFromExe);
    }
    raw.push_back(installData);
    raw.push_back(override);
    std::vector<std::string> out;
    for (const std::string& dir : raw) {
        if (dir.empty()) continue;
        std::string c = canonical(dir);
        bool seen = false;
        // A repeated folder keeps its earliest place, so the order of preference holds.
        for (const std::string& o : out) seen = seen || o == c;
        if (!seen) out.push_back(c);
    }
    return out;
}

int PlatChooseAssetFolder(const std::vector<std::string>& candidates) {
    for (size_t i = 0; i < candidates.size(); ++i)
        if (PlatIsAssetFolder(candidates[i])) return (int)i;
    return -1;
}

// Gathers the candidates, takes the first with a valid marker and changes into it; the result is
// recorded only after chdir succeeds, so PlatAssetFolder stays empty after either kind of failure.
bool PlatEnterAssetFolder() {
    if (looked) return found;
    looked = true;
    std::string exeDir = executableFolder();
    const char* env = std::getenv(kAssetFolderVariable);
    std::string override = env ? env : "";
    std::vector<std::string> candidates =
        PlatAssetCandidates(exeDir, SEVENARMS_INSTALL_DATADIR, override);
    int i = PlatChooseAssetFolder(candidates);
    if (i < 0) {
        std::fprintf(stderr, "sevenarms: no game assets (%s) in any of:\n", kAssetMarkerFile);
        for (const std::string& c : candidates) std::fprintf(stderr, "  %s\n", c.c_str());
        if (!env)
            std::fprintf(stderr, "  (set %s to the folder that holds them)\n",
                         kAssetFolderVariable);
        return false;
    }
    std::string dir = candidates[(size_t)i];
    if (chdir(dir.c_str()) != 0) {
        std::fprintf(stderr, "sevenarms: cannot enter %s: %s\n", dir.c_str(), std::strerror(errno));
        return false;
    }
    // The candidates went through canonical, so exeDir must too before the two can be compared as
    // text. With no exeDir the folder is always reported.
    if (exeDir.empty() || dir != canonical(exeDir))
        std::fprintf(stderr, "sevenarms: assets from %s\n", dir.c_str());
    if (env && *env && dir != canonical(override))
        std::fprintf(stderr, "sevenarms: %s ignored: the assets in %s come first\n",
                     kAssetFolderVariable, dir.c_str());
    chosen = dir;
    found = true;
    return true;
}

const std::string& PlatAssetFolder() { return chosen; }
