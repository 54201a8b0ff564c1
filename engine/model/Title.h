#pragma once

#include "model/TitleTextElement.h"

namespace neumora {

// The score's title, centred over the music.
class Title : public TitleTextElement {
public:
    Title(ChantContext& ctxt, const std::u16string& text);

    double padding(const ChantContext& ctxt) const override;
};

} // namespace neumora
