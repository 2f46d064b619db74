/*
 * Compares doubles with a tolerance that scales with their size, or a fixed one near zero, where a
 * scaled one would shrink to nothing. The Akima estimate uses it to detect vanishing weights
 * before dividing by their sum.
 */
#include "interp/nearly_equal.h"

#include <algorithm>
#include <cmath>

namespace interp {

bool NearlyEqual(double a, double b)
{
    if (std::abs(a) < kUnitRoundoff || std::abs(b) < kUnitRoundoff)
        return NearlyEqualAbsolute(a, b, kNearlyEqualTolerance);
    return NearlyEqualRelative(a, b, kNearlyEqualTolerance);
}

bool NearlyEqualAbsolute(double a, double b, double maximumError)
{
    // Equal infinities must match here, since their difference is NaN; a NaN matches nothing.
    if (!std::isfinite(a) || !std::isfinite(b))
        return a == b;
    return std::abs(a - b) < maximumError;
}

bool NearlyEqualRelative(double a, double b, double maximumError)
{
    if (!std::isfinite(a) || !std::isfinite(b))
        return a == b;
    if ((a == 0 && std::abs(b) < maximumError) || (b == 0 && std::abs(a) < maximumError))
        return true;
    return std::abs(a - b) < std::abs(maximumError) * std::max(std::abs(a), std::abs(b));
}

} // namespace interp
