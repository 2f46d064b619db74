// The data that the client keeps and sends, and how the television's model shapes it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace LG {

constexpr std::size_t kChannels = 3;
constexpr std::size_t kLut1DEntries = 1024;
constexpr std::size_t kLut1DValues = kChannels * kLut1DEntries;
constexpr std::size_t kLut256Entries = 256;
constexpr std::size_t kGamutMatrixValues = 9;

/// The planes R, G and B, one after the other.
using Lut1DTable = std::array<std::uint16_t, kLut1DValues>;
using Lut256Table = std::array<std::uint16_t, kChannels * kLut256Entries>;

/// One entry of three adjacent values for each grid point.
using Lut3DBuffer = std::vector<std::uint16_t>;

using UniformityBuffer = std::vector<std::uint16_t>;
using GamutMatrix = std::array<float, kGamutMatrixValues>;
using TonemapParams = std::array<std::uint16_t, 7>;
using DolbyConfigBlock = std::array<std::uint8_t, 8192>;

/// One line of a LUT file, as the texts of its three columns.
using LutRow = std::array<std::string, kChannels>;

struct LutGeometry {
    std::int32_t gridPoints;      ///< On each axis of the 3D table.
    std::int32_t valueCount;      ///< In the 3D table: three for each entry.
    std::int32_t uniformityCount; ///< Values of uniformity data.
    std::int32_t entryCount;      ///< In the 3D table, and so lines in its file.
    std::int32_t gridStep;        ///< Between neighbouring grid levels.
    std::int32_t gridBits;        ///< Of a grid level.
};

constexpr LutGeometry GeometryOf(int model)
{
    constexpr std::int32_t kBits = 12;
    constexpr std::int32_t kCoarseGrid = 17;
    constexpr std::int32_t kFineGrid = 33;
    constexpr std::int32_t kUniformityValues = 12320;

    const std::int32_t points = model == 3 || model == 4 ? kFineGrid : kCoarseGrid;
    const std::int32_t entries = points * points * points;
    const std::int32_t uniformity = model == 4 ? kUniformityValues : 0;
    return {points, 3 * entries, uniformity, entries, (1 << kBits) / (points - 1), kBits};
}

/// Where in a 3D table's entry the model keeps the value that stands at `position` in a file's
/// line. Models 2 to 4 keep the order of the line, all others reverse it.
constexpr std::size_t PlaceInEntry(int model, std::size_t position)
{
    return model >= 2 && model <= 4 ? position : kChannels - 1 - position;
}

/// Copies a host's first `count` values over the start of the table, as far as they fit. Refuses a
/// null pointer, unless there is nothing to read.
template <typename Table>
[[nodiscard]] bool CopyFromHost(const typename Table::value_type* values, int count, Table& table)
{
    if (count > 0 && !values)
        return false;
    std::copy_n(values, std::clamp(count, 0, static_cast<int>(table.size())), table.begin());
    return true;
}

} // namespace LG
