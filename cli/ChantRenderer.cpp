#include "ChantRenderer.h"

#include "HeaderFilter.h"
#include "NativeTextMeasurer.h"
#include "OutputFile.h"
#include "PreviewRender.h"
#include "TitleBlock.h"
#include "devices/DrawingOutput.h"
#include "drawing/FixedTextMeasurer.h"
#include "drawing/FontShorthand.h"
#include "drawing/SvgWriter.h"
#include "fonts/BundledFaces.h"

namespace neumora {

namespace {

// Whether any family the settings name is not among the compiled-in faces:
// only then are the system's fonts looked at.
bool needsSystemFonts(const UserSettings& settings) {
    for (const std::string* list : {&settings.textFont, &settings.font})
        for (const FontFamilyName& family : FontShorthand::parseFamilyList(*list))
            if (!family.generic && !fonts::BundledFaces::has(family.name)) return true;
    return false;
}

} // namespace

ChantRenderer::ChantRenderer(const RenderOptions& options) : options_(options) {
    if (options.fixedMeasure)
        measurer_ = std::make_shared<FixedTextMeasurer>();
    else
        measurer_ = native_ = std::make_shared<NativeTextMeasurer>(
            needsSystemFonts(options.settings) ? NativeTextMeasurer::FontSources::bundledAndSystem
                                               : NativeTextMeasurer::FontSources::bundledOnly);
}

ChantRenderer::~ChantRenderer() = default;

NativeTextMeasurer& ChantRenderer::nativeMeasurer() {
    // The fixed measurer lays out; the text is still drawn in real faces.
    if (!native_)
        native_ =
            std::make_shared<NativeTextMeasurer>(NativeTextMeasurer::FontSources::bundledOnly);
    return *native_;
}

void ChantRenderer::render(const std::string& gabc, OutputFile& output) {
    const UserSettings& settings = options_.settings;
    // The preview's container width that gives this layout width.
    const double containerWidth = options_.renderWidth() * settings.scale;
    TitleBlock::Texts titles{options_.supertitle, options_.title, options_.subtitle};
    if (options_.titleFromHeader && titles.title.empty())
        titles.title = TitleBlock::headerName(gabc);
    // Only the titles and the devices need the tree; a plain SVG is written
    // as it is drawn.
    const bool keepTree = !titles.empty() || options_.outputFormat() != OutputFormat::svg;
    // A plain SVG goes to its file as it is written.
    PreviewRender::Sink sink, headSink;
    if (!keepTree) {
        sink = [&](std::string_view part) { output.append(part); };
        headSink = [&](std::string_view part) { output.prepend(part); };
    }
    PreviewRender::Result result = PreviewRender::render(gabc, settings, containerWidth, false,
                                                         measurer_, keepTree, sink, headSink);
    switch (result.status) {
    case PreviewRender::Status::drawn:
        break;
    case PreviewRender::Status::empty:
        throw RenderFailure("non c'è notazione GABC da disegnare");
    default:
        throw RenderFailure(result.message);
    }

    if (!titles.empty()) {
        result.root = TitleBlock::add(std::move(result.root), titles, settings);
        result.svg = SvgWriter::serialize(*result.root);
    }

    DrawingOutput::Page page;
    page.a4 = options_.a4;
    page.scale = settings.scale;
    page.dotsPerInch = options_.dotsPerInch;
    try {
        switch (options_.outputFormat()) {
        case OutputFormat::svg:
            output.append(result.svg);
            return;
        case OutputFormat::pdf:
            output.append(DrawingOutput::pdf(*result.root, nativeMeasurer(), page));
            return;
        case OutputFormat::png:
            output.append(DrawingOutput::png(*result.root, nativeMeasurer(), page));
            return;
        }
    } catch (const std::exception& e) {
        throw RenderFailure(e.what());
    }
}

} // namespace neumora
