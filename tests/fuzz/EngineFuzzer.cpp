// Arbitrary text through the whole engine: read, lay out a score and its
// lines, draw and write it. The reader must never fail, and nothing may
// crash, hang or read outside its memory whatever the user pastes.
#include "model/ChantMapping.h"
#include "core/Utf.h"
#include "drawing/ChantContext.h"
#include "drawing/FixedTextMeasurer.h"
#include "drawing/SvgWriter.h"
#include "gabc/Gabc.h"
#include "layout/ChantScore.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace neumora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text = toUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    ChantContext ctxt(std::make_shared<FixedTextMeasurer>());
    ctxt.staffInterval = 7;
    ctxt.glyphScaling = 0.07;
    ctxt.intraNeumeSpacing = 8;

    // The preview's width, a narrow one that breaks often, and an unbounded
    // one that puts everything on one line.
    const double widths[] = {800 / 1.4, 120, 0};
    const double width = widths[size % 3];

    // No text may break an internal contract: an exception is a finding.
    {
        ChantScore score(&ctxt, Gabc::createMappingsFromSource(ctxt, text), true);
        score.performLayout(ctxt);
        score.layoutChantLines(ctxt, width);
        std::string svg = SvgWriter::serialize(*score.createSvgNode(ctxt));
        (void)svg;
    }
    ctxt.notations = nullptr;
    ctxt.activeClef = nullptr;
    ctxt.lastStartBrace = nullptr;
    return 0;
}
