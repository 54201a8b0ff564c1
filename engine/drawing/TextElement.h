#pragma once

#include "drawing/ChantLayoutElement.h"
#include "drawing/MarkupReader.h"
#include "drawing/TextSpan.h"
#include "drawing/TextStyle.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace neumora {

class ChantContext;

// The width and ink box of a measured text.
struct TextBox {
    double width = 0;
    double height = 0;
    double x = 0;
    double y = 0;
};

// Text with inline markup, read into styled runs, measured through the
// platform's measuring service, wrapped or shrunk to a width, and written as
// one SVG text element with a tspan per run. Positions count UTF-16 units.
class TextElement : public ChantLayoutElement {
public:
    std::u16string text; // the plain text read from the markup
    std::vector<TextSpan> spans;
    // One of the anchors "start", "middle" and "end", always a literal.
    std::string_view textAnchor = "start";
    std::optional<int> sourceIndex;
    std::optional<TextType> textType;
    std::optional<double> resize;
    std::optional<double> maxWidth;
    std::optional<double> firstLineMaxWidth;
    bool rightAligned = false;
    bool needsLayout = false;
    int numLines = 1;
    // Style groups an earlier syllable opened and has not closed yet.
    std::vector<std::string> openTags;

    // Reads the markup and measures. The font family and size are those of
    // the text type's style, read live at every use.
    TextElement(ChantContext& ctxt, const std::u16string& text, std::optional<TextType> textType,
                std::string_view textAnchor = "start",
                std::optional<int> sourceIndex = std::nullopt);
    ~TextElement() override = default;

    // Markup the last reading left out of the text, for the reader's report.
    const std::vector<MarkupReader::Skipped>& skippedMarkup() const;
    // The tag groups still open at the end of the text.
    const std::vector<std::string>& tagsOpenAfter() const;

    // Read by every measuring: handed out without a copy.
    const std::string& fontFamily(const ChantContext& ctxt) const;
    virtual double fontSize(const ChantContext& ctxt) const;

    void generateSpansFromText(ChantContext& ctxt, const std::u16string& text);
    double measureSubstring(ChantContext& ctxt, std::optional<int> length = std::nullopt);
    TextBox measureSubstringBBox(ChantContext& ctxt);
    virtual void recalculateMetrics(ChantContext& ctxt, bool resetNewLines = true);
    void setMaxWidth(ChantContext& ctxt, double maxWidth,
                     std::optional<double> firstLineMaxWidth = std::nullopt);
    virtual std::string getCssClasses() const;
    virtual PropertyMap getExtraStyleProperties(const ChantContext& ctxt) const;
    SvgNodePtr createSvgNode(ChantContext& ctxt) override;

protected:
    // Lyrics shrink instead of wrapping when they nearly fit.
    virtual bool shrinksToFit() const { return false; }
    // An initial's ink reaching left of the start widens its advance.
    virtual bool isDropCap() const { return false; }
    // A lyric that gave its first letter to the initial keeps empty runs.
    virtual bool keepsEmptySpans() const { return false; }
    // Constructor for subclasses that read and measure in their own constructor.
    struct Deferred {};
    TextElement(Deferred, std::optional<TextType> textType, std::string_view textAnchor,
                std::optional<int> sourceIndex);

private:
    // What the last reading left over; kept only when there is some, as
    // almost no text has any and every syllable is a text element.
    struct Leftovers {
        std::vector<MarkupReader::Skipped> skipped;
        std::vector<std::string> openAfter;
    };
    std::unique_ptr<Leftovers> leftovers_;

    // Walks the runs up to length characters (all when absent), giving the
    // widest line and, when box is given, the ink box.
    double measure(ChantContext& ctxt, std::optional<int> length, TextBox* box);
    void wrap(ChantContext& ctxt, double maxWidth, double firstLineMaxWidth);
    // Moves the text after the white space at this position of the plain
    // text onto a new line; false when no run can be broken there.
    bool breakAt(size_t position);
};

} // namespace neumora
