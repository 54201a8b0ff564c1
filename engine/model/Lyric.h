#pragma once

#include "drawing/TextElement.h"
#include "model/LyricType.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace neumora {

class ChantNotationElement;
class DropCap;
class Language;

// A syllable under a notation: it centres itself on its vowel and carries
// the connector that joins it to the next syllable of its word.
class Lyric : public TextElement {
public:
    // The syllable as written, before an initial took its first letter.
    std::u16string originalText;
    ChantNotationElement* notation = nullptr;
    const Language* language = nullptr;
    double connectorWidth = 0;
    double defaultConnectorWidth = 0;
    double widthWithoutConnector = 0;
    double vowelSegmentWidth = 0;
    std::unique_ptr<DropCap> dropCap;
    // Set by the line on the first syllable of a line of running text: the
    // right edge of the last syllable on that text line.
    std::optional<double> lineWidth;
    // The small fields side by side, as there is a lyric per syllable.
    LyricType lyricType = LyricType::SingleSyllable;
    int centerStartIndex = -1;
    int centerLength = -1;
    int lyricIndex = 0;
    bool needsConnector = false;
    bool forceConnector = false;
    bool elidesToNext = false;

    // A double bar's syllable that moved to the start of the next line
    // stays behind at this height and is not drawn.
    static constexpr double hiddenY = 9007199254740991.0;
    bool isHidden() const { return bounds.y >= hiddenY; }

    Lyric(ChantContext& ctxt, const std::u16string& text, std::optional<LyricType> lyricType,
          ChantNotationElement* notation, int sourceIndex);
    ~Lyric() override;

    bool allowsConnector() const;
    void setForceConnector(bool force);
    void setNeedsConnector(bool needs = false, std::optional<double> width = std::nullopt);
    void setConnectorWidth(double width);
    // The connector run is drawn at its natural width again.
    void resetConnectorLength() { connectorLength_.reset(); }
    double getConnectorWidth() const;
    // Whether the connector run is the last run now.
    bool hasConnectorRun() const { return hasConnectorRun_; }
    double getLeft() const;
    double getRight() const;
    void recalculateMetrics(ChantContext& ctxt, bool resetNewLines = true) override;
    // The syllable's source that the lyric draws: the written syllable less
    // what the initial took.
    std::u16string sourceGabc() const;
    DropCap* generateDropCap(ChantContext& ctxt);
    // Gives the first letter back: the initial goes, the source and the runs
    // are those the lyric was made with.
    void removeDropCap(ChantContext& ctxt);
    // Reading the markup again drops the connector run with the old runs.
    void generateSpansFromText(ChantContext& ctxt, const std::u16string& markup);
    // Reads the syllable again inside the tag groups an earlier syllable
    // left open.
    void continueGroups(ChantContext& ctxt, std::vector<std::string> tags);
    std::string getCssClasses() const override;
    PropertyMap getExtraStyleProperties(const ChantContext& ctxt) const override;

protected:
    bool shrinksToFit() const override { return true; }
    // The run that lost its only letter to the initial stays, so that the
    // connector still has a run to follow.
    bool keepsEmptySpans() const override { return dropCap != nullptr; }

private:
    // Offset of the centring segment's middle from the start, and its width.
    struct Centring {
        double offset;
        double width;
    };
    Centring centringOf(ChantContext& ctxt, int start, int length);
    Centring findCentring(ChantContext& ctxt);
    // The text with its elided letters masked, for the vowel search.
    std::u16string withoutElisions() const;

    // The connector run, made when it is shown: only its text and drawn
    // length differ between syllables.
    TextSpan connectorRun() const;

    bool hasConnectorRun_ = false;
    // The manual centring as it was before the initial took the first letter.
    int centerStartBeforeDropCap_ = -1;
    int centerLengthBeforeDropCap_ = -1;
    std::u16string connectorText_;
    std::optional<double> connectorLength_;
};

} // namespace neumora
