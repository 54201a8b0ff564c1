#include "ContextSetup.h"

#include "UserSettings.h"
#include "drawing/ChantContext.h"

namespace neumora {

void ContextSetup::apply(ChantContext& ctxt, const UserSettings& settings, bool darkMode,
                         double initialSize) {
    // Plain assignments: no setter derives anything from these values.
    ctxt.staffInterval = staffInterval;
    ctxt.glyphScaling = glyphScaling;
    ctxt.intraNeumeSpacing = 10 * settings.spacing;
    ctxt.staffLineWeight = 1;
    ctxt.dividerLineWeight = 1;
    ctxt.neumeLineWeight = 1;
    ctxt.neumeLineColor = neumeColor(darkMode);
    ctxt.staffLineColor = settings.staffColor;
    ctxt.dividerLineColor = settings.staffColor;
    // Through the setter, so that rubrics inside the lyrics (<c>, the versicle
    // and response signs) take the user's colour too.
    ctxt.setRubricColor(settings.rubricColor);

    // Every text is measured in the family the page shows it in, at the size
    // it is shown at: otherwise lyrics collide or gape on the page.
    for (const TextTypeInfo& info : TextTypeInfo::all()) {
        TextStyle& style = ctxt.textStyle(info.type);
        style.font = settings.textFont;
        style.color = ctxt.neumeLineColor;
    }
    ctxt.textStyle(TextType::lyric).size = settings.lyricSize;
    TextStyle& initial = ctxt.textStyle(TextType::dropCap);
    initial.size = initialSize * settings.dropCapScale;
    initial.color = initialColor(settings, darkMode);
    // The hyphen was measured when the context was made, in the default font.
    ctxt.updateHyphenWidth();
}

std::string ContextSetup::initialColor(const UserSettings& settings, bool darkMode) {
    if (settings.dropCapColor == "#000000" || settings.dropCapColor == "#ffffff")
        return neumeColor(darkMode);
    return settings.dropCapColor;
}

double ContextSetup::renderWidth(double containerWidth, const UserSettings& settings) {
    return (containerWidth > 0 ? containerWidth : fallbackContainerWidth) / settings.scale;
}

} // namespace neumora
