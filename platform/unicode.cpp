#include "platform/unicode.h"

#include <stdexcept>

namespace platform {
namespace {

constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kSurrogateBits = 0x3FF;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr int kLongestSequence = 6;

bool IsIn(char32_t surrogates, char32_t unit)
{
    return (unit & ~kSurrogateBits) == surrogates;
}

void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
        return;
    }
    const int length = code < 0x800 ? 2 : code < kFirstSupplementary ? 3 : 4;
    int shift = 6 * (length - 1);
    out += static_cast<char>((0xFF00U >> length) | (code >> shift));
    while ((shift -= 6) >= 0)
        out += static_cast<char>(0x80 | ((code >> shift) & 0x3F));
}

void AppendWide(std::wstring& out, char32_t code)
{
    if (sizeof(wchar_t) == sizeof(char16_t) && code >= kFirstSupplementary) {
        code -= kFirstSupplementary;
        out += static_cast<wchar_t>(kHighSurrogates | (code >> 10));
        code = kLowSurrogates | (code & kSurrogateBits);
    }
    out += static_cast<wchar_t>(code);
}

int LeadingOnes(char byte)
{
    int count = 0;
    while (static_cast<unsigned char>(byte) & (0x80 >> count))
        ++count;
    return count;
}

void Expect(bool wellFormed)
{
    if (!wellFormed)
        throw std::range_error("malformed UTF-8");
}

} // namespace

std::string WideToUtf8(std::wstring_view text)
{
    const auto unitAt = [text](std::size_t i) {
        return i < text.size()
                   ? static_cast<char32_t>(std::wstring::traits_type::to_int_type(text[i]))
                   : 0;
    };

    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = unitAt(i);
        if (IsIn(kHighSurrogates, code) && IsIn(kLowSurrogates, unitAt(i + 1)))
            code = kFirstSupplementary + ((code & kSurrogateBits) << 10) +
                   (unitAt(++i) & kSurrogateBits);
        AppendUtf8(out, code <= kLastCodePoint ? code : kReplacementCharacter);
    }
    return out;
}

std::wstring Utf8ToWide(std::string_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char lead = text[i++];
        const int length = LeadingOnes(lead);
        Expect(length != 1 && length <= kLongestSequence);

        char32_t code = static_cast<unsigned char>(lead) & (0x7FU >> length);
        for (int taken = 1; taken < length; ++taken) {
            Expect(i < text.size() && LeadingOnes(text[i]) == 1);
            code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3FU);
        }
        Expect(code <= kLastCodePoint);
        AppendWide(out, code);
    }
    return out;
}

} // namespace platform
