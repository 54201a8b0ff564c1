#include "ContextSetup.h"

#include "UserSettings.h"
#include "drawing/ChantContext.h"

namespace neumora {

void ContextSetup::apply(ChantContext& ctxt, const UserSettings& settings, bool darkMode) {
    // Plain assignments, as the preview makes them: no setter derives
    // anything from these values.
    ctxt.staffInterval = staffInterval;
    ctxt.glyphScaling = glyphScaling;
    ctxt.textStyle(TextType::lyric).size = settings.lyricSize;
    ctxt.intraNeumeSpacing = 10 * settings.spacing;
    ctxt.staffLineWeight = 1;
    ctxt.dividerLineWeight = 1;
    ctxt.neumeLineWeight = 1;
    ctxt.neumeLineColor = neumeColor(darkMode);
    ctxt.staffLineColor = settings.staffColor;
    ctxt.dividerLineColor = settings.staffColor;
    ctxt.rubricColor = settings.rubricColor;
}

double ContextSetup::renderWidth(double containerWidth, const UserSettings& settings) {
    return (containerWidth > 0 ? containerWidth : fallbackContainerWidth) / settings.scale;
}

} // namespace neumora
