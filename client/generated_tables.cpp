// The tables that the client makes itself: ramps, the sRGB curve and identity grids.
#include "client/sj9500.h"

#include <cmath>

namespace LG {
namespace {

// The types 0 to 2 fill a single channel, and an unknown type fills none.
constexpr int kAllChannels = 3;
constexpr int kSrgbCurve = 4;

/// Between two entries of a ramp on the 15-bit scale, which ends at 32736.
constexpr int kWideStep = 32;

bool Fills(int type, std::size_t channel)
{
    return type == kAllChannels || type == static_cast<int>(channel);
}

Lut1DTable Ramp(int type, int step)
{
    Lut1DTable table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (Fills(type, i / kLut1DEntries))
            table[i] = static_cast<std::uint16_t>(step * (i % kLut1DEntries));
    }
    return table;
}

/// The upper half is lowered by one, which keeps the middle at 2048 and brings the top to 4095.
std::vector<double> PreMadeLevels(const LutGeometry& geometry)
{
    std::vector<double> levels(geometry.gridPoints);
    for (int k = 0; k < geometry.gridPoints; ++k)
        levels[k] = geometry.gridStep * k - (k > geometry.gridPoints / 2 ? 1 : 0);
    return levels;
}

/// The first value of a file's line runs fastest. The types 0 to 2 count the places of an entry
/// from its end, whatever the model.
Lut3DBuffer IdentityGrid(const std::vector<double>& levels, int model, int type)
{
    const std::size_t n = levels.size();
    Lut3DBuffer table(kChannels * n * n * n);
    for (std::size_t entry = 0; entry < n * n * n; ++entry) {
        std::size_t coordinates = entry;
        for (std::size_t axis = 0; axis < kChannels; ++axis, coordinates /= n) {
            const std::size_t place = PlaceInEntry(model, axis);
            if (Fills(type, kChannels - 1 - place))
                table[entry * kChannels + place] =
                    static_cast<std::uint16_t>(levels[coordinates % n]);
        }
    }
    return table;
}

} // namespace

int CLGSJ9500::LoadPreMade1DLut(int type, int bits)
{
    const ScopedLock lock(*this);
    const int step = bits == 10 ? 1 : kWideStep;
    if (type != kSrgbCurve)
        return Send1DTable(Ramp(type, step));

    // Scaled by 1024, not 1023, and truncated: the curve ends a little below the ramp.
    constexpr double kEntries = kLut1DEntries;
    Lut1DTable table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        const double x = static_cast<double>(i % kLut1DEntries) / kEntries;
        table[i] = static_cast<std::uint16_t>(SrgbToLinear(x) * (step * kEntries));
    }
    return Send1DTable(table);
}

int CLGSJ9500::LoadPreMade3DLut(const std::wstring& prefix, int type, int /*ignored*/)
{
    const ScopedLock lock(*this);
    m_lut3D = IdentityGrid(PreMadeLevels(m_geometry), m_model, type);
    return Send3DLutAs(prefix);
}

int CLGSJ9500::FillGrid()
{
    const ScopedLock lock(*this);
    const int points = m_geometry.gridPoints;
    const double range = std::ldexp(1.0, m_geometry.gridBits);
    m_gridValues.resize(points);
    for (int i = 0; i < points; ++i)
        m_gridValues[i] = i * (range / (points - 1));
    m_gridValues.back() = range - 1;

    m_lut3D = IdentityGrid(m_gridValues, m_model, kAllChannels);
    return 0;
}

int CLGSJ9500::BuildRampText(int type, std::string& out)
{
    const ScopedLock lock(*this);
    std::string list;
    if (type >= 0 && type < kAllChannels) {
        for (const std::uint16_t value : Ramp(type, kWideStep))
            list += (list.empty() ? "" : ", ") + FormatString("%hu", value);
    }
    out = "[" + list + "]";
    return 1;
}

double CLGSJ9500::SrgbToLinear(double x)
{
    const ScopedLock lock(*this);
    const double a = std::abs(x);
    const double value = a <= 0.04045 ? a / 12.92 : std::pow((a + 0.055) / 1.055, 2.4);
    return x < 0 ? -value : value;
}

double CLGSJ9500::LinearToSrgb(double x)
{
    const ScopedLock lock(*this);
    const double a = std::abs(x);
    double value = 1.0; // The formula would miss white by one unit in the last place.
    if (a <= 0.0031308)
        value = 12.92 * a;
    else if (a != 1.0)
        value = 1.055 * std::pow(a, 0.4166666666666667) - 0.055;
    return x < 0 ? -value : value;
}

} // namespace LG
