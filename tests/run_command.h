// run_command.h -- running a shell command from a test, its output and exit status.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct Result {
    int status;  // exit status, -1 when killed
    std::string output;
};

// Runs a shell command line, stdout and stderr together; timeout guards against hangs.
inline Result runCommand(const std::string& command, int seconds = 60) {
    std::string line = "timeout -s KILL " + std::to_string(seconds) + " " + command + " 2>&1";
    std::FILE* p = popen(line.c_str(), "r");
    Result r{-1, ""};
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
