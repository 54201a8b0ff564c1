#pragma once

#include "drawing/TextMeasurer.h"

#include <memory>
#include <string>

namespace neumora::bench {

std::u16string sampleHymn();
// The longest chant of the shared corpus (empty when the corpus is missing).
std::u16string longestCorpusChant();
// The sample hymn with its body repeated this many times.
std::u16string sampleHymnWithBodyRepeated(int copies);
// 0 = the fixed measurer, 1 = the installed fonts.
std::shared_ptr<TextMeasurer> measurer(int kind);

} // namespace neumora::bench
