// tool_options.cpp -- parsing a tool's command line and wording its refusals.
#include "tool_options.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {

// Parses a tool's command line against a table of options and stores the values straight into the
// caller's variables. Each registering method adds an entry with its names, split here at '|' so
// that "--all|-a" gives two, and a take function that checks and stores a value. All registering
// must come before handle, which runs parse and turns its outcome into an exit status or -1 to
// carry on. The variables are held by pointer and must outlive the parsing.
std::vector<std::string> splitNames(const char* names) {
    std::vector<std::string> out;
    std::string s = names;
    size_t pos = 0;
    while (true) {
        size_t bar = s.find('|', pos);
        out.push_back(s.substr(pos, bar == std::string::npos ? std::string::npos : bar - pos));
        if (bar == std::string::npos) return out;
        pos = bar + 1;
    }
}

// The range check shared by the integer overloads; the setter stores into the caller's type.
ToolOptions::Take decimal(uint64_t min, uint64_t max, const char* range,
                          std::function<void(uint64_t)> set) {
    // Captures by value because the function runs during parse, long after decimal has returned.
    // The upper limit goes to parseDecimal and the lower one is checked here; nothing is stored
    // unless both hold.
    return [=](const std::string& value, std::string& why) {
        uint64_t n = 0;
        if (!parseDecimal(value, max, n) || n < min) {
            why = range;
            return false;
        }
        set(n);
        return true;
    };
}

}  // namespace

ToolOptions::ToolOptions(const char* tool, const char* usage) : tool_(tool), usage_(usage) {}

void ToolOptions::add(const char* names, bool takesValue, Take take, const char* needs) {
    options_.push_back(Option{splitNames(names), takesValue, std::move(take), needs});
}

void ToolOptions::flag(const char* names, bool& out) {
    bool* p = &out;
    // The assignment yields true, which also tells parse that the option was accepted.
    add(names, false, [p](const std::string&, std::string&) { return *p = true; });
}

void ToolOptions::text(const char* names, std::string& out, const char* what) {
    std::string* p = &out;
    add(
        names, true,
        [p](const std::string& value, std::string&) {
            *p = value;
            return true;
        },
        what);
}

void ToolOptions::number(const char* names, uint64_t min, uint64_t max, int& out,
                         const char* range) {
    // The setter narrows the parsed 64-bit number, so max must fit the type of out; the other
    // overloads depend on the same rule.
    int* p = &out;
    add(names, true, decimal(min, max, range, [p](uint64_t n) { *p = (int)n; }));
}

void ToolOptions::number(const char* names, uint64_t min, uint64_t max, int64_t& out,
                         const char* range) {
    int64_t* p = &out;
    add(names, true, decimal(min, max, range, [p](uint64_t n) { *p = (int64_t)n; }));
}

void ToolOptions::number(const char* names, uint64_t min, uint64_t max, uint32_t& out,
                         const char* range) {
    uint32_t* p = &out;
    add(names, true, decimal(min, max, range, [p](uint64_t n) { *p = (uint32_t)n; }));
}

void ToolOptions::value(const char* names, Take take) { add(names, true, std::move(take)); }

void ToolOptions::operands(std::vector<std::string>& out) { operands_ = &out; }

ToolOptions::Option* ToolOptions::find(const std::string& name) {
    for (Option& o : options_)
        for (const std::string& n : o.names)
            if (n == name) return &o;
    return nullptr;
}

bool ToolOptions::given(const char* name) const {
    for (const Option& o : options_)
        for (const std::string& n : o.names)
            if (n == name) return o.given;
    return false;
}

// Works from left to right and stores each value as it goes, so a refusal leaves the earlier
// options already applied. Help is only noted, and a bad argument after it still wins.
ToolOptions::Outcome ToolOptions::parse(int argc, const char* const* argv) {
    error_.clear();
    bool help = false;
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        std::string value;
        bool inlineValue = false;
        size_t eq = name.find('=');
        // Only names starting with two dashes are split, at the first '=': "--x=a=b" gives the
        // value "a=b", while an operand such as "a=b" stays whole.
        if (name.compare(0, 2, "--") == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
            inlineValue = true;
        }
        if (name == "--help" || name == "-h") {
            if (inlineValue) {
                error_ = printableWord(name) + " takes no value";
                return kRefused;
            }
            help = true;
            continue;
        }
        Option* o = find(name);
        // Anything that starts with a dash is never an operand, so a mistyped option is refused
        // instead of being taken for a file name.
        if (!o && operands_ && name.compare(0, 1, "-") != 0) {
            operands_->push_back(argv[i]);
            continue;
        }
        if (!o) {
            error_ = "unknown option '" + printableWord(argv[i]) + "'";
            return kRefused;
        }
        if (!o->takesValue && inlineValue) {
            error_ = printableWord(name) + " takes no value";
            return kRefused;
        }
        if (o->takesValue && !inlineValue) {
            if (i + 1 >= argc) {
                error_ = printableWord(name) + " needs a value";
                return kRefused;
            }
            // The next argument is taken whatever it looks like: in "--runs --window" the value is
            // "--window".
            value = argv[++i];
        }
        // Catches an empty value in both forms, "--movies=" and "--movies ''".
        if (o->needs && value.empty()) {
            error_ = name + " needs " + o->needs;
            return kRefused;
        }
        std::string why;
        if (!o->take(value, why)) {
            error_ = name + " '" + printableWord(value) + "': " + why;
            return kRefused;
        }
        o->given = true;
    }
    return help ? kHelp : kRun;
}

int refuseCommandLine(const char* tool, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", tool, what.c_str());
    return 2;
}

// Returns -1 when the tool should go on, otherwise the status to exit with; 0 means that help was
// printed, so callers must test for >= 0.
int ToolOptions::handle(int argc, const char* const* argv) {
    switch (parse(argc, argv)) {
        case kHelp:
            std::fputs(usage_, stdout);
            return 0;
        case kRefused:
            return refuse(error_);
        case kRun:
            break;
    }
    return -1;
}

// Joins the current folder and the path as text, without resolving ".." or checking that it
// exists. It must be called before the program changes folder. An empty path stays empty, and if
// the current folder cannot be read the path comes back unchanged.
std::string absolutePath(const std::string& path) {
    // Rooted: "/x", and on Windows also "C:\x", "\x" and "\\server\x".
    if (path.empty() || std::filesystem::path(path).has_root_directory()) return path;
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return path;
    return std::string(cwd) + "/" + path;
}
