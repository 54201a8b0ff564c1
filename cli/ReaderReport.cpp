/*
 * Turns parsed chant mappings, and the parser's problems if given, into one JSON document. toJson
 * walks each mapping's notation elements in order. writeElement writes the fields every element
 * has, then adds sign fields or a notes array depending on the element's dynamic type, then its
 * lyrics and attached texts. Each note carries its pitch, shape flags and marks, and onThisNote
 * tells whether a mark listed on a note belongs to that note. Enums are written by name through
 * arrays indexed by the enum's value, so each array's order must match its enum's declaration.
 */
#include "ReaderReport.h"

#include "JsonWriter.h"
#include "core/Step.h"
#include "gabc/GabcProblems.h"
#include "model/AboveLinesText.h"
#include "model/Accidental.h"
#include "model/ChoralSign.h"
#include "model/Clef.h"
#include "model/Custos.h"
#include "model/Dividers.h"
#include "model/Lyric.h"
#include "model/Markings.h"
#include "model/Neume.h"
#include "model/TranslationText.h"

namespace neumora {

namespace {

// The value is used directly as an index, so it must be one of the six declared shapes, in this
// order.
const char* shapeName(NoteShape shape) {
    static const char* names[] = {"Default",  "Virga",   "Inclinatum",
                                  "Quilisma", "Stropha", "Oriscus"};
    return names[static_cast<int>(shape)];
}

// The lookups below work like shapeName: the array order follows the enum, and the value must fall
// inside it.
const char* hintName(MarkingPositionHint hint) {
    static const char* names[] = {"Default", "Above", "Below"};
    return names[static_cast<int>(hint)];
}

const char* lyricTypeName(LyricType type) {
    static const char* names[] = {"SingleSyllable", "BeginningSyllable", "MiddleSyllable",
                                  "EndingSyllable", "Directive"};
    return names[static_cast<int>(type)];
}

const char* alignmentName(HorizontalEpisemaAlignment alignment) {
    static const char* names[] = {"Default", "Left", "Center", "Right"};
    return names[static_cast<int>(alignment)];
}

const char* braceShapeName(BraceShape shape) {
    static const char* names[] = {"RoundBrace", "CurlyBrace", "AccentedCurlyBrace"};
    return names[static_cast<int>(shape)];
}

// Any type other than Flat or Sharp is written as Natural.
const char* accidentalTypeName(AccidentalType type) {
    return type == AccidentalType::Flat    ? "Flat"
           : type == AccidentalType::Sharp ? "Sharp"
                                           : "Natural";
}

// Flag sets are written as the list of their single flags.
template <class Flags, size_t N>
void writeFlags(JsonWriter& json, Flags value, const std::pair<Flags, const char*> (&flags)[N]) {
    // Each table entry for which hasFlag reports true is written, in the table's order; with Large
    // and Ascending set, the array is ["Large","Ascending"], and with no flag set it is empty.
    json.beginArray();
    for (auto& [flag, name] : flags)
        if (hasFlag(value, flag)) json.value(name);
    json.endArray();
}

// The order of entries sets the order of names in the output arrays.
const std::pair<LiquescentType, const char*> liquescentFlags[] = {
    {LiquescentType::Large, "Large"},
    {LiquescentType::Small, "Small"},
    {LiquescentType::Ascending, "Ascending"},
    {LiquescentType::Descending, "Descending"},
    {LiquescentType::InitioDebilis, "InitioDebilis"}};

const std::pair<NoteShapeModifiers, const char*> modifierFlags[] = {
    {NoteShapeModifiers::Ascending, "Ascending"}, {NoteShapeModifiers::Descending, "Descending"},
    {NoteShapeModifiers::Cavum, "Cavum"},         {NoteShapeModifiers::Stemmed, "Stemmed"},
    {NoteShapeModifiers::Linea, "Linea"},         {NoteShapeModifiers::Reverse, "Reverse"}};

// Default and ForAccidental write a marker string, Multiple wraps its number in a string, and
// Fixed writes the bare number, so a reader can tell a fixed width by its JSON type.
void writeTrailingSpace(JsonWriter& json, const TrailingSpace& space) {
    switch (space.form) {
    case TrailingSpace::Form::Default:
        json.value("DefaultTrailingSpace");
        break;
    case TrailingSpace::Form::ForAccidental:
        json.value("TrailingSpaceForAccidental");
        break;
    case TrailingSpace::Form::Multiple:
        // A separate JsonWriter formats the number as the report formats numbers elsewhere, and
        // its text is placed inside the string.
        json.value("TrailingSpaceMultiple(" + JsonWriter().value(space.value).str() + ")");
        break;
    case TrailingSpace::Form::Fixed:
        json.value(space.value);
        break;
    }
}

// A missing brace writes nothing, not even its key, unlike ictus and accent, which write null.
void writeBrace(JsonWriter& json, const char* key, const BracePoint* brace) {
    if (!brace) return;
    json.key(key).beginObject();
    json.key("isAbove").value(brace->isAbove);
    json.key("shape").value(braceShapeName(brace->shape));
    json.key("attachment").value(brace->attachment == BraceAttachment::Left ? "Left" : "Right");
    json.key("automatic").value(brace->automatic);
    json.endObject();
}

void writeNote(JsonWriter& json, const Note& note) {
    json.beginObject();
    json.key("sourceIndex").value(note.sourceIndex);
    json.key("sourceGabc").value(std::u16string_view(note.sourceGabc));
    json.key("staffPosition").value(note.staffPosition);
    json.key("pitch");
    if (note.pitch) {
        // Step::name can return null, and then the raw step value is written in its place.
        const char* step = Step::name(note.pitch->step);
        json.beginObject().key("step");
        if (step)
            json.value(step);
        else
            json.value(note.pitch->step);
        json.key("octave").value(note.pitch->octave).endObject();
    } else {
        json.null();
    }
    json.key("shape").value(shapeName(note.shape));
    json.key("shapeModifiers");
    writeFlags(json, note.shapeModifiers, modifierFlags);
    json.key("liquescent");
    writeFlags(json, note.liquescent, liquescentFlags);
    // Marks are held as pointers to objects that record their own note, so onThisNote compares
    // that note with this note's address.
    json.key("episemata").beginArray();
    for (auto& episema : note.marks().episemata) {
        json.beginObject();
        json.key("positionHint").value(hintName(episema->positionHint));
        json.key("alignment").value(alignmentName(episema->alignment));
        json.key("terminating").value(episema->terminating);
        json.key("onThisNote").value(episema->note == &note);
        json.endObject();
    }
    json.endArray();
    json.key("morae").beginArray();
    for (auto& mora : note.marks().morae) {
        json.beginObject();
        json.key("positionHint").value(hintName(mora->positionHint));
        json.key("onThisNote").value(mora->note == &note);
        json.endObject();
    }
    json.endArray();
    json.key("ictus");
    if (note.marks().ictus)
        json.beginObject()
            .key("positionHint")
            .value(hintName(note.marks().ictus->positionHint))
            .endObject();
    else
        json.null();
    json.key("accent");
    if (note.marks().accent)
        json.beginObject()
            .key("glyph")
            .value(glyphCodeName(note.marks().accent->glyphCode))
            .endObject();
    else
        json.null();
    writeBrace(json, "braceStart", note.marks().braceStart.get());
    writeBrace(json, "braceEnd", note.marks().braceEnd.get());
    // choralSign and alText are written only when present, so readers must allow for their keys to
    // be absent.
    if (note.marks().choralSign)
        json.key("choralSign").value(std::u16string_view(note.marks().choralSign->text));
    if (note.marks().alText)
        json.key("alText").value(std::u16string_view(note.marks().alText->text));
    json.endObject();
}

void writeLyric(JsonWriter& json, const Lyric* lyric) {
    if (!lyric) {
        json.null();
        return;
    }
    json.beginObject();
    json.key("text").value(std::u16string_view(lyric->text));
    json.key("lyricType").value(lyricTypeName(lyric->lyricType));
    // The syllable as written: a lone "*" or a special sign shows no plain text.
    json.key("sourceGabc").value(std::u16string_view(lyric->sourceGabc()));
    json.key("sourceIndex");
    // sourceIndex is optional, and an absent index is written as null.
    if (lyric->sourceIndex)
        json.value(*lyric->sourceIndex);
    else
        json.null();
    json.key("centerStartIndex").value(lyric->centerStartIndex);
    json.key("centerLength").value(lyric->centerLength);
    json.key("forceConnector").value(lyric->forceConnector);
    json.key("elidesToNext").value(lyric->elidesToNext);
    // Markup the text layer did not read: left out of the drawing, named here.
    if (!lyric->skippedMarkup().empty()) {
        json.key("unread").beginArray();
        for (const MarkupReader::Skipped& skipped : lyric->skippedMarkup()) {
            json.beginObject();
            // Skipped indices count from the lyric's own start, so the lyric's source index is
            // added to them; a lyric without one counts from 0.
            json.key("sourceIndex").value(lyric->sourceIndex.value_or(0) + skipped.index);
            json.key("markup").value(std::u16string_view(skipped.markup));
            json.endObject();
        }
        json.endArray();
    }
    json.endObject();
}

// Clefs, custodes, accidentals and the placed dividers say where they stand.
void writeSignFields(JsonWriter& json, const ChantNotationElement& element) {
    // The casts are tried in this order, and an element that matches none of them adds no fields
    // here.
    if (auto* clef = dynamic_cast<const Clef*>(&element)) {
        json.key("staffPosition").value(clef->staffPosition);
        json.key("octave").value(clef->octave);
        json.key("defaultAccidental");
        if (clef->defaultAccidental)
            json.beginObject()
                .key("staffPosition")
                .value(clef->defaultAccidental->staffPosition)
                .key("accidentalType")
                .value(accidentalTypeName(clef->defaultAccidental->accidentalType))
                .endObject();
        else
            json.null();
    } else if (auto* custos = dynamic_cast<const Custos*>(&element)) {
        json.key("staffPosition").value(custos->staffPosition);
        json.key("automatic").value(custos->automatic);
    } else if (auto* accidental = dynamic_cast<const Accidental*>(&element)) {
        json.key("staffPosition").value(accidental->staffPosition);
        json.key("accidentalType").value(accidentalTypeName(accidental->accidentalType));
    } else if (auto* bar = dynamic_cast<const DominicanBar*>(&element)) {
        json.key("staffPosition").value(bar->staffPosition);
    } else if (auto* virgula = dynamic_cast<const Virgula*>(&element)) {
        json.key("staffPosition").value(virgula->staffPosition);
    }
}

void writeElement(JsonWriter& json, const ChantNotationElement& element) {
    json.beginObject();
    // kind comes from className(), which tells which of the optional fields below can appear.
    json.key("kind").value(element.className());
    json.key("sourceIndex").value(element.sourceIndex);
    json.key("sourceGabc").value(std::u16string_view(element.sourceGabc));
    json.key("trailingSpace");
    writeTrailingSpace(json, element.trailingSpace);
    json.key("keepWithNext").value(element.keepWithNext);
    json.key("allowLineBreakBeforeNext").value(element.allowLineBreakBeforeNext);
    json.key("hasNoWidth").value(element.hasNoWidth);
    json.key("firstOfSyllable").value(element.firstOfSyllable);
    writeSignFields(json, element);
    // Only neumes get a notes array, with one object per note in the neume's order.
    if (auto* neume = dynamic_cast<const Neume*>(&element)) {
        json.key("notes").beginArray();
        for (auto& note : neume->notes)
            writeNote(json, *note);
        json.endArray();
    }
    // lyrics is always written, even when empty, and writeLyric turns a null entry into null.
    json.key("lyrics").beginArray();
    for (auto& lyric : element.lyrics)
        writeLyric(json, lyric.get());
    json.endArray();
    // alText and translationText are written only when non-empty, so their keys may be absent.
    if (!element.texts().alText.empty()) {
        json.key("alText").beginArray();
        for (auto& text : element.texts().alText)
            json.value(std::u16string_view(text->text));
        json.endArray();
    }
    if (!element.texts().translationText.empty()) {
        json.key("translationText").beginArray();
        for (auto& text : element.texts().translationText) {
            json.beginObject();
            json.key("text").value(std::u16string_view(text->text));
            json.key("isEndMarker").value(text->isEndMarker);
            json.endObject();
        }
        json.endArray();
    }
    json.endObject();
}

} // namespace

// The mappings array is always written; when problems is null, the problems key is left out
// entirely.
std::string ReaderReport::toJson(const std::vector<std::unique_ptr<ChantMapping>>& mappings,
                                 const GabcProblems* problems) {
    JsonWriter json;
    json.beginObject().key("mappings").beginArray();
    for (auto& mapping : mappings) {
        json.beginObject();
        json.key("source").value(std::u16string_view(mapping->source));
        json.key("sourceIndex").value(mapping->sourceIndex);
        json.key("notations").beginArray();
        for (auto& element : mapping->notations)
            writeElement(json, *element);
        json.endArray();
        json.endObject();
    }
    json.endArray();
    if (problems) {
        json.key("problems").beginArray();
        // Each problem is written as its position, length and message, in the order list() gives.
        for (const GabcProblem& problem : problems->list())
            json.beginObject()
                .key("position")
                .value(problem.position)
                .key("length")
                .value(problem.length)
                .key("message")
                .value(problem.message)
                .endObject();
        json.endArray();
    }
    json.endObject();
    // The trailing newline ends the document as a whole line when it is written to a file or
    // terminal.
    return json.str() + "\n";
}

} // namespace neumora
