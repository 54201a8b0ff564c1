#pragma once

namespace neumora {

class ChantContext;

// The room a line leaves after a notation element. The reader records which
// kind of room was written; it becomes a number only at layout time, from
// the spacing settings of that moment.
class TrailingSpace {
public:
    enum class Form { Default, ForAccidental, Multiple, Fixed };

    Form form = Form::Default;
    double value = 0; // the multiple, or the fixed number

    constexpr TrailingSpace() = default;
    constexpr TrailingSpace(Form form, double value) : form(form), value(value) {}
    static constexpr TrailingSpace fixed(double number) { return {Form::Fixed, number}; }

    bool isDefault() const { return form == Form::Default; }
    // The neumes were written joined: a fixed room of exactly 0.
    bool isZero() const { return form == Form::Fixed && value == 0; }
    double evaluate(const ChantContext& ctxt) const;

    bool operator==(const TrailingSpace& other) const = default;
};

inline constexpr TrailingSpace DefaultTrailingSpace{};
inline constexpr TrailingSpace TrailingSpaceForAccidental{TrailingSpace::Form::ForAccidental, 0};
constexpr TrailingSpace TrailingSpaceMultiple(double k) {
    return {TrailingSpace::Form::Multiple, k};
}

} // namespace neumora
