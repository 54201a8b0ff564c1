/*
 * Converts lengths between drawing units and named units, one factor per unit, and maps unit names
 * to the enum and back.
 */
#include "core/Units.h"

#include <cctype>
#include <string>

namespace neumora::units {

double ToDeviceIndependent(double n, Units unit) {
    switch (unit) {
    case Units::Centimeters:
        return n * DIU_PER_CENTIMETER;
    case Units::Millimeters:
        // A tenth of a centimeter: 10 mm gives 96 / 2.54, about 37.8 drawing units.
        return n * DIU_PER_CENTIMETER / 10;
    case Units::Inches:
        return n * DIU_PER_INCH;
    // DeviceIndepenedent and any other value pass through unchanged.
    default:
        return n;
    }
}

double FromDeviceIndependent(double n, Units unit) {
    switch (unit) {
    case Units::Centimeters:
        return n / DIU_PER_CENTIMETER;
    case Units::Millimeters:
        return n / DIU_PER_CENTIMETER * 10;
    case Units::Inches:
        return n / DIU_PER_INCH;
    default:
        return n;
    }
}

Units StringToUnitsType(std::string_view text) {
    // Lower-cased byte by byte, so "CM" and "Inches" match; an unknown or empty text falls back to
    // DeviceIndepenedent.
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "in" || lower == "inches") return Units::Inches;
    if (lower == "cm" || lower == "centimeters") return Units::Centimeters;
    if (lower == "mm" || lower == "millimeters") return Units::Millimeters;
    return Units::DeviceIndepenedent;
}

const char* UnitsTypeToString(Units unit) {
    switch (unit) {
    case Units::Inches:
        return "in";
    case Units::Centimeters:
        return "cm";
    case Units::Millimeters:
        return "mm";
    default:
        // "device-independent" is not among the names parsed above, but parsing it still yields
        // DeviceIndepenedent through the fallback.
        return "device-independent";
    }
}

} // namespace neumora::units
