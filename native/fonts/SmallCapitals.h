#pragma once

#include "FaceChooser.h"
#include "RunShaper.h"
#include "UpperCase.h"

#include <string>

namespace neumora {
struct FontShorthand;
}

namespace neumora::fonts {

// Text in small capitals, as the browser draws it: with the font's own
// small capitals when its first face has them for the text's script,
// otherwise with lower case drawn as capitals at a reduced size.
class SmallCapitals {
public:
    void shape(RunShaper& shaper, const std::u16string& text, float size, const FaceChain& chain,
               const FontShorthand& font);

private:
    void synthesise(RunShaper& shaper, const std::u16string& text, float size,
                    const FaceChain& chain, const FontShorthand& font);

    UpperCase upperCase_;
};

} // namespace neumora::fonts
