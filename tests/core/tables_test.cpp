// What the client's tables hold: written, generated and upsampled.
#include "support/fixture.h"

#include <cmath>
#include <numeric>

namespace {

using Tables = Paired;

/// Pins a whole table, so that both systems must produce it value for value. The expected sums were
/// worked out independently of this library.
std::uint32_t Checksum(const Values& values)
{
    // Multiplying by 31 at each step makes the order count: {1, 2} gives 33 but {2, 1} gives 63.
    // The unsigned sum wraps modulo 2^32, which the language defines, so a long table cannot
    // overflow into undefined behaviour.
    return std::accumulate(values.begin(), values.end(), 0U,
                           [](std::uint32_t sum, unsigned short v) { return sum * 31 + v; });
}

/// Three planes, from `value(plane, index)`.
Values Planes(int entries, const std::function<long(int, int)>& value)
{
    Values values;
    // Planes lie one after another, not interleaved: with 256 entries, i = 300 is plane 1, index
    // 44.
    for (int i = 0; i < 3 * entries; ++i)
        values.push_back(static_cast<unsigned short>(value(i / entries, i % entries)));
    return values;
}

TEST_F(Tables, TheModelDecidesHowMuchIsReadAndSent)
{
    // Model 4 comes first, so that the smaller tables that follow must not carry over its sizes.
    // Models 5 and -1 are accepted too and get the 17-level grid.
    for (const int model : {4, 0, 1, 2, 3, 5, -1}) {
        SCOPED_TRACE(model);
        // Three values per grid point: 3 * 33^3 = 107811 for models 3 and 4, and 3 * 17^3 = 14739
        // for the others.
        const Values lut = Noise(model == 3 || model == 4 ? 107811 : 14739);
        const Values uniformity = Noise(model == 4 ? 12320 : 0);
        EXPECT_EQ(SetModel(model), 1);
        EXPECT_EQ(Write3DLut(L"P", lut.data(), 0), 1);
        EXPECT_EQ(TakeValues(), lut);
        EXPECT_EQ(WriteUniformity(model == 4 ? uniformity.data() : nullptr, 0, 1), 1);
        EXPECT_EQ(TakeValues(), uniformity);
    }
}

TEST_F(Tables, AShortWriteKeepsTheRestOfThe1DTable)
{
    Values expected = Noise(1024);
    Write1DLut(expected.data(), 1024);
    // The resize pads with zeros, which is what the table must hold past the 1024 values written.
    expected.resize(QUORVEX_LUT_1D_VALUES);
    EXPECT_EQ(TakeValues(), expected);

    SetModel(3);
    LoadPreMade1DLut(3, 10);
    tv.TakeRequest();
    // The null write must send the table written earlier, so a generated ramp is sent without
    // replacing what the client keeps.
    Write1DLut(nullptr, -1);
    EXPECT_EQ(TakeValues(), expected);
}

TEST_F(Tables, Generated1DRampsFillTheirChannels)
{
    for (const int bits : {10, 8, 12}) {
        for (const int type : {-1, 0, 1, 2, 3, 5}) {
            EXPECT_EQ(LoadPreMade1DLut(type, bits), 1);
            const auto ramp = [&](int plane, int i) {
                // Types 0 to 2 fill the plane of that number, 3 fills all three, and -1 and 5
                // leave zeros. The last entry is 1023 at 10 bits and 1023 * 32 = 32736 at 8 or 12.
                return type == 3 || type == plane ? i * (bits == 10 ? 1 : 32) : 0;
            };
            EXPECT_EQ(TakeValues(), Planes(1024, ramp)) << "type " << type << ", bits " << bits;
        }
    }
}

TEST_F(Tables, TheSrgbTableIsTruncated)
{
    LoadPreMade1DLut(4, 10);
    Values t = TakeValues();
    // The curve's straight part divides by 12.92, so entry 12 is about 0.93 and truncates to 0,
    // where rounding would give 1.
    EXPECT_THAT((Values{t[12], t[13], t[512], t[1023]}), ElementsAre(0, 1, 219, 1021));
    EXPECT_EQ(Checksum(t), 4151311439U);

    LoadPreMade1DLut(4, 16);
    t = TakeValues();
    // The straight part ends at 0.04045, between entry 41 (0.0401) and entry 42 (0.0411). Entry
    // 512 is 7013, not 219 * 32 = 7008, so this is not the 10-bit table scaled up.
    EXPECT_THAT((Values{t[1], t[41], t[42], t[512], t[1023]}),
                ElementsAre(2, 101, 104, 7013, 32695));
    EXPECT_EQ(Checksum(t), 240863723U);
}

TEST_F(Tables, Generated3DGridsFollowTheModel)
{
    // The entry at fast = top, middle = just above half, slow = half.
    const struct {
        int model, type;
        Values entry;
    } cases[] = {
        {0, 3, {2048, 2303, 4095}}, {7, 3, {2048, 2303, 4095}}, {2, 3, {4095, 2303, 2048}},
        {3, 3, {4095, 2175, 2048}}, {4, 3, {4095, 2175, 2048}}, {1, 0, {0, 0, 4095}},
        {1, 1, {0, 2303, 0}},       {1, 2, {2048, 0, 0}},       {2, 0, {0, 0, 2048}},
        {2, 2, {4095, 0, 0}},       {2, 4, {0, 0, 0}},          {2, -1, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SetModel(c.model);
        EXPECT_EQ(LoadPreMade3DLut(L"P", c.type, 0), 1);
        const Values table = TakeValues();
        const std::size_t n = c.model == 3 || c.model == 4 ? 33 : 17;
        ASSERT_EQ(table.size(), 3 * n * n * n);
        // With n = 17 this is point 16 + 17 * 9 + 289 * 8 = 2481, so its three values start at
        // 7443. The size is asserted first because a shorter table would be read past its end.
        const unsigned short* entry = &table[3 * ((n - 1) + n * (n / 2 + 1) + n * n * (n / 2))];
        EXPECT_EQ(Values(entry, entry + 3), c.entry) << "model " << c.model << ", type " << c.type;
    }
}

TEST_F(Tables, TheIdentityGridHoldsEveryCombinationOfItsLevels)
{
    // Each level is i * 4095 / 16 to the nearest whole number: level 8 is 2047.5 and becomes 2048,
    // level 9 is 2303.4 and becomes 2303. That is why one step is 255 among the steps of 256.
    const Values levels{0,    256,  512,  768,  1024, 1280, 1536, 1792, 2048,
                        2303, 2559, 2815, 3071, 3327, 3583, 3839, 4095};
    Values expected;
    for (const unsigned short slow : levels) {
        for (const unsigned short middle : levels) {
            for (const unsigned short fast : levels)
                expected.insert(expected.end(), {slow, middle, fast});
        }
    }
    LoadPreMade3DLut(L"P", 3, 0);
    EXPECT_EQ(TakeValues(), expected);
}

TEST_F(Tables, UpsamplingKeepsLinesStraightAndClampsItsDips)
{
    // Plane 0 is a straight line, plane 1 sits at the 16-bit maximum, and plane 2 has a corner at
    // entry 1, where a smooth curve can swing below zero.
    const Values input = Planes(256, [](int plane, int i) -> long {
        return plane == 0   ? std::lround(32736.0 * i / 255)
               : plane == 1 ? 65535
                            : 100 * std::max(i - 1, 0);
    });
    EXPECT_EQ(Send8BitTo10BitLut(input.data(), 0), 1);
    const Values output = TakeValues();
    for (int j = 0; j < 1024; ++j) {
        ASSERT_EQ(output[j], 32 * j);
        ASSERT_EQ(output[1024 + j], 65535);
    }
    // Output j stands at input j * 255 / 1023, so outputs 0 to 4 lie before the corner. Output 5
    // stands at 1.246, where a straight line would give about 25 and the curve gives 18.
    EXPECT_THAT(Values(&output[2048], &output[2058]),
                ElementsAre(0, 0, 0, 0, 0, 18, 43, 72, 99, 124));

    // Unlike a generated ramp, the upsampled table is kept, so a null write sends it again.
    Write1DLut(nullptr, 0);
    EXPECT_EQ(TakeValues(), output);
}

TEST_F(Tables, UpsamplingIsTheSameOnEverySystem)
{
    Send8BitTo10BitLut(Noise(QUORVEX_LUT_8BIT_VALUES).data(), 0); // Overshoots at both ends.
    EXPECT_EQ(Checksum(TakeValues()), 2031251619U);

    // Straight runs, where the last bit of a secant decides which rule gives the slope.
    const Values stairs = Planes(256, [](int plane, int index) {
        // The index runs on through the planes. Entry 31 is 600 + 217 = 817 and entry 32 falls
        // back to 600, so the runs also meet sudden drops.
        const int i = 256 * plane + index;
        return 100 * (i / 5) + (i % 64 < 32 ? 7 * i : 0);
    });
    Send8BitTo10BitLut(stairs.data(), 0);
    EXPECT_EQ(Checksum(TakeValues()), 2121371866U);
}

} // namespace
