#pragma once

#include "TestFiles.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace neumora::testing {

struct RendererRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the renderer with these shell-quoted arguments (and standard input
// from a file when given, and environment assignments before the command),
// capturing both output streams and the exit status.
inline RendererRun runRenderer(const std::string& arguments,
                               const std::string& stdinFile = "/dev/null",
                               const std::string& environment = "") {
    auto dir = std::filesystem::temp_directory_path();
    auto out = dir / ("neumora-run-" + std::to_string(::getpid()) + ".out");
    auto err = dir / ("neumora-run-" + std::to_string(::getpid()) + ".err");
    std::string command = environment + " \"" + NEUMORA_RENDER + "\" " + arguments + " <\"" +
                          stdinFile + "\" >\"" + out.string() + "\" 2>\"" + err.string() + "\"";
    int raw = std::system(command.c_str());
    RendererRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readBytes(out);
    run.err = readBytes(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

// A file name in a folder of this test program's own under the system's
// temporary folder.
inline std::filesystem::path scratch(const std::string& name) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("neumora-cli-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

// A path as one shell word.
inline std::string quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

} // namespace neumora::testing
