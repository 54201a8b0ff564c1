// Arbitrary text through the reader and the layout of every element it
// makes: the reader must never fail, and nothing may crash, hang or read
// outside its memory whatever the user pastes.
#include "core/ChantNotationElement.h"
#include "core/Utf.h"
#include "drawing/ChantContext.h"
#include "drawing/FixedTextMeasurer.h"
#include "gabc/Gabc.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

using namespace neumora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text = toUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    ChantContext ctxt(std::make_shared<FixedTextMeasurer>());
    ctxt.staffInterval = 7;
    ctxt.glyphScaling = 0.07;
    ctxt.intraNeumeSpacing = 8;

    auto mappings = Gabc::createMappingsFromSource(ctxt, text);

    // Laid out as the score lays them out: in order, with the notation list
    // and the clef in force known to the context.
    std::vector<ChantNotationElement*> notations;
    for (auto& mapping : mappings)
        for (auto& element : mapping->notations)
            notations.push_back(element.get());
    ctxt.notations = &notations;
    ctxt.activeClef = ctxt.defaultClef.get();
    for (size_t i = 0; i < notations.size(); ++i) {
        ctxt.currNotationIndex = static_cast<int>(i);
        // No text may break an internal contract: an exception is a finding.
        notations[i]->performLayout(ctxt);
        notations[i]->createSvgNode(ctxt);
    }
    ctxt.notations = nullptr;
    return 0;
}
