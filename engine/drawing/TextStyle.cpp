/*
 * Builds the one table of text kinds, once, on first call.
 */
#include "drawing/TextStyle.h"

namespace neumora {

const std::array<TextTypeInfo, textTypeCount>& TextTypeInfo::all() {
    // TextTypeInfo::of indexes this array by the enum's value, so the rows must stay in enum
    // order. With a base of 20, the title's row gives 20 × 3 / 2 = 30.
    static const std::array<TextTypeInfo, textTypeCount> table = {{
        {TextType::supertitle, "supertitle", "supertitle", 7, 6, "Supertitle"},
        {TextType::title, "title", "title", 3, 2, "Title"},
        {TextType::subtitle, "subtitle", "subtitle", 1, 1, "Subtitle"},
        {TextType::leftRight, "leftRight", "textLeftRight", 0.9, 1, "Left / Right Text"},
        {TextType::annotation, "annotation", "annotation", 2, 3, "Annotation"},
        {TextType::dropCap, "dropCap", "dropCap", 4, 1, "Drop Cap"},
        {TextType::al, "al", "aboveLinesText", 1, 1, "Above Staff"},
        {TextType::choralSign, "choralSign", "choralSign", 0, 1, "Choral Sign"},
        {TextType::lyric, "lyric", "lyric", 0.9, 1, "Lyric"},
        {TextType::translation, "translation", "translation", 0.75, 1, "Translation"},
    }};
    return table;
}

} // namespace neumora
