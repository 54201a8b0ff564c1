#include "HeaderFilter.h"

#include "EditorText.h"
#include "core/Utf.h"
#include "gabc/GabcHeader.h"

namespace neumora {

namespace {

constexpr std::string_view AnnotationKey = "annotation:";
constexpr std::string_view InitialStyleKey = "initial-style:";

// Where the line holding pos ends: at "\n", "\r", U+2028 or U+2029, the
// characters a browser's "." does not take.
size_t lineEnd(std::string_view text, size_t pos) {
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '\n' || c == '\r') return pos;
        if (static_cast<unsigned char>(c) == 0xE2 && text.substr(pos + 1, 2) == "\x80\xA8")
            return pos;
        if (static_cast<unsigned char>(c) == 0xE2 && text.substr(pos + 1, 2) == "\x80\xA9")
            return pos;
    }
    return text.size();
}

} // namespace

HeaderFilter::KeptLines HeaderFilter::keptLines(std::string_view gabc) {
    KeptLines kept;
    bool inBody = false;
    for (const std::string_view rawLine : EditorText::splitLines(gabc)) {
        const std::string_view line = EditorText::trim(rawLine);
        if (line == "%%") {
            inBody = true;
        } else if (inBody) {
            // A line that starts with "%" is a comment.
            if (!line.empty() && line.front() != '%') kept.body.push_back(line);
        } else if (line.starts_with(AnnotationKey) || line.starts_with(InitialStyleKey)) {
            kept.header.push_back(line);
        }
    }
    return kept;
}

std::string HeaderFilter::filter(std::string_view gabc) {
    return filterWithOrigins(gabc).takeText();
}

SourceMap HeaderFilter::filterWithOrigins(std::string_view gabc) {
    // The kept lines are trimmed, so the separators are all the blanks there
    // are to trim: none before an empty header's "%%", none after an empty body.
    const KeptLines kept = keptLines(gabc);
    SourceMap map(gabc);
    const auto join = [&](const std::vector<std::string_view>& lines, std::string_view separator) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) map.insert(separator);
            map.append(lines[i]);
        }
    };
    join(kept.header, "\n");
    if (!kept.header.empty()) map.insert("\n");
    map.insert("%%");
    if (!kept.body.empty()) map.insert("\n");
    join(kept.body, " ");
    return map;
}

std::vector<std::string> HeaderFilter::annotations(std::string_view gabc) {
    std::vector<std::string> found;
    size_t pos = 0;
    while ((pos = gabc.find(AnnotationKey, pos)) != std::string_view::npos) {
        const size_t valueBegin = pos + AnnotationKey.size();
        const size_t end = lineEnd(gabc, valueBegin);
        pos = end;
        // Only the rest of the key's own line counts: an empty value must not
        // take the next line (often the "%%" separator) as the annotation.
        std::string value(gabc.substr(valueBegin, end - valueBegin));
        if (EditorText::trim(value).empty()) continue;
        if (const size_t semicolon = value.find(';'); semicolon != std::string::npos)
            value.erase(semicolon, 1);
        found.emplace_back(EditorText::trim(value));
    }
    return found;
}

std::string HeaderFilter::modeAnnotation(std::string_view gabc) {
    const std::u16string text16 = toUtf16(gabc);
    auto headerValue = [&](std::u16string_view key) {
        return toUtf8(GabcHeader::value(text16, key));
    };
    const std::string mode = headerValue(u"mode");
    if (mode.empty()) return {};
    // The mode's number as a roman numeral; anything else as written.
    static constexpr const char* numerals[] = {"i",   "ii",   "iii", "iv", "v",  "vi",
                                               "vii", "viii", "ix",  "x",  "xi", "xii"};
    std::string text = mode;
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    if (digits > 0 && digits <= 2) {
        const int number = std::stoi(text.substr(0, digits));
        // A differentia written against the number ("8G") stands apart from the
        // numeral, as the books print it ("viii G").
        const std::string rest(EditorText::trim(std::string_view(text).substr(digits)));
        if (number >= 1 && number <= 12)
            text = std::string(numerals[number - 1]) + (rest.empty() ? "" : " " + rest);
    }
    for (const std::u16string_view key : {u"mode-modifier", u"mode-differentia"}) {
        const std::string more = headerValue(key);
        if (!more.empty()) text += " " + more;
    }
    return text;
}

double HeaderFilter::initialSize(std::string_view gabc) {
    const size_t key = gabc.find(InitialStyleKey);
    if (key == std::string_view::npos) return 60;
    const size_t valueBegin = key + InitialStyleKey.size();
    const std::string_view rest = gabc.substr(valueBegin, lineEnd(gabc, valueBegin) - valueBegin);
    const std::string_view value = EditorText::trim(rest.substr(0, rest.find(';')));
    if (value == "0") return 40;
    if (value == "2") return 80;
    return 60;
}

} // namespace neumora
