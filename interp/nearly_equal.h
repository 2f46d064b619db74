// Comparisons with a tolerance. In all three, an infinity equals only itself and NaN nothing.
#pragma once

namespace interp {

constexpr double kUnitRoundoff = 0x1p-53;
constexpr double kNearlyEqualTolerance = kUnitRoundoff * 10;

/// Within kNearlyEqualTolerance: absolutely if either number is next to zero, else relatively.
bool NearlyEqual(double a, double b);

bool NearlyEqualAbsolute(double a, double b, double maximumError);
bool NearlyEqualRelative(double a, double b, double maximumError);

} // namespace interp
