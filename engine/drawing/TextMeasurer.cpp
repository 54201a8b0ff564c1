/*
 * Keeps one process-wide default measurer. It is created on first use, and handing in null puts a
 * fresh fixed measurer back.
 */
#include "drawing/TextMeasurer.h"

#include "drawing/FixedTextMeasurer.h"

namespace neumora {

namespace {
std::shared_ptr<TextMeasurer>& defaultSlot() {
    static std::shared_ptr<TextMeasurer> measurer = std::make_shared<FixedTextMeasurer>();
    return measurer;
}
} // namespace

std::shared_ptr<TextMeasurer> TextMeasurer::defaultMeasurer() {
    return defaultSlot();
}

void TextMeasurer::setDefaultMeasurer(std::shared_ptr<TextMeasurer> measurer) {
    // The slot is never left holding null. Callers that earlier took a shared_ptr copy keep their
    // old measurer.
    defaultSlot() = measurer ? std::move(measurer) : std::make_shared<FixedTextMeasurer>();
}

} // namespace neumora
