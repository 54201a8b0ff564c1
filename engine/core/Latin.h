#pragma once

#include "core/Language.h"

namespace neumora {

// Latin: the vowel of a syllable, skipping a consonantal i and the u of qu
// and gu; the diphthongs ae, oe, au, ei, eu, ui (with their accented forms)
// count as one vowel.
class Latin : public Language {
public:
    Latin() : Language("Latin") {}
    VowelSegment findVowelSegment(const std::u16string& text, int startIndex) const override;

    static const Latin& instance();
};

} // namespace neumora
