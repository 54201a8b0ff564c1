#pragma once

#include <array>
#include <optional>
#include <string>

namespace neumora {

// The ten kinds of text the engine draws, in the order of the style sheet.
enum class TextType {
    supertitle,
    title,
    subtitle,
    leftRight,
    annotation,
    dropCap,
    al,
    choralSign,
    lyric,
    translation,
};

constexpr int textTypeCount = 10;

// A kind of text: its key, its CSS class in the drawing, the size its style
// takes from a base size, and a label for settings interfaces.
struct TextTypeInfo {
    TextType type;
    const char* key;
    const char* cssClass;
    double sizeNumerator;   // size = base x numerator / denominator, in that order
    double sizeDenominator; // (20 x 2 / 3 is 13.333333333333334, 20 x (2 / 3) is not)
    const char* label;

    double sizeFrom(double base) const { return base * sizeNumerator / sizeDenominator; }

    // The table, in style-sheet order.
    static const std::array<TextTypeInfo, textTypeCount>& all();
    static const TextTypeInfo& of(TextType type) { return all()[static_cast<int>(type)]; }
};

// How one kind of text looks. The choral sign has no stored size: it is
// 1.5 staff intervals wherever it is read (ChantContext::textSize).
struct TextStyle {
    double size = 16;
    std::string font;
    std::string color;
    std::optional<std::u16string> prefix; // markup put before every text of this kind
    std::optional<double> padding;        // unit depends on the kind
    std::optional<std::string> alignment; // "left", "right" or "center"; absent is centred
};

} // namespace neumora
