// Decimal numbers at the start of a text, read without regard to the host's locale: white space,
// an optional sign, then digits up to the first other character.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace LG {

constexpr bool IsWhiteSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/// Nothing if there is no digit. Exact within the 32-bit range; beyond it, some number beyond it.
inline std::optional<std::int64_t> ParseDecimal(std::string_view text)
{
    const auto at = [text](std::size_t i) { return i < text.size() ? text[i] : '\0'; };

    std::size_t i = 0;
    while (IsWhiteSpace(at(i)))
        ++i;
    const bool negative = at(i) == '-';
    if (negative || at(i) == '+')
        ++i;

    const std::size_t firstDigit = i;
    std::int64_t value = 0;
    for (; at(i) >= '0' && at(i) <= '9'; ++i)
        value = std::min<std::int64_t>(value * 10 + (at(i) - '0'), UINT32_MAX);
    if (i == firstDigit)
        return std::nullopt;
    return negative ? -value : value;
}

/// 0 if there is no digit, and the nearest limit for a number beyond the range.
inline std::int32_t ParseDecimalLeniently(std::string_view text)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(ParseDecimal(text).value_or(0), INT32_MIN, INT32_MAX));
}

} // namespace LG
