/*
 * Declares the lyric element as a TextElement that also keeps its unedited text, its syllable
 * type, the notation or notations it belongs to, and a character range used for centring. It also
 * holds connector state kept as separate widths, an elision flag, an owned drop cap and an index.
 */
#pragma once

#include "drawing/LyricType.h"
#include "drawing/TextElement.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace neumora {

// Forward declarations are enough here because only pointers and a unique_ptr of these types are
// held.
class ChantNotationElement;
class DropCap;
class Language;

// A syllable under a notation: it centres itself on its vowel and carries
// the connector that joins it to the next syllable of its word.
class Lyric : public TextElement {
public:
    std::u16string originalText;
    LyricType lyricType = LyricType::SingleSyllable;
    ChantNotationElement* notation = nullptr;
    std::vector<ChantNotationElement*> notations;
    // The centring range defaults to -1 for both start and length.
    int centerStartIndex = -1;
    int centerLength = -1;
    const Language* language = nullptr;
    bool needsConnector = false;
    bool forceConnector = false;
    // The connector's own span and widths are kept apart from the syllable's width, so that the
    // width can be read with or without the connector.
    TextSpan connectorSpan;
    double connectorWidth = 0;
    double defaultConnectorWidth = 0;
    double widthWithoutConnector = 0;
    double vowelSegmentWidth = 0;
    bool elidesToNext = false;
    // The drop cap is owned by the lyric, while the notation pointers are plain references.
    std::unique_ptr<DropCap> dropCap;
    int lyricIndex = 0;

    Lyric(ChantContext& ctxt, const std::u16string& text, std::optional<LyricType> lyricType,
          ChantNotationElement* notation, std::vector<ChantNotationElement*> notations, int sourceIndex);
    ~Lyric() override;

    bool allowsConnector() const;
    void setForceConnector(bool force);
    // Both arguments have defaults, so a bare call passes false with no width.
    void setNeedsConnector(bool needs = false, std::optional<double> width = std::nullopt);
    void setConnectorWidth(double width);
    double getConnectorWidth() const;
    double getLeft() const;
    double getRight() const;
    // With resetNewLines defaulting to true, a plain call resets new lines as well.
    void recalculateMetrics(ChantContext& ctxt, bool resetNewLines = true) override;
    DropCap* generateDropCap(ChantContext& ctxt);
    std::string getCssClasses() const override;
    PropertyMap getExtraStyleProperties(const ChantContext& ctxt) const override;
};

} // namespace neumora
