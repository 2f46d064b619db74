// From a table with 256 entries in each channel to the client's, with 1024.
#include "client/sj9500.h"
#include "interp/akima.h"

#include <cmath>

namespace LG {
namespace {

/// The table value that stands for 1.0: 1023 × 32.
constexpr double kFullScale = 32736.0;

/// Entry `index` of `entries`, on an axis from 0 to 1.
double Position(std::size_t index, std::size_t entries)
{
    return static_cast<double>(index) / static_cast<double>(entries - 1);
}

/// Rounds half up. The curve can overshoot its samples, and so leave the 16-bit range.
std::uint16_t ToEntry(double value)
{
    return static_cast<std::uint16_t>(std::clamp(std::floor(value + 0.5), 0.0, 65535.0));
}

Lut1DTable Upsample(const Lut256Table& input)
{
    std::vector<double> points(kLut256Entries);
    for (std::size_t i = 0; i < kLut256Entries; ++i)
        points[i] = Position(i, kLut256Entries);

    Lut1DTable output{};
    std::vector<double> values(kLut256Entries);
    for (std::size_t channel = 0; channel < kChannels; ++channel) {
        for (std::size_t i = 0; i < kLut256Entries; ++i)
            values[i] = input[channel * kLut256Entries + i] / kFullScale;

        interp::AkimaSplineInterpolation curve;
        curve.SetSamples(points, values);
        for (std::size_t j = 0; j < kLut1DEntries; ++j) {
            output[channel * kLut1DEntries + j] =
                ToEntry(curve.Evaluate(Position(j, kLut1DEntries)) * kFullScale);
        }
    }
    return output;
}

} // namespace

int CLGSJ9500::Send8BitTo10BitLut(const std::uint16_t* lut, int /*ignored*/)
{
    const ScopedLock lock(*this);
    Lut256Table input{};
    if (!CopyFromHost(lut, static_cast<int>(input.size()), input))
        return 0;
    m_lut1D = Upsample(input);
    return Send1DLut();
}

} // namespace LG
