#pragma once

#include <locale.h>

#include <string>

namespace neumora::fonts {

// Upper case for synthesised small capitals. The C library's table for
// C.UTF-8 covers all of Unicode's simple mappings; without it, Latin-1 and
// Latin Extended-A are mapped by hand. The Latin letters whose capitals are
// two or three letters (sharp s, the ligatures) are expanded as the
// browser's full case mapping does.
class UpperCase {
public:
    UpperCase();
    ~UpperCase();
    UpperCase(const UpperCase&) = delete;
    UpperCase& operator=(const UpperCase&) = delete;

    // Appends the upper case of c; false when c has no other case.
    bool append(std::u16string& out, char32_t c) const;

private:
    char32_t map(char32_t c) const;

    locale_t locale_ = static_cast<locale_t>(0);
};

} // namespace neumora::fonts
