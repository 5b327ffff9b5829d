#pragma once
// Runs a shell command line (the game program, usually) and keeps what it printed.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace apptest {

struct Outcome {
    int exitCode = -1;
    std::string output;  ///< standard output and standard error together (when the command joins them)
};

/// Runs `cmd` through the shell and waits for it; exitCode is -1 when it did not exit normally.
inline Outcome RunCommand(const std::string& cmd) {
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace apptest
