// The client's operations that no export reaches, or not in this way.
#include "client/json.h"
#include "client/sj9500.h"
#include "support/fixture.h"

#include <future>

namespace {

// Republishes the table so that a test can read what FillGrid wrote. The empty address and port do
// wherever nothing has to connect.
struct OpenClient : LG::CLGSJ9500 {
    OpenClient() : CLGSJ9500(L"", L"") {}
    using CLGSJ9500::m_lut3D;
};

TEST(Text, ConvertsEveryLengthOfSequenceBothWays)
{
    OpenClient client;
    // The characters sit at the edges of the encoded lengths: U+007F is the last of one byte,
    // U+0080 and U+07FF bound two, U+0800 starts three and U+10000 four.
    const std::wstring wide = L"\x7F\u0080\u07FF\u0800\uFFFD\U00010000\U0001F4FA\U0010FFFF";
    const std::string utf8 = "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBD"
                             "\xF0\x90\x80\x80\xF0\x9F\x93\xBA\xF4\x8F\xBF\xBF";
    EXPECT_EQ(client.WideToUtf8(wide), utf8);
    EXPECT_EQ(client.Utf8ToWide(utf8), wide);

    // The low half comes first, so the two cannot be read as a pair. Each passes as three bytes of
    // its own, both ways.
    const std::wstring loneSurrogates = L"\xDC00-\xD83D";
    EXPECT_EQ(client.WideToUtf8(loneSurrogates), "\xED\xB0\x80-\xED\xA0\xBD");
    EXPECT_EQ(client.Utf8ToWide("\xED\xB0\x80-\xED\xA0\xBD"), loneSurrogates);
    // Long forms are decoded too: the lead gives 0 and the tails 0, 0, 0, 1 and 1, so the value is
    // 1 · 64 + 1 = 65.
    EXPECT_EQ(client.Utf8ToWide("\xFC\x80\x80\x80\x81\x81"), L"A");
}

TEST(Text, RejectsMalformedUtf8)
{
    OpenClient client;
    // In order: a tail without a lead, a lead without its tail, a sequence cut short, the value
    // 0x110000, and two bytes that start no sequence.
    for (const char* text : {"\x80", "\xC3(", "a\xE2\x82", "\xF4\x90\x80\x80", "\xFE\x80", "\xFF"})
        EXPECT_THROW(client.Utf8ToWide(text), std::range_error) << text;
}

TEST(Text, FormatsAnyLength)
{
    OpenClient client;
    const std::string longText(500, 'x');
    EXPECT_EQ(client.FormatString(""), "");
    EXPECT_EQ(client.FormatString("%d", 12345), "12345");
    EXPECT_EQ(client.FormatString("%s:%d", longText.c_str(), -7), longText + ":-7");
}

#ifndef _WIN32 // MinGW's printf reports no encoding errors.
TEST(Text, FormattingRaisesOnAnEncodingError)
{
    EXPECT_THROW(OpenClient().FormatString("%ls", L"\xD800"), std::runtime_error);
}
#endif

TEST(Text, LowersAsciiAndFindsJsonFields)
{
    OpenClient client;
    // The neighbours of A and Z, and a capital beyond ASCII, must stay as they are.
    std::wstring text = L"@AZ[\u00C4z";
    client.ToLowerAscii(text);
    EXPECT_EQ(text, L"@az[\u00C4z");

    const auto object = std::make_shared<LG::Json>(LG::JsonObject({{"key", 1}, {"keys", 2}}));
    LG::JsonPtr found;
    ASSERT_EQ(client.FindJsonField(object, found, L"keys"), 1);
    // A failed search leaves the earlier result in place, so found still holds 2 below.
    EXPECT_EQ(client.FindJsonField(object, found, L"Key"), 0);
    EXPECT_EQ(found->as_integer(), 2);
    EXPECT_THROW(client.FindJsonField(found, found, L"key"), web::json::json_exception);
}

TEST(Client, OnlyPort3001IsSecure)
{
    // The port is compared as text, so a leading zero or a trailing space makes it another port.
    for (const std::wstring port : {L"3001", L"3000", L"", L"30010", L"03001", L"3001 "}) {
        std::wstring uri;
        LG::CLGSJ9500(L"tv", port).BuildServerUri(L"/x", uri);
        EXPECT_EQ(uri, (port == L"3001" ? L"wss://tv:" : L"ws://tv:") + port + L"/x");
    }
}

TEST(Client, TheLockIsRecursiveAndKeepsOtherThreadsOut)
{
    OpenClient client;
    // The attempt needs a thread of its own, since the owner would get the lock again at once.
    const auto tryElsewhere = [&] {
        return std::async(std::launch::async,
                          [&] {
                              const platform::WaitResult result = client.TryLockFor(20);
                              if (result == platform::WaitResult::Acquired)
                                  client.Unlock();
                              return result;
                          })
            .get();
    };
    {
        const ScopedLock outer(client);
        // Called with the lock held, this must neither block nor give the outer hold away.
        EXPECT_EQ(client.SetProfile(1), 1);
        EXPECT_EQ(tryElsewhere(), platform::WaitResult::TimedOut);
    }
    // The exception must not leave the lock taken, or the next attempt would time out.
    EXPECT_ANY_THROW(client.Connect()); // There is no address.
    EXPECT_EQ(tryElsewhere(), platform::WaitResult::Acquired);
}

TEST(Client, SrgbCurvesAreOddAndEachOthersInverse)
{
    OpenClient client;
    // This is the upper end of the straight part of the curve.
    EXPECT_EQ(client.SrgbToLinear(0.04045), 0.04045 / 12.92);
    EXPECT_EQ(client.SrgbToLinear(1.0), 1.0);
    EXPECT_NEAR(client.SrgbToLinear(-0.5), -0.2140411, 1e-7);
    EXPECT_EQ(client.LinearToSrgb(-1.0), -1.0);
    for (int i = -200; i <= 200; ++i)
        EXPECT_NEAR(client.LinearToSrgb(client.SrgbToLinear(i / 100.0)), i / 100.0, 1e-12);
}

TEST(Client, FillGridLowersOnlyTheTopLevelAndNeedsNoModel)
{
    OpenClient client;
    const auto entry = [&](std::size_t index) {
        return Values(&client.m_lut3D[3 * index], &client.m_lut3D[3 * index] + 3);
    };
    EXPECT_EQ(client.FillGrid(), 0);
    // With 17 points the step is 256. The slowest axis comes first in an entry: 16 · 256 = 4096 is
    // lowered to 4095, while 1 · 256 and 15 · 256 = 3840 stay.
    EXPECT_THAT(entry(15 + 17 * 1 + 289 * 16), ElementsAre(4095, 256, 3840));

    client.SetModel(3);
    EXPECT_EQ(client.FillGrid(), 0);
    // With 33 points the step is 128 and the order turns round, so the lowered 32 · 128 comes
    // last.
    EXPECT_THAT(entry(31 + 33 * 1 + 1089 * 32), ElementsAre(3968, 128, 4095));
}

TEST(Client, RampTextListsThreePlanes)
{
    std::string zeros, ramp, text;
    for (int i = 0; i < 1024; ++i) {
        zeros += "0, ";
        ramp += std::to_string(32 * i) + ", ";
    }
    OpenClient client;
    EXPECT_EQ(client.BuildRampText(1, text), 1);
    EXPECT_EQ(text, "[" + zeros + ramp + zeros.substr(0, zeros.size() - 2) + "]");
    // The old text is replaced, not added to.
    client.BuildRampText(3, text);
    EXPECT_EQ(text, "[]");
}

using OwnClient = WithTelevision;

TEST_F(OwnClient, AnUnknownPictureControlIsSetWithoutANameAndNeverRead)
{
    LG::CLGSJ9500 client(Wide(tv.Address()), Wide(tv.Port()));
    ASSERT_EQ(client.Connect(), 1);
    EXPECT_EQ(client.SetPictureSetting(1, 7), 1);
    EXPECT_EQ(TakeCommand(), "");

    std::int16_t value = 0;
    EXPECT_EQ(client.GetPictureSetting(&value, 4), 0);
    EXPECT_EQ(client.GetPictureSetting(&value, -1), 0);
    EXPECT_THAT(tv.TakeRequests(), IsEmpty());
}

TEST_F(OwnClient, DisconnectsAnyNumberOfTimes)
{
    LG::CLGSJ9500 client(Wide(tv.Address()), Wide(tv.Port()));
    EXPECT_EQ(client.Disconnect(), 1);
    ASSERT_EQ(client.Connect(), 1);
    EXPECT_TRUE(client.IsConnected());
    EXPECT_EQ(client.Disconnect() + client.Disconnect(), 2);
    EXPECT_FALSE(client.IsConnected());
    EXPECT_EQ(client.Connect(), 1);
}

} // namespace
