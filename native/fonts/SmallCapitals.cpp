/*
 * Draws small capitals into a RunShaper. shape() uses the first face's own small-caps feature when
 * that face has one for the text's script, and otherwise synthesises them. Synthesis splits the
 * text into runs of characters that change when upper-cased and runs that do not. Changing runs
 * are shaped upper-cased at a reduced size and the others as written, all through the same shaper,
 * so the pen carries on across them.
 */
#include "SmallCapitals.h"

#include "BrowserSettings.h"
#include "CodePoints.h"
#include "drawing/FontShorthand.h"

#include <hb.h>

#include <algorithm>
#include <cmath>

namespace neumora::fonts {

namespace {

bool isMark(hb_unicode_funcs_t* unicode, char32_t c) {
    hb_unicode_general_category_t category = hb_unicode_general_category(unicode, c);
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK;
}

} // namespace

void SmallCapitals::shape(RunShaper& shaper, const std::u16string& text, float size,
                          const FaceChain& chain, const FontShorthand& font) {
    // The text's script is that of its first letter that has one.
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    // Latin is the fallback when no character has a script of its own.
    hb_script_t script = HB_SCRIPT_LATIN;
    size_t next = 0;
    for (size_t i = 0; i < text.size(); i = next) {
        hb_script_t s = hb_unicode_script(unicode, codePointAt(text, i, next));
        if (s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN) {
            script = s;
            break;
        }
    }
    if (chain.faces[0].face->hasSmallCaps(script))
        shaper.shape(text, size, chain, font, true);
    else
        synthesise(shaper, text, size, chain, font);
}

void SmallCapitals::synthesise(RunShaper& shaper, const std::u16string& text, float size,
                               const FaceChain& chain, const FontShorthand& font) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    // The reduced size is the font size, capped at kMaxFontSize, times kSmallCapsScale, rounded to
    // whole pixels.
    const float reduced = static_cast<float>(
        std::lround(static_cast<float>(std::min(font.size, kMaxFontSize)) * kSmallCapsScale));
    size_t i = 0;
    while (i < text.size()) {
        // A run of characters that change in upper case, or of those that
        // do not; marks stay with the character they sit on.
        std::u16string mapped;
        size_t next = i;
        std::u16string probe;
        // A run takes its kind from whether upperCase_ reports that its first character changes.
        const bool lower = upperCase_.append(probe, codePointAt(text, i, next));
        size_t end = i;
        while (end < text.size()) {
            size_t after = end;
            char32_t d = codePointAt(text, end, after);
            std::u16string piece;
            bool changes = upperCase_.append(piece, d);
            // The first character always joins the run, and marks never end one.
            if (end != i && !isMark(unicode, d) && changes != lower) break;
            // Only changing runs collect upper-cased text; the others are shaped from the
            // original.
            if (lower) mapped += piece;
            end = after;
        }
        if (lower) {
            // A reduced size that rounds to zero drops the run entirely, so the pen does not
            // advance for it.
            if (reduced > 0) shaper.shape(mapped, reduced, chain, font, false);
        } else {
            shaper.shape(std::u16string_view(text).substr(i, end - i), size, chain, font, false);
        }
        i = end;
    }
}

} // namespace neumora::fonts
