#pragma once

#include "model/TitleTextElement.h"

namespace neumora {

// The small line set above the title.
class Supertitle : public TitleTextElement {
public:
    Supertitle(ChantContext& ctxt, const std::u16string& text);

    double padding(const ChantContext& ctxt) const override;
};

} // namespace neumora
