/*
 * Holds the settings for drawing chant: text styles per text type, the rubric color, line weights
 * derived from the glyph scale, and the SVG defs of glyphs. Defs are made on first use by
 * useGlyph; their order in defsNode and in makeDefs stays parallel, and after beginGlyphStages
 * each new def goes at the end of its stage's block. Changing the scale or scaleDefs rebuilds
 * every def and re-measures the hyphen.
 */
#include "drawing/ChantContext.h"

#include "core/Latin.h"
#include "core/NumberFormat.h"
#include "drawing/FixedTextMeasurer.h"
#include "drawing/Glyph.h"
#include "drawing/TextElement.h"

#include <algorithm>
#include <cmath>

namespace neumora {

ChantContext::~ChantContext() = default;

const char* ChantContext::defaultFont = "'Palatino Linotype', 'Book Antiqua', Palatino, serif";
const char* ChantContext::signFont = "'Neumora Signs', 'EB Garamond 12', 'EB Garamond', serif";

// The steps run in this order because the last ones measure text.
ChantContext::ChantContext(std::shared_ptr<TextMeasurer> measurer) {
    defsNode = createNode("defs");

    setFont(defaultFont, 16);

    rubricColor = "#d00";
    // The versicle, response and antiphon signs are real characters, drawn
    // from the bundled Garamond that has them, whatever the lyric font.
    specialCharProperties = {{"font-family", signFont}, {"fill", rubricColor}, {"class", "rubric"}};
    specialCharMap = {{u'+', u"\u2020"}};
    // Asterisks and daggers are rubrics wherever they stand.
    asteriskProperties = {{"fill", rubricColor}, {"class", "rubric"}};
    plusProperties = asteriskProperties;
    fontStyleDictionary = {
        {"b", {{"font-weight", "bold"}}},
        {"i", {{"font-style", "italic"}}},
        {"u", {{"text-decoration", "underline"}}},
        {"ul", {{"text-decoration", "underline"}}},
        {"c", {{"fill", rubricColor}, {"class", "rubric"}}},
        {"sc",
         {{"font-variant", "small-caps"},
          {"font-variant-caps", "small-caps"},
          {"font-feature-settings", "'smcp'"},
          {"-webkit-font-feature-settings", "'smcp'"}}},
        {"v", {}},
        // An elided vowel is not sung: the books set it in italics.
        {"e", {{"font-style", "italic"}}},
    };
    markupSymbolDictionary = {{u'*', "b"}, {u'_', "i"}, {u'^', "c"}, {u'%', "sc"}};

    textStyle(TextType::al).prefix = u"<i>";
    textStyle(TextType::translation).prefix = u"<i>";
    textStyle(TextType::dropCap).padding = 1;
    textStyle(TextType::annotation).padding = 1;

    defaultLanguage = &Latin::instance();
    canvasCtxt = measurer ? std::move(measurer) : std::make_shared<FixedTextMeasurer>();

    // Last: it fills the defs node made first and measures a hyphen in the lyric style with the
    // measurer just set.
    setGlyphScaling(1.0 / 16);
}

void ChantContext::setFont(const std::string& font, double size, PropertyMap baseStyle) {
    for (const TextTypeInfo& info : TextTypeInfo::all()) {
        TextStyle& style = textStyle(info.type);
        // The choral sign keeps its stored size: textSize derives it from staffInterval instead.
        if (info.type != TextType::choralSign) style.size = info.sizeFrom(size);
        style.font = font;
        style.color = textColor.empty() ? "#000" : textColor;
    }
    baseTextStyle = std::move(baseStyle);
}

void ChantContext::setRubricColor(const std::string& color) {
    rubricColor = color;
    specialCharProperties.set("fill", color);
    asteriskProperties.set("fill", color);
    plusProperties.set("fill", color);
    // The constructor copied the color into each of these maps, so each copy is set.
    fontStyleDictionary["c"].set("fill", color);
}

void ChantContext::setGlyphScaling(double scaling) {
    glyphScaling = scaling;
    staffInterval = glyphPunctumWidth * scaling;
    // Five eighths of the staff interval rounded up to a multiple of 0.2: an interval of 10 gives
    // ceil(6.25) = 7, so 1.4.
    staffLineWeight = std::ceil(5 * staffInterval / 8) / 5;
    neumeLineWeight = staffLineWeight;
    dividerLineWeight = neumeLineWeight;
    episemaLineWeight = neumeLineWeight * 1.25;
    intraNeumeSpacing = staffInterval / 2;

    // Rebuild every def with the new scale, keeping first-use order.
    defsNode->children.clear();
    for (GlyphCode code : makeDefs)
        defs[static_cast<int>(code)] = defsNode->appendChild(makeGlyphDef(code));

    updateHyphenWidth();
}

void ChantContext::setScaleDefs(bool flag) {
    if (flag == scaleDefs) return;
    scaleDefs = flag;
    setGlyphScaling(glyphScaling);
}

void ChantContext::updateHyphenWidth() {
    // The word spacing stays the same multiple of the hyphen width: spacing 6 over a hyphen of 4
    // is 1.5, so a new hyphen of 5 makes it 7.5.
    double ratio = (hyphenWidth != 0) ? minLyricWordSpacing / hyphenWidth
                                      : minLyricWordSpacing / minLyricWordSpacing;
    // A zero hyphen width gives m / m, which is NaN for zero spacing; zero and NaN fall back to 1,
    // making the spacing one hyphen width.
    if (ratio == 0 || ratio != ratio) ratio = 1;
    // The connector measured as a one-syllable lyric would be: through the
    // lyric style's prefix, in the lyric font and size.
    const auto& prefix = textStyle(TextType::lyric).prefix;
    TextElement connector(*this, prefix.value_or(u"") + syllableConnector, TextType::lyric);
    hyphenWidth = connector.bounds.width;
    minLyricWordSpacing = ratio * hyphenWidth;
}

double ChantContext::textSize(TextType type) const {
    if (type == TextType::choralSign) return 1.5 * staffInterval;
    return textStyle(type).size;
}

std::u16string ChantContext::specialCharText(char16_t c) const {
    auto it = specialCharMap.find(c);
    // An empty replacement counts as none: the character itself is drawn.
    if (it != specialCharMap.end() && !it->second.empty()) return it->second;
    return std::u16string(1, c);
}

void ChantContext::useGlyph(GlyphCode code) {
    const int i = static_cast<int>(code);
    if (!staged_) {
        // Outside stages each code gets one def, appended on first use.
        if (defs[i]) return;
        defs[i] = defsNode->appendChild(makeGlyphDef(code));
        makeDefs.push_back(code);
        return;
    }
    const auto stage = static_cast<size_t>(stage_);
    auto& children = defsNode->children;
    SvgNodePtr def;
    // Only a def made in a later stage moves; one made before the stages, in this stage or in an
    // earlier one stays where it is.
    if (defs[i]) {
        // Made in a later stage, or before the stages: it moves to this one.
        if (!defStage_[static_cast<size_t>(i)] || *defStage_[static_cast<size_t>(i)] <= stage)
            return;
        // makeDefs and children are parallel, so the code's index in one is its index in the
        // other.
        const auto at = std::find(makeDefs.begin(), makeDefs.end(), code) - makeDefs.begin();
        def = std::move(children[static_cast<size_t>(at)]);
        children.erase(children.begin() + at);
        makeDefs.erase(makeDefs.begin() + at);
        // Lowered before the insert position is summed, so the old stage no longer counts the
        // moved def.
        --stageDefs_[*defStage_[static_cast<size_t>(i)]];
    } else {
        def = makeGlyphDef(code);
    }
    // At the end of its stage.
    size_t at = defsBeforeStages_;
    // Pre-stage defs plus the counts of stages 0 to this one give this stage's end: 3 before and
    // counts 2 and 1 put a stage-1 def at 6.
    for (size_t k = 0; k <= stage; ++k)
        at += stageDefs_[k];
    ++stageDefs_[stage];
    defStage_[static_cast<size_t>(i)] = stage;
    defs[i] =
        children.insert(children.begin() + static_cast<std::ptrdiff_t>(at), std::move(def))->get();
    makeDefs.insert(makeDefs.begin() + static_cast<std::ptrdiff_t>(at), code);
}

void ChantContext::beginGlyphStages() {
    staged_ = true;
    stage_ = GlyphStage::lines;
    // Defs already made count as before the stages, with no stage, so they never move.
    defsBeforeStages_ = makeDefs.size();
    stageDefs_.fill(0);
    defStage_.fill(std::nullopt);
}

ChantContext::GlyphStage ChantContext::setGlyphStage(GlyphStage stage) {
    const GlyphStage before = stage_;
    stage_ = stage;
    return before;
}

SvgNodePtr ChantContext::makeGlyphDef(GlyphCode code) const {
    const Glyph& glyph = Glyphs::get(code);
    std::optional<std::string> transform;
    if (scaleDefs) transform = "scale(" + formatNumber(glyphScaling) + ")";
    auto def = createNode(
        "g", {{"id", glyphCodeName(code)}, {"class", "glyph"}, {"transform", transform}});
    for (const GlyphPath& path : glyph.paths) {
        std::optional<std::string> fill;
        if (path.negative) fill = "#fff";
        // An empty path still adds an empty group with its fill, keeping one child per glyph path.
        if (*path.data)
            def->appendChild(createNode("path", {{"d", path.data}, {"fill", fill}}));
        else
            def->appendChild(createNode("g", {{"fill", fill}}));
    }
    return def;
}

std::string ChantContext::createStyleCss() const {
    std::string css;
    for (const TextTypeInfo& info : TextTypeInfo::all()) {
        const TextStyle& style = textStyle(info.type);
        // One rule per text type, scoped to the Cantilex SVG class; the size comes from textSize,
        // so the choral sign follows the staff interval.
        css += "svg.Cantilex .";
        css += info.cssClass;
        css += "{fill:";
        css += style.color;
        css += ";font-family:";
        css += style.font;
        css += ";font-size:";
        appendNumber(css, textSize(info.type));
        css += "px;font-kerning:normal}";
    }
    return css;
}

SvgNodePtr ChantContext::createStyleNode() const {
    return createNode("style", {}, createStyleCss());
}

} // namespace neumora
