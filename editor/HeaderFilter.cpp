#include "HeaderFilter.h"

#include "EditorText.h"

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

std::string join(const std::vector<std::string_view>& parts, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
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
            if (!line.empty()) kept.body.push_back(line);
        } else if (line.starts_with(AnnotationKey) || line.starts_with(InitialStyleKey)) {
            kept.header.push_back(line);
        }
    }
    return kept;
}

std::string HeaderFilter::filter(std::string_view gabc) {
    const KeptLines kept = keptLines(gabc);
    const std::string text = join(kept.header, "\n") + "\n%%\n" + join(kept.body, " ");
    return std::string(EditorText::trim(text));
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
