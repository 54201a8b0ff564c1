#pragma once

#include "model/TitleTextElement.h"

namespace neumora {

// The line set below the title.
class Subtitle : public TitleTextElement {
public:
    Subtitle(ChantContext& ctxt, const std::u16string& text);

    double padding(const ChantContext& ctxt) const override;
};

} // namespace neumora
