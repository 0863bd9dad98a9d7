// tool_options.h -- the command line of every tool: declared options, strict decimals, one
// wording for refusals, and --help.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "replay/words.h"

// "<tool>: <what>" on stderr, one line; returns 2, the status of a bad command line.
int refuseCommandLine(const char* tool, const std::string& what);

// A tool declares its options, then parses argv once. Names may list aliases split by '|'
// ("--bands|--band"); a value follows as the next word or after '=' ("--band=2"). A refusal is
// one line naming the option and quoting the word (printableWord), so that any byte a shell
// can pass stays a short, harmless line. --help and -h print the usage to stdout.
class ToolOptions {
public:
    // tool names the program in messages; usage is what --help prints.
    ToolOptions(const char* tool, const char* usage);

    // --name alone sets out.
    void flag(const char* names, bool& out);
    // --name VALUE kept as given; an empty value is refused as "<name> needs <what>".
    void text(const char* names, std::string& out, const char* what = "a value");
    // An unsigned decimal in min..max; anything else is refused as "<name> '<word>': <range>".
    void number(const char* names, uint64_t min, uint64_t max, int& out, const char* range);
    void number(const char* names, uint64_t min, uint64_t max, int64_t& out, const char* range);
    void number(const char* names, uint64_t min, uint64_t max, uint32_t& out, const char* range);
    // Any other value: take returns false and says why, shown after the quoted word.
    using Take = std::function<bool(const std::string& value, std::string& why)>;
    void value(const char* names, Take take);
    // Words that are no option, in order; without this they are refused as unknown options.
    void operands(std::vector<std::string>& out);

    enum Outcome { kRun, kHelp, kRefused };
    // Reads argv[1..]. kHelp when --help or -h was given and every other word was good.
    Outcome parse(int argc, const char* const* argv);
    // Why parse refused, one line without the tool's name.
    const std::string& error() const { return error_; }
    // Whether an option (any of its names) was on the command line.
    bool given(const char* name) const;

    // refuseCommandLine under this tool's name.
    int refuse(const std::string& what) const { return refuseCommandLine(tool_, what); }
    // For main: parses; -1 to run on, else the status to exit with (0 after --help, 2 refused).
    int handle(int argc, const char* const* argv);
    const char* usage() const { return usage_; }

private:
    struct Option {
        std::vector<std::string> names;
        bool takesValue;
        Take take;          // for a flag, called with an empty value
        const char* needs;  // a text option's refusal of an empty value; else null
        bool given = false;
    };
    Option* find(const std::string& name);
    void add(const char* names, bool takesValue, Take take, const char* needs = nullptr);

    const char* tool_;
    const char* usage_;
    std::vector<Option> options_;
    std::vector<std::string>* operands_ = nullptr;
    std::string error_;
};

// A path as named on the command line, made absolute against the folder the tool started in:
// the tools enter the asset folder (PlatEnterAssetFolder) after reading their command line.
std::string absolutePath(const std::string& path);
