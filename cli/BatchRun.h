#pragma once

#include "RenderOptions.h"

#include <string>

namespace neumora {

// Draws every input of the options: each to its own output (-o, -d DIR,
// standard output, or beside the input), a failed file reported with its
// name and message while the others go on, a progress line on a terminal
// and a summary when there are several. The exit status: 0 when all were
// drawn, 1 when any failed.
class BatchRun {
public:
    explicit BatchRun(const RenderOptions& options) : options_(options) {}
    int run();

    // Where an input's drawing goes.
    std::string outputFor(const std::string& input) const;

private:
    const RenderOptions& options_;
};

} // namespace neumora
