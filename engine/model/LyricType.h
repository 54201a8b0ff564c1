#pragma once

namespace neumora {

// Where a syllable stands in its word; a directive is a performance note
// ("*", "ij.", a number) drawn in the rubric colour and centred whole.
enum class LyricType {
    SingleSyllable = 0,
    BeginningSyllable = 1,
    MiddleSyllable = 2,
    EndingSyllable = 3,
    Directive = 4,
};

} // namespace neumora
