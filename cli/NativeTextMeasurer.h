#pragma once

#include "drawing/TextMeasurer.h"

#include <memory>

namespace neumora {

// Measures text with the fonts installed on this machine, choosing the face
// for a CSS family list as a browser on the same machine would (fontconfig's
// match for the first family it has, else its default for the generic).
class NativeTextMeasurer : public TextMeasurer {
public:
    NativeTextMeasurer();
    ~NativeTextMeasurer() override;
    TextMetrics measureText(std::u16string_view text, const std::string& font) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace neumora
