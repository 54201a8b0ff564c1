// Placeholders until the markings and signs are built.
#include "notation/Accent.h"
#include "notation/BracePoint.h"
#include "notation/Custos.h"
#include "notation/DominicanBar.h"
#include "notation/DoubleBar.h"
#include "notation/FullBar.h"
#include "notation/HalfBar.h"
#include "notation/HorizontalEpisema.h"
#include "notation/Ictus.h"
#include "notation/Mora.h"
#include "notation/QuarterBar.h"
#include "notation/Virgula.h"

namespace neumora {

void HorizontalEpisema::performLayout(ChantContext&) {}
// Writes a bare rect node with no attributes.
SvgNodePtr HorizontalEpisema::createSvgNode(ChantContext&) { return createNode("rect"); }
// An ictus uses the vertical-episema-above glyph and keeps the note it marks.
Ictus::Ictus(ChantContext& ctxt, Note* note) : GlyphVisualizer(ctxt, GlyphCode::VerticalEpisemaAbove), note(note) {}
void Ictus::performLayout(ChantContext&) {}
Mora::Mora(ChantContext& ctxt, Note* note) : GlyphVisualizer(ctxt, GlyphCode::Mora), note(note) {}
void Mora::performLayout(ChantContext&) {}
Accent::Accent(ChantContext& ctxt, Note* note, GlyphCode code) : GlyphVisualizer(ctxt, code), note(note) {}
void Accent::performLayout(ChantContext&) {}
// Every note attaches at x 0.
double BracePoint::getAttachmentX(const Note*) const { return 0; }
// Each staff position yields the short custos glyph; the argument is not read.
GlyphCode Custos::getGlyphCode(int) { return GlyphCode::CustosShort; }
void Custos::resetDependencies() {}
void Custos::performLayout(ChantContext& ctxt) { ChantNotationElement::performLayout(ctxt); finishLayout(ctxt); }
// Leaves the divider unchanged for any arguments.
void Divider::layoutBars(ChantContext&, double, double, int) {}
// Each bar runs only the base layout and its finish, adding no visualizer of its own.
void QuarterBar::performLayout(ChantContext& ctxt) { ChantNotationElement::performLayout(ctxt); finishLayout(ctxt); }
void HalfBar::performLayout(ChantContext& ctxt) { ChantNotationElement::performLayout(ctxt); finishLayout(ctxt); }
void FullBar::performLayout(ChantContext& ctxt) { ChantNotationElement::performLayout(ctxt); finishLayout(ctxt); }
void DoubleBar::performLayout(ChantContext& ctxt) { ChantNotationElement::performLayout(ctxt); finishLayout(ctxt); }
// An odd number n gives position n - 1 and an even one n - 3, so 1 gives 0, 2 gives -1, 3 gives 2,
// 4 gives 1, 5 gives 4 and 6 gives 3.
DominicanBar::DominicanBar(int number) { int q = number - 1; staffPosition = q - 2 * (q % 2); }
void DominicanBar::performLayout(ChantContext& ctxt) { ChantNotationElement::performLayout(ctxt); finishLayout(ctxt); }
void Virgula::performLayout(ChantContext& ctxt) { ChantNotationElement::performLayout(ctxt); finishLayout(ctxt); }

} // namespace neumora
