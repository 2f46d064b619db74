#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace LG {

/// The standard alphabet of RFC 4648, with padding and without line breaks.
std::string EncodeBase64(const std::uint8_t* bytes, std::size_t length);

} // namespace LG
