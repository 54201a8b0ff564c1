// Placeholders until the lyric texts are built.
#include "drawing/AboveLinesText.h"
#include "drawing/ChoralSign.h"
#include "drawing/DropCap.h"
#include "drawing/Lyric.h"
#include "drawing/TranslationText.h"

namespace neumora {

// The text is passed to TextElement twice, once as content and once as an extra argument. It is
// anchored at "start", and a missing type becomes SingleSyllable.
Lyric::Lyric(ChantContext& ctxt, const std::u16string& text, std::optional<LyricType> type,
             ChantNotationElement* notation, std::vector<ChantNotationElement*> notations, int sourceIndex)
    : TextElement(ctxt, text, TextType::lyric, "start", sourceIndex, text), originalText(text),
      lyricType(type.value_or(LyricType::SingleSyllable)), notation(notation), notations(std::move(notations)) {}
// The destructor is defaulted here, where DropCap.h is included, because unique_ptr<DropCap> needs
// the complete type to delete it.
Lyric::~Lyric() = default;
// Only beginning and middle syllables may take a connector, so a single or ending syllable never
// allows one.
bool Lyric::allowsConnector() const { return lyricType == LyricType::BeginningSyllable || lyricType == LyricType::MiddleSyllable; }
// A request to force a connector is dropped when none is allowed, so forceConnector stays false
// for a single syllable even after setForceConnector(true).
void Lyric::setForceConnector(bool force) { forceConnector = force && allowsConnector(); }
void Lyric::setNeedsConnector(bool, std::optional<double>) {}
void Lyric::setConnectorWidth(double) {}
double Lyric::getConnectorWidth() const { return 0; }
double Lyric::getLeft() const { return 0; }
double Lyric::getRight() const { return 0; }
void Lyric::recalculateMetrics(ChantContext& ctxt, bool resetNewLines) { TextElement::recalculateMetrics(ctxt, resetNewLines); }
DropCap* Lyric::generateDropCap(ChantContext&) { return nullptr; }
std::string Lyric::getCssClasses() const { return "lyric"; }
PropertyMap Lyric::getExtraStyleProperties(const ChantContext& ctxt) const { return TextElement::getExtraStyleProperties(ctxt); }

AboveLinesText::AboveLinesText(ChantContext& ctxt, const std::u16string& text, ChantNotationElement* notation, int sourceIndex)
    : TextElement(ctxt, text, TextType::al, "start", sourceIndex), notation(notation) {}
// A lone "/" becomes empty text anchored at "end" and sets isEndMarker. Any other text is kept as
// it is and anchored at "start".
TranslationText::TranslationText(ChantContext& ctxt, const std::u16string& text, ChantNotationElement* notation, int sourceIndex)
    : TextElement(ctxt, text == u"/" ? u"" : text, TextType::translation, text == u"/" ? "end" : "start", sourceIndex),
      notation(notation), isEndMarker(text == u"/") {}
ChoralSign::ChoralSign(ChantContext& ctxt, const std::u16string& text, Note* note, int sourceIndex)
    : TextElement(ctxt, text, TextType::choralSign, "start", sourceIndex), note(note) {}
// Layout of a choral sign consists only of recomputing its metrics.
void ChoralSign::performLayout(ChantContext& ctxt) { recalculateMetrics(ctxt); }
// Drop caps are anchored at "middle", unlike the other text kinds here, which use "start".
DropCap::DropCap(ChantContext& ctxt, const std::u16string& text, int sourceIndex)
    : TextElement(ctxt, text, TextType::dropCap, "middle", sourceIndex) {}

} // namespace neumora
