#pragma once

#include "model/LyricArray.h"

#include <string_view>

namespace neumora {

class ChantContext;
class ChantLayoutElement;
class ChantNotationElement;
class Lyric;

// Small questions the line asks of notations and lyrics while it fills
// itself: kinds that have no flag of their own, edges that stay numbers
// when a box is empty, and the connector at its default width.
namespace filling {

bool isTextOnly(const ChantNotationElement* notation);
bool isCustos(const ChantNotationElement* notation);
bool isLineBreak(const ChantNotationElement* notation);
bool isDoubleBar(const ChantNotationElement* notation);

bool hasText(const Lyric* lyric);
// The first lyric present, whatever its verse; null when there is none.
Lyric* firstLyric(const ChantNotationElement& notation);
bool hasTextLyrics(const ChantNotationElement& notation);
// How many of the list's lyrics have text.
int countTextLyrics(const LyricArray::List& lyrics);
// Whether a syllable of this type opens a word.
bool startsWord(const Lyric* lyric);

// An empty box counts as a point: width 0, right edge at its x.
double widthOf(const ChantLayoutElement& element);
double rightOf(const ChantLayoutElement& element);
// Edges of lyric lists are not numbers for an empty list.
double finiteOr(double value, double fallback);

// The room kept at the end of a line for a custos that may come.
double custosAllowance(const ChantContext& ctxt);

// Gives the lyric its connector at the default width; a width set before is
// forgotten, in the box and in the drawn run alike.
void useDefaultConnector(Lyric& lyric);

// "ij.", "i.i.j", "iij": letters i (each with an optional full stop), then
// j, at the start of the text.
bool startsWithRepeatSign(std::u16string_view text);
// "*", "†", or i...ij with an optional full stop and nothing else: marks
// that may stand at the start of a line.
bool isStandaloneMark(std::u16string_view text);

} // namespace filling
} // namespace neumora
