/*
 * Turns bytes into Base64 text. The string gets its full length first, and EncodeGroup then fills
 * it four characters at a time. One or two bytes left over are filled up with zeros to a whole
 * group, whose surplus characters become '='.
 */
#include "client/base64.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace LG {
namespace {

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// Three bytes become four characters.
void EncodeGroup(const std::uint8_t* bytes, char* out)
{
    const std::uint32_t bits = bytes[0] << 16 | bytes[1] << 8 | bytes[2];
    out[0] = kBase64Alphabet[bits >> 18];
    out[1] = kBase64Alphabet[(bits >> 12) & 0x3F];
    out[2] = kBase64Alphabet[(bits >> 6) & 0x3F];
    out[3] = kBase64Alphabet[bits & 0x3F];
}

} // namespace

std::string EncodeBase64(const std::uint8_t* bytes, std::size_t length)
{
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters, and none give an
    // empty text.
    std::string text((length + 2) / 3 * 4, '\0');
    char* out = text.data();
    for (; length >= 3; length -= 3, bytes += 3, out += 4)
        EncodeGroup(bytes, out);

    if (length > 0) {
        std::array<std::uint8_t, 3> rest{};
        std::copy_n(bytes, length, rest.begin());
        EncodeGroup(rest.data(), out);
        // One byte left over keeps two characters, and two bytes keep three.
        std::fill(out + length + 1, out + 4, '=');
    }
    return text;
}

} // namespace LG
