#pragma once

#include "core/Language.h"
#include "core/PropertyMap.h"
#include "drawing/GlyphCode.h"
#include "drawing/SvgNode.h"
#include "drawing/TextMeasurer.h"
#include "drawing/TextStyle.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace neumora {

// Where a marking or choral sign goes relative to its note.
enum class MarkingPositionHint { Default = 0, Above = 1, Below = 2 };

// Only Canvas (the platform's measuring service) is used by this engine.
enum class TextMeasuringStrategy { Svg = 0, Canvas = 1, Fonts = 2 };

// The engine's one settings object: every layout constant, text style,
// colour and line weight, the glyph defs the drawing shares, the measuring
// service. One per render; a layout keeps its own state.
class ChantContext {
public:
    // Without a measurer, text is measured by the fixed measurer (no fonts).
    explicit ChantContext(std::shared_ptr<TextMeasurer> measurer = nullptr);
    ~ChantContext();
    ChantContext(const ChantContext&) = delete;
    ChantContext& operator=(const ChantContext&) = delete;

    // --- text, fonts and measuring
    std::array<TextStyle, textTypeCount> textStyles;
    std::string textColor = "#000";
    PropertyMap baseTextStyle;
    TextMeasuringStrategy textMeasuringStrategy = TextMeasuringStrategy::Canvas;
    std::shared_ptr<TextMeasurer> canvasCtxt;
    std::u16string syllableConnector = u"-";
    double hyphenWidth = 0;
    double minLyricWordSpacing = 0;
    const Language* defaultLanguage = nullptr;
    bool autoColor = true;

    // --- colours
    std::string rubricColor = "#d00";
    std::string neumeLineColor = "#000";
    std::string staffLineColor = "#000";
    std::string dividerLineColor = "#000";

    // --- markup and special characters
    std::map<std::string, PropertyMap> fontStyleDictionary;
    std::map<char16_t, std::string> markupSymbolDictionary;
    PropertyMap specialCharProperties;
    std::map<char16_t, std::u16string> specialCharMap;
    std::u16string textBeforeSpecialChar;
    std::u16string textAfterSpecialChar;
    PropertyMap plusProperties;
    PropertyMap asteriskProperties;

    // --- glyph geometry and line weights
    double glyphPunctumWidth = 100;
    double glyphPunctumHeight = 123.438;
    double glyphScaling = 1.0 / 16;
    bool scaleDefs = true;
    double staffInterval = 6.25;
    double staffLineWeight = 0.8;
    double neumeLineWeight = 0.8;
    double dividerLineWeight = 0.8;
    double episemaLineWeight = 1.0;
    double intraNeumeSpacing = 3.125;

    // --- spacing and line-layout policy
    double interSyllabicMultiplier = 2.5;
    double accidentalSpaceMultiplier = 2;
    double interVerbalMultiplier = 1;
    double condensingTolerance = 0.3;
    double maxExtraSpaceInStaffIntervals = 0.5;
    double minLedgerSeparation = 2;
    double minSpaceAboveStaff = 2;
    double minSpaceBelowStaff = 1;
    double spaceBetweenSystems = 1.5;
    int minSyllablesLastLine = 0;
    int minNotesLastLine = 0;
    bool useExtraTextOnly = true;
    bool startExtraTextOnlyFromFirst = false;

    // --- drawing state: which glyphs have a def, in first-use order
    std::array<SvgNode*, glyphCodeCount> defs{}; // the def of each code in defsNode, or null
    std::vector<GlyphCode> makeDefs;             // one def maker per code: the code it rebuilds
    SvgNodePtr defsNode;
    std::string noteIdPrefix = "note-";

    // --- operations
    void setFont(const std::string& font, double size = 16, PropertyMap baseStyle = {});
    void setRubricColor(const std::string& color);
    void setGlyphScaling(double scaling);
    void setStaffHeight(double staffHeight) { setGlyphScaling(staffHeight / 600); }
    void setScaleDefs(bool flag);
    void updateHyphenWidth();
    double calculateHeightFromStaffPosition(double staffPosition) const {
        return -staffPosition * staffInterval;
    }

    TextStyle& textStyle(TextType type) { return textStyles[static_cast<int>(type)]; }
    const TextStyle& textStyle(TextType type) const { return textStyles[static_cast<int>(type)]; }
    // The size a kind of text is set in; the choral sign follows the staff.
    double textSize(TextType type) const;
    // The text that stands for a special character: its map entry, or itself.
    std::u16string specialCharText(char16_t c) const;

    // Makes the shared def of a glyph the first time it is used (and records
    // its maker); later uses find it.
    void useGlyph(GlyphCode code);

    // A score read, laid out and drawn a piece at a time uses glyphs in the
    // three stages in turn, over and over; a score taken whole uses them in
    // one stage after the other. So that the defs come in the same order
    // either way, once stages are begun each def goes after those first
    // used in its own stage and the ones before (a def first made in a
    // later stage moves up when an earlier stage uses it): all the
    // reading's, then all the notations' layout, then all the lines'.
    enum class GlyphStage { reading, notations, lines };
    // Begins the stages for the next drawing, in the lines' stage.
    void beginGlyphStages();
    // Returns the stage it replaces.
    GlyphStage setGlyphStage(GlyphStage stage);

    std::string createStyleCss() const;
    SvgNodePtr createStyleNode() const;

    static const char* defaultFont;
    // The face of the versicle, response and antiphon signs.
    static const char* signFont;

private:
    SvgNodePtr makeGlyphDef(GlyphCode code) const;

    static constexpr size_t glyphStageCount = 3;
    bool staged_ = false;
    GlyphStage stage_ = GlyphStage::lines;
    // The defs made before the stages began, and those of each stage.
    size_t defsBeforeStages_ = 0;
    std::array<size_t, glyphStageCount> stageDefs_{};
    // The stage each def was made in (none for those made before).
    std::array<std::optional<size_t>, glyphCodeCount> defStage_{};
};

} // namespace neumora
