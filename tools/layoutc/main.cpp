// layoutc -- turns the six band layout text files into the stage layout table compiled into the
// game.
//
// usage: layoutc OUTPUT.cpp band0.txt band1.txt band2.txt band3.txt band4.txt band5.txt
//
// A layout file holds comment lines (starting with ';'), blank lines and legend lines
// ("S = CODE  optional words": one symbol, then its tile code), then a line "map" and
// exactly 25 rows of exactly 155 symbols. Any fault stops the build with file:line:column.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tool_options.h"
#include "world/tile_codes.h"

namespace {

const int kColumns = 155;
const int kRows = 25;
const int kBands = 6;
// The tileset picture has 32 x 14 cells; code k draws cell k - 1, and 0 is empty.
const int kTilesetCells = 448;

const char* const kUsage =
    "usage: layoutc OUTPUT.cpp band0.txt band1.txt band2.txt band3.txt band4.txt band5.txt\n"
    "Compiles the six band layouts into the stage layout table; a fault in a layout file\n"
    "stops it with file:line:column and status 1, leaving OUTPUT.cpp as it was.\n";

struct LayoutError {
    std::string file;
    int line;
    int column;
    std::string message;
};

[[noreturn]] void fail(const std::string& file, int line, int column, const std::string& message) {
    throw LayoutError{file, line, column, message};
}

bool isBlank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// Reads "S = NAME [words]" or "S = CODE [words]" into the legend; the symbol must be printable and not ';'.
void readLegendLine(const std::string& file, int lineNo, const std::string& s, int32_t legend[256],
                    bool defined[256]) {
    unsigned char symbol = static_cast<unsigned char>(s[0]);
    if (symbol <= ' ' || symbol > '~' || symbol == ';') {
        fail(file, lineNo, 1,
             "bad legend line: the symbol must be a printable character other than ';'");
    }
    size_t i = 1;
    if (i >= s.size() || (s[i] != ' ' && s[i] != '\t')) {
        fail(file, lineNo, static_cast<int>(i) + 1, "bad legend line: expected 'S = CODE'");
    }
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i >= s.size() || s[i] != '=') {
        fail(file, lineNo, static_cast<int>(i) + 1,
             "bad legend line: expected '=' after the symbol");
    }
    ++i;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const size_t start = i;
    int64_t code = 0;
    if (i < s.size() && ((s[i] >= 'a' && s[i] <= 'z') || s[i] == '_')) {
        while (i < s.size() && ((s[i] >= 'a' && s[i] <= 'z') || (s[i] >= '0' && s[i] <= '9') ||
                                s[i] == '_'))
            ++i;
        int32_t named = 0;
        if (!tileCodeNamed(s.c_str() + start, i - start, &named))
            fail(file, lineNo, static_cast<int>(start) + 1,
                 "unknown tile name '" + s.substr(start, i - start) +
                     "' (src/world/tile_codes.h lists them)");
        code = named;
    } else {
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            code = code * 10 + (s[i] - '0');
            if (code > kTilesetCells)
                fail(file, lineNo, static_cast<int>(start) + 1,
                     "tile code out of range (0.." + std::to_string(kTilesetCells) + ")");
            ++i;
        }
        if (i == start)
            fail(file, lineNo, static_cast<int>(i) + 1,
                 "bad legend line: expected a tile name or code");
    }
    if (i < s.size() && s[i] != ' ' && s[i] != '\t') {
        fail(file, lineNo, static_cast<int>(i) + 1, "bad legend line: junk after the tile code");
    }
    if (defined[symbol]) {
        fail(file, lineNo, 1,
             std::string("symbol '") + static_cast<char>(symbol) + "' defined twice");
    }
    defined[symbol] = true;
    legend[symbol] = static_cast<int32_t>(code);
}

// Fills cells (25 x 155) from one layout file.
void readBand(const std::string& file, int32_t* cells) {
    struct stat st;
    if (stat(file.c_str(), &st) != 0)
        fail(file, 0, 0, std::string("cannot open layout file: ") + std::strerror(errno));
    if (S_ISDIR(st.st_mode)) fail(file, 0, 0, "is a directory, not a layout file");
    if (!S_ISREG(st.st_mode)) fail(file, 0, 0, "not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) fail(file, 0, 0, std::string("cannot open layout file: ") + std::strerror(errno));
    int32_t legend[256] = {};
    bool defined[256] = {};
    std::string s;
    int lineNo = 0;
    bool inMap = false;
    int rows = 0;
    while (std::getline(in, s)) {
        ++lineNo;
        if (!s.empty() && s.back() == '\r') s.pop_back();
        if (!inMap) {
            if (isBlank(s) || s[0] == ';') continue;
            if (s.find_last_not_of(" \t") == 2 && s.compare(0, 3, "map") == 0) {
                inMap = true;
                continue;
            }
            readLegendLine(file, lineNo, s, legend, defined);
            continue;
        }
        if (rows == kRows) {
            if (isBlank(s)) continue;
            fail(file, lineNo, 1, "extra row after the 25 map rows");
        }
        for (int c = 0; c < static_cast<int>(s.size()) && c < kColumns; ++c) {
            unsigned char symbol = static_cast<unsigned char>(s[c]);
            if (!defined[symbol]) {
                fail(file, lineNo, c + 1, std::string("unknown symbol '") + s[c] + "'");
            }
            cells[rows * kColumns + c] = legend[symbol];
        }
        if (static_cast<int>(s.size()) != kColumns) {
            fail(file, lineNo, static_cast<int>(std::min<size_t>(s.size(), kColumns)) + 1,
                 "row has " + std::to_string(s.size()) + " tiles, expected 155");
        }
        ++rows;
    }
    if (in.bad()) fail(file, lineNo + 1, 0, "read error");
    if (!inMap) fail(file, lineNo + 1, 1, "no 'map' line");
    if (rows != kRows) {
        fail(file, lineNo + 1, 1, "map has " + std::to_string(rows) + " rows, expected 25");
    }
}

std::string render(const std::vector<int32_t>& cells) {
    std::ostringstream out;
    out << "// stage_layout_data.cpp -- the stage layout table, generated by layoutc from "
           "data/stages; do not edit.\n"
        << "#include \"world/stage_map.h\"\n\n"
        << "const int32_t kStageLayout[" << cells.size() << "] = {\n";
    for (int row = 0; row < kBands * kRows; ++row) {
        if (row % kRows == 0) out << "    // band " << row / kRows << "\n";
        out << "   ";
        for (int c = 0; c < kColumns; ++c) out << ' ' << cells[row * kColumns + c] << ',';
        out << "\n";
    }
    out << "};\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    ToolOptions options("layoutc", kUsage);
    options.operands(files);
    int status = options.handle(argc, argv);
    if (status >= 0) return status;
    if (files.size() != 1 + kBands)
        return options.refuse("expected OUTPUT.cpp and six band files, got " +
                              std::to_string(files.size()) + " names");
    const std::string& output = files[0];
    std::vector<int32_t> cells(kBands * kRows * kColumns, 0);
    try {
        for (int b = 0; b < kBands; ++b) readBand(files[1 + b], &cells[b * kRows * kColumns]);
    } catch (const LayoutError& e) {
        std::fprintf(stderr, "%s:%d:%d: error: %s\n", e.file.c_str(), e.line, e.column,
                     e.message.c_str());
        return 1;
    }
    std::string text = render(cells);
    std::string temp = output + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary);
        out << text;
        // The flush on close is where a full disk shows.
        out.close();
        if (!out) {
            std::fprintf(stderr, "%s: cannot write: %s\n", temp.c_str(), std::strerror(errno));
            std::remove(temp.c_str());
            return 1;
        }
    }
    if (std::rename(temp.c_str(), output.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot write: %s\n", output.c_str(), std::strerror(errno));
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
