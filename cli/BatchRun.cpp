/*
 * Drives the command-line renderer over a list of inputs. It decides each input's output path,
 * refuses up front to send a non-SVG format to a terminal, then reads, renders and commits each
 * file through one shared ChantRenderer. A failing input is reported and counted while the loop
 * goes on. When several inputs run with standard error on a terminal, a progress line is redrawn
 * in place. A tally closes every multi-file run. run returns the exit status: 2 for the terminal
 * refusal, 1 if any input failed, otherwise 0.
 */
#include "BatchRun.h"

#include "ChantRenderer.h"
#include "FileIo.h"
#include "OutputFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <set>

namespace neumora {

namespace {

// Strips the directories and the last extension; a dot at position 0 is kept, so "a/b.c.gabc"
// gives "b.c" and ".hidden" stays ".hidden".
std::string baseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

std::string withoutExtension(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // The directories stay. A dot before the last slash, or right after it, is not an extension:
    // "d.x/file" and "d/.rc" come back unchanged, while "d/s.gabc" gives "d/s".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash + 2)) return path;
    return path.substr(0, dot);
}

void report(const std::string& input, const std::string& message) {
    std::cerr << "neumora-render: " << (input == "-" ? "standard input" : input) << ": " << message
              << "\n";
}

} // namespace

std::string BatchRun::outputFor(const std::string& input) const {
    const char* extension = RenderOptions::extension(options_.outputFormat());
    // -o wins over -d, which wins over the defaults. With -o every input gets the same path, so in
    // run's duplicate check every input after the first fails.
    if (options_.output) return *options_.output;
    if (options_.directory) {
        std::string dir = *options_.directory;
        if (!dir.empty() && dir.back() != '/') dir += '/';
        return dir + baseName(input) + "." + extension;
    }
    // One input goes to standard output, as it always has; several are
    // written beside their inputs.
    if (options_.inputs.size() == 1) return "-";
    return withoutExtension(input) + "." + extension;
}

int BatchRun::run() {
    const bool several = options_.inputs.size() > 1;
    // The progress line needs standard error on a terminal, so its escape sequences never reach a
    // redirected log.
    const bool progress = several && isatty(STDERR_FILENO);
    // This check runs before anything is rendered: a PDF or PNG run bound for the terminal stops
    // whole, with status 2 and no file written.
    if (options_.outputFormat() != OutputFormat::svg && isatty(STDOUT_FILENO))
        for (const std::string& input : options_.inputs)
            if (outputFor(input) == "-") {
                std::cerr << "neumora-render: un "
                          << RenderOptions::extension(options_.outputFormat())
                          << " non si scrive sul terminale: usa -o FILE o -d CARTELLA\n";
                return 2;
            }

    ChantRenderer renderer(options_);
    std::set<std::string> written;
    size_t drawn = 0, failed = 0, done = 0;
    for (const std::string& input : options_.inputs) {
        ++done;
        if (progress)
            std::cerr << "\r\033[K[" << done << "/" << options_.inputs.size() << "] " << input
                      << std::flush;
        auto fail = [&](const std::string& message) {
            // Clearing the progress line first starts the message at column 0.
            if (progress) std::cerr << "\r\033[K";
            report(input, message);
            ++failed;
        };
        const std::string output = outputFor(input);
        // A false second from insert means an earlier input already claimed this path. Standard
        // output is not tracked.
        if (output != "-" && !written.insert(output).second) {
            fail("non scritto: " + output + " è già l'uscita di un altro file");
            continue;
        }
        std::string gabc;
        if (!FileIo::read(input, gabc)) {
            fail(std::string("non si legge: ") + std::strerror(errno));
            continue;
        }
        // A failed render leaves no file, not even a partial one.
        OutputFile file(output);
        try {
            renderer.render(gabc, file);
        } catch (const std::exception& e) {
            fail(e.what());
            continue;
        }
        // A commit that fails counts as a failure. errno is read right away, before other calls
        // can change it.
        if (!file.commit()) {
            fail("non si scrive " + output + ": " + std::strerror(errno));
            continue;
        }
        ++drawn;
    }
    if (progress) std::cerr << "\r\033[K";
    // The summary only follows a multi-file run, with singular or plural words chosen on a count
    // of 1.
    if (several)
        std::cerr << "neumora-render: " << drawn << (drawn == 1 ? " disegnato, " : " disegnati, ")
                  << failed << (failed == 1 ? " non riuscito\n" : " non riusciti\n");
    return failed ? 1 : 0;
}

} // namespace neumora
