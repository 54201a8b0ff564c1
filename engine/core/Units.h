/*
 * Declares the conversions between drawing units and centimeters, millimeters and inches, with
 * one-argument helpers for each direction.
 */
#pragma once

#include <string_view>

namespace neumora {

// Length units. Drawing units are device independent: 96 to the inch.
enum class Units {
    DeviceIndepenedent = 0, // spelled so in the drawing's vocabulary
    Centimeters = 1,
    Millimeters = 2,
    Inches = 3,
};

namespace units {

constexpr double DIU_PER_INCH = 96;
// About 37.795 drawing units to the centimeter, as an inch is 2.54 cm.
constexpr double DIU_PER_CENTIMETER = 96 / 2.54;

double ToDeviceIndependent(double n, Units unit);
double FromDeviceIndependent(double n, Units unit);
// Centimeters, Millimeters and Inches turn a length in that unit into drawing units; the To
// helpers go the other way; drawing units need no conversion.
inline double DeviceIndependent(double n) {
    return n;
}
inline double Centimeters(double n) {
    return ToDeviceIndependent(n, Units::Centimeters);
}
inline double Millimeters(double n) {
    return ToDeviceIndependent(n, Units::Millimeters);
}
inline double Inches(double n) {
    return ToDeviceIndependent(n, Units::Inches);
}
inline double ToCentimeters(double n) {
    return FromDeviceIndependent(n, Units::Centimeters);
}
inline double ToMillimeters(double n) {
    return FromDeviceIndependent(n, Units::Millimeters);
}
inline double ToInches(double n) {
    return FromDeviceIndependent(n, Units::Inches);
}
Units StringToUnitsType(std::string_view text);
const char* UnitsTypeToString(Units unit);

} // namespace units
} // namespace neumora
