// Conversion between UTF-8 and wide text, which is UTF-16 on Windows and whole code points on
// Linux. Neither direction depends on the host's locale.
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// Never fails. A lone surrogate is written as three bytes, so that any Windows file name survives
/// the way to UTF-8 and back.
std::string WideToUtf8(std::wstring_view text);

/// Throws std::range_error for a stray or missing continuation byte and for a value above U+10FFFF.
/// Overlong forms and surrogates are accepted.
std::wstring Utf8ToWide(std::string_view text);

} // namespace platform
