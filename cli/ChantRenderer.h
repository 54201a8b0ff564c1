#pragma once

#include "RenderOptions.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace neumora {

class NativeTextMeasurer;
class OutputFile;
class TextMeasurer;

// A chant that could not be drawn; the message says why, in the editor's words.
class RenderFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Draws GABC texts through the editor's own render cycle (header filter,
// verse grouping, annotations over the initial, colours), then writes the
// drawing in the asked format. One renderer serves a whole batch, so the
// faces are opened and the measures cached once.
class ChantRenderer {
public:
    explicit ChantRenderer(const RenderOptions& options);
    ~ChantRenderer();

    // Writes the file's bytes to output (a plain SVG as it is drawn);
    // throws RenderFailure, output then holding what was written so far.
    void render(const std::string& gabc, OutputFile& output);

private:
    NativeTextMeasurer& nativeMeasurer();

    const RenderOptions& options_;
    std::shared_ptr<TextMeasurer> measurer_;
    std::shared_ptr<NativeTextMeasurer> native_;
};

} // namespace neumora
