// neumora-render: the command-line face of the chant engine.
#include "BatchRun.h"
#include "FileIo.h"
#include "GlyphSheet.h"
#include "ReaderReport.h"
#include "RenderOptions.h"
#include "core/Utf.h"
#include "drawing/ChantContext.h"
#include "drawing/FixedTextMeasurer.h"
#include "gabc/Gabc.h"
#include "gabc/GabcChecker.h"
#include "gabc/GabcProblems.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Sent to standard output for --help (exit 0) and to standard error when there are no arguments
// (exit 2).
const char* usage =
    "uso: neumora-render [OPZIONI] FILE.gabc...\n"
    "     neumora-render --inspect FILE.gabc\n"
    "     neumora-render --glyph-sheet USCITA.svg\n"
    "\n"
    "Disegna canti GABC come li disegna l'anteprima dell'editor, in SVG, PDF o PNG.\n"
    "Un solo FILE va sullo standard output ('-' legge lo standard input); più file\n"
    "vanno accanto ai propri, o in una cartella con -d.\n"
    "\n"
    "  -o USCITA             dove va il disegno di un solo FILE ('-': standard output)\n"
    "  -d CARTELLA           scrive ogni FILE in CARTELLA/NOME.svg|pdf|png\n"
    "  --format svg|pdf|png  il formato (se manca: l'estensione di -o, altrimenti svg)\n"
    "  --page crop|a4        PDF: una pagina grande quanto il canto (predefinito), o\n"
    "                        pagine A4 con margini di 15 mm, i righi mai tagliati\n"
    "  --dpi N               PNG: la risoluzione (predefinito 300)\n"
    "  --scale S             la dimensione del rigo dell'anteprima (predefinito 1.4): il\n"
    "                        canto è largo 800 / S e disegnato S volte più grande\n"
    "  --width W             largo W unità (invece di 800 / S)\n"
    "  --spacing X           la spaziatura delle note: 10 x X (predefinito 0.8)\n"
    "  --lyric-size N        il testo in N pixel (predefinito 17)\n"
    "  --font NOME           il carattere del testo (predefinito Garamond). I caratteri\n"
    "                        della pagina sono nel programma; un altro è cercato fra\n"
    "                        quelli installati\n"
    "  --title T, --subtitle T, --supertitle T\n"
    "                        le righe del titolo sopra il canto\n"
    "  --titles              il titolo dal nome nell'intestazione (name:)\n"
    "  --measure fixed|fonts misura il testo con i caratteri (predefinito) o con\n"
    "                        larghezze fisse (metà della dimensione per carattere)\n"
    "  --inspect FILE.gabc   stampa in JSON quello che il lettore ha capito del canto\n"
    "  --glyph-sheet USCITA  scrive un campionario dei glifi della notazione in SVG\n"
    "  --version             la versione\n"
    "  --help                questo aiuto\n"
    "\n"
    "Stato di uscita: 0 tutto disegnato, 1 qualche file non riuscito, 2 argomenti errati.\n";

// Exit status 2 is for wrong arguments, as the usage text states.
int wrongArguments(const std::string& message) {
    std::cerr << "neumora-render: " << message << "\n"
              << "Prova 'neumora-render --help' per le opzioni.\n";
    return 2;
}

// Exit status 1: something could not be read or written.
int fail(const std::string& message) {
    std::cerr << "neumora-render: " << message << "\n";
    return 1;
}

int inspect(const std::string& path) {
    std::string text;
    // The file name is passed straight to FileIo::read, and errno is read right after the failure
    // so that strerror describes it.
    if (!neumora::FileIo::read(path, text))
        return fail(path + ": non si legge: " + std::strerror(errno));
    // The reader measures nothing that the report shows, so the fixed
    // measurer keeps inspection independent of the fonts.
    neumora::ChantContext ctxt(std::make_shared<neumora::FixedTextMeasurer>());
    // What could not be read, as the editor's problem list shows it: the
    // checker's findings on the whole text, then what the reader skipped.
    const std::u16string source = neumora::toUtf16(text);
    // The checker and the reader add to the same list, checker findings first.
    neumora::GabcProblems problems;
    neumora::GabcChecker::check(source, problems);
    auto mappings = neumora::Gabc::createMappingsFromSource(ctxt, source, &problems);
    // The JSON goes to standard output through the "-" path.
    if (!neumora::FileIo::write("-", neumora::ReaderReport::toJson(mappings, &problems)))
        return fail("il rapporto non si scrive");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Decouples the C++ streams from C stdio.
    std::ios::sync_with_stdio(false);
    // The program name is dropped, as RenderOptions::parse expects.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << usage;
        return 2;
    }
    // Only the first argument is checked for these modes; a later "--help" goes to parse and is an
    // unknown option there.
    if (args[0] == "--help" || args[0] == "-h") {
        std::cout << usage;
        return 0;
    }
    if (args[0] == "--version") {
        std::cout << "neumora-render " NEUMORA_RENDER_VERSION "\n";
        return 0;
    }
    if (args[0] == "--inspect") {
        // Exactly one operand is accepted.
        if (args.size() != 2)
            return wrongArguments("--inspect vuole un file GABC ('-' per lo standard input)");
        return inspect(args[1]);
    }
    if (args[0] == "--glyph-sheet") {
        if (args.size() != 2) return wrongArguments("--glyph-sheet vuole un file di uscita");
        // The glyph sheet needs no GABC input.
        if (!neumora::FileIo::write(args[1], neumora::GlyphSheet::createSvg()))
            return fail(args[1] + ": non si scrive: " + std::strerror(errno));
        return 0;
    }
    std::string error;
    auto options = neumora::RenderOptions::parse(args, error);
    if (!options) return wrongArguments(error);
    // BatchRun's result is the exit status: 0 or 1 as the usage text describes.
    return neumora::BatchRun(*options).run();
}
