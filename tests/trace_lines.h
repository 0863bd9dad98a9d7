// trace_lines.h -- reading replay traces in tests: files as text, whole lines, one key of a line.
#pragma once

#include <string>
#include <vector>

#include "text_files.h"

// Whole lines only: a killed writer may leave a last line unfinished.
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t pos = 0, end;
    while ((end = text.find('\n', pos)) != std::string::npos) {
        out.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}

// A replay trace with its sounds left out, as the game's own --trace writes it.
inline std::vector<std::string> withoutSounds(const std::vector<std::string>& trace) {
    std::vector<std::string> out;
    for (const std::string& l : trace) {
        size_t at = l.find(",\"snd\":[");
        size_t end = at == std::string::npos ? at : l.find(']', at);
        out.push_back(at == std::string::npos ? l : l.substr(0, at) + l.substr(end + 1));
    }
    return out;
}

// The value of one key of a trace line, quotes removed; empty when the line lacks it.
inline std::string field(const std::string& line, const std::string& key) {
    size_t at = line.find("\"" + key + "\":");
    if (at == std::string::npos) return "";
    at += key.size() + 3;
    size_t end = line.find_first_of(",}", at);
    std::string v = line.substr(at, end - at);
    if (v.size() >= 2 && v.front() == '"') v = v.substr(1, v.size() - 2);
    return v;
}
