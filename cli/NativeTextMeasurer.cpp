// Placeholder until the font-backed measurer lands.
#include "NativeTextMeasurer.h"

#include "drawing/FixedTextMeasurer.h"

namespace neumora {

struct NativeTextMeasurer::Impl {
    FixedTextMeasurer fixed;
};

NativeTextMeasurer::NativeTextMeasurer() : impl_(std::make_unique<Impl>()) {}
NativeTextMeasurer::~NativeTextMeasurer() = default;

TextMetrics NativeTextMeasurer::measureText(std::u16string_view text, const std::string& font) {
    return impl_->fixed.measureText(text, font);
}

} // namespace neumora
