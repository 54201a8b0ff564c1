#pragma once

#include <fontconfig/fontconfig.h>

#include <string>

// How Skia's fontconfig interface reads fontconfig's answers: the weight
// scales mapped both ways, and which offered faces the browser takes.
namespace neumora::fonts {

// A CSS weight on fontconfig's scale, and back.
int fontconfigWeight(int cssWeight);
int cssWeight(int fcWeight);

// Names for which any face fontconfig offers is good enough.
bool fallbackAllowed(const std::string& family);

// Whether the browser takes a face of the offered family for the requested
// one: families whose faces share their metrics stand in for each other.
bool metricCompatible(const char* requested, const char* offered);

// The other name the browser retries a missing family under, or null.
const char* alternateFamily(const std::string& family);

// A string of the pattern, or null when it has none.
const char* patternString(FcPattern* pattern, const char* object, int id = 0);

// Only scalable SFNT faces (TrueType or CFF outlines) that can be read.
bool usablePattern(FcPattern* pattern);

} // namespace neumora::fonts
