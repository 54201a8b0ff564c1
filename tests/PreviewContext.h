#pragma once

#include "drawing/ChantContext.h"
#include "drawing/FixedTextMeasurer.h"

#include <memory>

namespace neumora::testing {

// A context set up as the editor's preview sets it: fields assigned, not
// derived, so the episema weight keeps its construction value of 1. Text is
// measured by the fixed measurer (every character 0.5 x the font size).
inline std::unique_ptr<ChantContext> makePreviewContext() {
    auto ctxt = std::make_unique<ChantContext>(std::make_shared<FixedTextMeasurer>());
    ctxt->staffInterval = 7;
    ctxt->glyphScaling = 0.07;
    ctxt->textStyle(TextType::lyric).size = 17;
    ctxt->intraNeumeSpacing = 8;
    ctxt->staffLineWeight = 1;
    ctxt->dividerLineWeight = 1;
    ctxt->neumeLineWeight = 1;
    ctxt->updateHyphenWidth();
    return ctxt;
}

} // namespace neumora::testing
