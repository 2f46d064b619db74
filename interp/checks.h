// The checks that the interpolators' set-ups share.
#pragma once

#include <stdexcept>

namespace interp {

constexpr const char* kNoPoints = "Points Array Empty!";
constexpr const char* kNoValues = "Values Array Empty!";
constexpr const char* kTooFewPoints = "Points Array Size out of range.";
constexpr const char* kSizesDiffer = "ArgumentVectorsSameLength";

inline void Require(bool condition, const char* message)
{
    if (!condition)
        throw std::runtime_error(message);
}

} // namespace interp
