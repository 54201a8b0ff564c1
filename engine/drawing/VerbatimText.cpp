/*
 * Turns TeX-like verbatim content into styled pieces. A Reader walks the content once, from left
 * to right, and keeps a stack of style bitmasks, one per brace group. Control words are looked up
 * in tables: symbols print text, style commands push or change the top style, and size, spacing
 * and length commands are dropped with their arguments. Each printed text becomes a Piece with its
 * start position, its properties taken from the context's font-style dictionary and its sign
 * properties. Plain neighbouring text with equal properties is joined into one piece.
 */
#include "drawing/VerbatimText.h"

#include "core/Ascii.h"
#include "drawing/ChantContext.h"

#include <utility>

namespace neumora {

namespace {

// Chooses which of the context's sign property sets a piece takes; None marks plain text, which
// may join its neighbours.
enum class Sign { None, Asterisk, Dagger, Letter };

struct Symbol {
    std::u16string_view name;
    std::u16string_view text;
    Sign sign = Sign::None;
};

// The commands that print a character. The chant macros come in the
// spellings transcriptions use; the rest are plain TeX text commands.
constexpr Symbol symbols[] = {
    {u"greheightstar", u"*", Sign::Asterisk},
    {u"GreHeightStar", u"*", Sign::Asterisk},
    {u"grestar", u"*", Sign::Asterisk},
    {u"GreStar", u"*", Sign::Asterisk},
    {u"textasteriskcentered", u"*", Sign::Asterisk},
    {u"dag", u"\u2020", Sign::Dagger},
    {u"textdagger", u"\u2020", Sign::Dagger},
    {u"GreDagger", u"\u2020", Sign::Dagger},
    {u"grecross", u"\u2020", Sign::Dagger},
    {u"GreCross", u"\u2020", Sign::Dagger},
    {u"ddag", u"\u2021", Sign::Dagger},
    {u"textdaggerdbl", u"\u2021", Sign::Dagger},
    {u"Vbar", u"\u2123", Sign::Letter},
    {u"VBar", u"\u2123", Sign::Letter},
    {u"GreVBar", u"\u2123", Sign::Letter},
    {u"Rbar", u"\u211F", Sign::Letter},
    {u"RBar", u"\u211F", Sign::Letter},
    {u"GreRBar", u"\u211F", Sign::Letter},
    {u"Abar", u"\u023A", Sign::Letter},
    {u"ABar", u"\u023A", Sign::Letter},
    {u"GreABar", u"\u023A", Sign::Letter},
    {u"ae", u"\u00E6"},
    {u"AE", u"\u00C6"},
    {u"oe", u"\u0153"},
    {u"OE", u"\u0152"},
    {u"ss", u"\u00DF"},
    {u"P", u"\u00B6"},
    {u"S", u"\u00A7"},
    {u"ldots", u"\u2026"},
    {u"dots", u"\u2026"},
    {u"textellipsis", u"\u2026"},
    {u"textendash", u"\u2013"},
    {u"textemdash", u"\u2014"},
    {u"guillemotleft", u"\u00AB"},
    {u"guillemotright", u"\u00BB"},
    {u"textquoteleft", u"\u2018"},
    {u"textquoteright", u"\u2019"},
    {u"quad", u" "},
    {u"qquad", u" "},
    {u"space", u" "},
};

// The names of the extra chant font's signs that have a character.
constexpr Symbol extraFontSigns[] = {
    {u"StarSix", u"*", Sign::Asterisk},      {u"StarHeight", u"*", Sign::Asterisk},
    {u"Dagger", u"\u2020", Sign::Dagger},    {u"Cross", u"\u2020", Sign::Dagger},
    {u"Cross.alt", u"\u2020", Sign::Dagger}, {u"VBar", u"\u2123", Sign::Letter},
    {u"RBar", u"\u211F", Sign::Letter},      {u"ABar", u"\u023A", Sign::Letter},
    {u"VBarSC", u"\u2123", Sign::Letter},    {u"RBarSC", u"\u211F", Sign::Letter},
    {u"ABarSC", u"\u023A", Sign::Letter},    {u"VBar.alt", u"\u2123", Sign::Letter},
    {u"RBar.alt", u"\u211F", Sign::Letter},
};

// These are bit flags, so they combine: italic bold is 3, and a style of 0 is upright roman.
enum Style : unsigned { Italic = 1, Bold = 2, SmallCaps = 4 };

struct StyleCommand {
    std::u16string_view name;
    unsigned style;
};

// Commands that set their braced argument in a style.
constexpr StyleCommand argumentStyles[] = {
    {u"textit", Italic}, {u"emph", Italic},      {u"textsl", Italic},
    {u"textbf", Bold},   {u"textsc", SmallCaps}, {u"textrm", 0},
    {u"textup", 0},      {u"textnormal", 0},     {u"textmd", 0},
};

// Commands that switch the style of the rest of their group.
constexpr StyleCommand switches[] = {
    {u"itshape", Italic}, {u"it", Italic},         {u"em", Italic},
    {u"slshape", Italic}, {u"sl", Italic},         {u"bfseries", Bold},
    {u"bf", Bold},        {u"scshape", SmallCaps}, {u"sc", SmallCaps},
};

// Commands that only change the size or the face family, or reset: their
// text is set in the verbatim block's own style.
constexpr std::u16string_view ignored[] = {
    u"tiny",       u"scriptsize", u"footnotesize", u"small",    u"normalsize", u"large",
    u"Large",      u"LARGE",      u"huge",         u"Huge",     u"upshape",    u"normalfont",
    u"rmfamily",   u"mdseries",   u"sffamily",     u"ttfamily", u"relax",      u"selectfont",
    u"normaltext", u"nobreak",    u"noindent",     u"par",      u"newline",    u"linebreak",
};

// Commands whose arguments are lengths or colours, never text.
constexpr std::u16string_view withoutText[] = {
    u"vspace",    u"hspace",      u"vskip", u"hskip", u"kern",
    u"setlength", u"addtolength", u"color", u"rule",  u"label",
};

// The acute accents Latin texts take, precomposed.
constexpr std::pair<char16_t, char16_t> acutes[] = {
    {u'a', u'\u00E1'}, {u'e', u'\u00E9'}, {u'i', u'\u00ED'}, {u'o', u'\u00F3'},
    {u'u', u'\u00FA'}, {u'y', u'\u00FD'}, {u'A', u'\u00C1'}, {u'E', u'\u00C9'},
    {u'I', u'\u00CD'}, {u'O', u'\u00D3'}, {u'U', u'\u00DA'}, {u'Y', u'\u00DD'},
};

// Reads the content left to right, one brace group's style on a stack.
class Reader {
public:
    // The content is held as a view, so it must outlive the reader.
    Reader(const ChantContext& ctxt, std::u16string_view content) : ctxt_(ctxt), s_(content) {}

    std::vector<VerbatimText::Piece> read() {
        // The base level 0 is never popped, because the closing-brace branch keeps at least one
        // entry; an unmatched "}" is therefore skipped and styles_.back() stays valid.
        styles_.push_back(0);
        while (p_ < s_.size()) {
            const char16_t c = s_[p_];
            if (c == u'\\') {
                command();
            } else if (c == u'{') {
                // "{greextra}{Name}" is consumed whole; any other brace opens a group that
                // inherits the current style.
                if (!extraFontSign()) {
                    styles_.push_back(styles_.back());
                    ++p_;
                }
            } else if (c == u'}') {
                if (styles_.size() > 1) styles_.pop_back();
                ++p_;
            } else if (c == u'~') {
                emit(u" ", p_);
                ++p_;
            } else if (c == u'$') {
                // Dollar signs are dropped, while the text between them is read as ordinary
                // characters.
                ++p_;
            } else if (c == u'-' && at(p_ + 1) == u'-') {
                // "--" gives an en dash and "---" an em dash, each at the first hyphen's position;
                // for example, "a---b" gives a, then an em dash at position 1, then b.
                const bool em = at(p_ + 2) == u'-';
                emit(em ? u"\u2014" : u"\u2013", p_);
                p_ += em ? 3 : 2;
            } else {
                emit(std::u16string_view(&s_[p_], 1), p_);
                ++p_;
            }
        }
        // The pieces are moved out, so each Reader yields its result once.
        return std::move(pieces_);
    }

private:
    // Lookahead past the end returns NUL, so tests such as at(p_ + 2) never index out of range.
    char16_t at(size_t i) const { return i < s_.size() ? s_[i] : u'\0'; }

    void command() {
        const size_t start = p_;
        ++p_;
        // A trailing lone backslash ends the reading and prints nothing.
        if (p_ >= s_.size()) return;
        const char16_t c = s_[p_];
        if (!ascii::isLetter(c)) {
            ++p_;
            controlSymbol(c, start);
            return;
        }
        const size_t nameStart = p_;
        while (p_ < s_.size() && ascii::isLetter(s_[p_]))
            ++p_;
        const std::u16string_view name = s_.substr(nameStart, p_ - nameStart);
        // A control word takes the blanks after it.
        while (p_ < s_.size() && s_[p_] == u' ')
            ++p_;
        // The blanks after the name have already been consumed, so "\ae b" gives "æb" with no
        // space.
        controlWord(name, start);
    }

    void controlSymbol(char16_t c, size_t start) {
        switch (c) {
        case u'&':
        case u'%':
        case u'#':
        case u'_':
        case u'{':
        case u'}':
        case u'$':
            // An escaped special character prints itself at the backslash's position; for example,
            // "\%" gives "%".
            emit(std::u16string_view(&c, 1), start);
            return;
        case u' ':
        case u'\\':
            emit(u" ", start);
            return;
        case u',':
            emit(u"\u2009", start);
            return;
        case u'\'':
            // p_ now stands just after the apostrophe.
            accented(start);
            return;
        default:
            // Other accents keep their letter; spacing commands give nothing.
            return;
        }
    }

    // "\'e" or "\'{e}": the letter with its acute accent.
    void accented(size_t start) {
        const bool braced = at(p_) == u'{';
        const char16_t letter = at(braced ? p_ + 1 : p_);
        // When a non-letter follows, nothing is printed and p_ stays put, so that character is
        // read normally.
        if (!ascii::isLetter(letter)) return;
        char16_t result = letter;
        for (const auto& [plain, accent] : acutes)
            if (plain == letter) result = accent;
        p_ += braced ? 2 : 1;
        if (braced && at(p_) == u'}') ++p_;
        emit(std::u16string_view(&result, 1), start);
    }

    void controlWord(std::u16string_view name, size_t start) {
        // The tables are tried in this order: symbols, argument styles, switches, ignored words
        // and commands without text. The first table that matches decides, and an unknown name
        // falls through and is dropped.
        for (const Symbol& symbol : symbols) {
            if (symbol.name != name) continue;
            emit(symbol.text, start, symbol.sign);
            // "\ae{}" and the like: an empty group only ends the name.
            if (at(p_) == u'{' && at(p_ + 1) == u'}') p_ += 2;
            return;
        }
        for (const StyleCommand& style : argumentStyles) {
            if (style.name != name) continue;
            if (at(p_) == u'{') {
                // A style of 0 resets to upright instead of adding bits. The pushed level is
                // popped by the matching "}". Without a following brace, the command changes
                // nothing.
                styles_.push_back(style.style == 0 ? 0 : (styles_.back() | style.style));
                ++p_;
            }
            return;
        }
        for (const StyleCommand& style : switches) {
            if (style.name != name) continue;
            // Changing the top of the stack keeps the switch until the enclosing group's "}" pops
            // it; at top level it lasts to the end.
            styles_.back() |= style.style;
            return;
        }
        for (std::u16string_view word : ignored)
            if (word == name) return;
        for (std::u16string_view word : withoutText) {
            if (word != name) continue;
            // Starred forms such as "\vspace*{...}" take the same arguments.
            if (at(p_) == u'*') ++p_;
            skipGroup();
            // These commands take two groups, so "\setlength{\parindent}{0pt}" is skipped whole;
            // the others take one.
            if (name == u"setlength" || name == u"addtolength" || name == u"rule") skipGroup();
            return;
        }
        // Any other command: its braced text stays, without it.
    }

    // Skips one braced group at p_, nested braces and all.
    void skipGroup() {
        // Depth is counted so that nested braces stay inside the group. An unclosed group runs to
        // the end of the content and swallows the rest.
        if (at(p_) != u'{') return;
        int depth = 0;
        while (p_ < s_.size()) {
            if (s_[p_] == u'{') ++depth;
            if (s_[p_] == u'}' && --depth == 0) {
                ++p_;
                return;
            }
            ++p_;
        }
    }

    // "{greextra}{Name}": a sign of the extra chant font.
    bool extraFontSign() {
        constexpr std::u16string_view open = u"{greextra}{";
        if (s_.substr(p_, open.size()) != open) return false;
        const size_t nameStart = p_ + open.size();
        const size_t nameEnd = s_.find(u'}', nameStart);
        // Without a closing brace there is no sign, and the caller treats "{" as an ordinary
        // group.
        if (nameEnd == std::u16string_view::npos) return false;
        const std::u16string_view name = s_.substr(nameStart, nameEnd - nameStart);
        for (const Symbol& sign : extraFontSigns)
            if (sign.name == name) emit(sign.text, p_, sign.sign);
        p_ = nameEnd + 1;
        return true;
    }

    void emit(std::u16string_view text, size_t position, Sign sign = Sign::None) {
        PropertyMap properties;
        const unsigned style = styles_.back();
        if (style & Italic) mergeStyle(properties, "i");
        if (style & Bold) mergeStyle(properties, "b");
        if (style & SmallCaps) mergeStyle(properties, "sc");
        if (sign == Sign::Asterisk) properties.merge(ctxt_.asteriskProperties);
        if (sign == Sign::Dagger) properties.merge(ctxt_.plusProperties);
        if (sign == Sign::Letter) properties.merge(ctxt_.specialCharProperties);
        // Signs never join their neighbours, and plain text after a sign starts a new piece, so
        // each sign keeps its own piece. "ab" becomes a single piece at the position of a.
        if (!pieces_.empty() && !lastWasSign_ && sign == Sign::None &&
            pieces_.back().properties == properties) {
            pieces_.back().text += text;
        } else {
            pieces_.push_back({std::u16string(text), position, std::move(properties)});
        }
        lastWasSign_ = sign != Sign::None;
    }

    // The markup's own style of a tag, so that "\\textit" looks like "<i>".
    void mergeStyle(PropertyMap& properties, const std::string& tag) const {
        // A tag missing from the dictionary adds no properties.
        auto style = ctxt_.fontStyleDictionary.find(tag);
        if (style != ctxt_.fontStyleDictionary.end()) properties.merge(style->second);
    }

    const ChantContext& ctxt_;
    std::u16string_view s_;
    size_t p_ = 0;
    std::vector<unsigned> styles_;
    std::vector<VerbatimText::Piece> pieces_;
    bool lastWasSign_ = false;
};

} // namespace

std::vector<VerbatimText::Piece> VerbatimText::read(const ChantContext& ctxt,
                                                    std::u16string_view content) {
    // Each call uses a fresh Reader, so no state passes from one content to the next.
    return Reader(ctxt, content).read();
}

} // namespace neumora
