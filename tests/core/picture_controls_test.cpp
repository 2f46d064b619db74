#include "support/fixture.h"

#include <thread>

namespace {

using PictureControls = Paired;

/// The result and the value.
std::pair<int, int> Read(int (*get)(short*))
{
    short value = 99;
    const int result = get(&value);
    return {result, value};
}

TEST_F(PictureControls, OneReadFillsTheCacheForAllFour)
{
    EXPECT_EQ(Read(GetBrightness), std::pair(1, 50));
    EndCalibration();
    SetModel(2);
    EXPECT_EQ(Read(GetContrast), std::pair(1, 85));
    EXPECT_EQ(Read(GetBacklight), std::pair(1, 100));
    EXPECT_EQ(Read(GetColor), std::pair(1, 55));
    EXPECT_THAT(tv.TakeRequests(),
                ElementsAre(HasSubstr("getSystemSettings"), HasSubstr("CAL_END")));
}

TEST_F(PictureControls, WhateverMayChangeThemClearsTheCache)
{
    const std::function<void()> changes[] = {
        [] { SetContrast(1); },
        [] { SetProfile(0); },
        [] { StartCalibration(L"1", L""); },
        [] { StartCalibration(L"not a number", L""); },
    };
    ASSERT_EQ(GetColor(nullptr), 1);
    for (const auto& change : changes) {
        change();
        tv.TakeRequests();
        EXPECT_EQ(GetColor(nullptr), 1);
        EXPECT_THAT(tv.TakeRequests(), testing::SizeIs(1));
    }
}

TEST_F(PictureControls, IntegersAndDecimalStringsAreValuesAndAllElseIsZero)
{
    const std::pair<std::string, int> cases[] = {
        {"50", 50},
        {"-3", -3},
        {"70000", 4464},
        {"40000", -25536},
        {"4294967301", 5},
        {"18446744073709551615", -1},
        {R"("50")", 50},
        {R"(" 42abc")", 42},
        {R"("-7")", -7},
        {R"("abc")", 0},
        {R"("4294967301")", -1},
        {R"("-4294967301")", 0},
        {"50.0", 0},
        {"5e1", 0},
        {"true", 0},
        {"null", 0},
        {"[5]", 0},
    };
    for (const auto& [json, value] : cases) {
        SetProfile(0);
        Reply(R"({"payload":{"settings":{"color":)" + json + "}}}");
        EXPECT_EQ(Read(GetColor), std::pair(1, value)) << json;
        EXPECT_EQ(Read(GetContrast), std::pair(1, 0));
    }
}

TEST_F(PictureControls, AReplyWithoutSettingsFailsAndIsNotCached)
{
    for (const char* reply : {
             R"({"type":"error","error":"401"})",
             R"({"type":"error","id":6,"payload":{}})",
             R"({"type":"error","id":6.0})",
             R"({"type":"error","id":"8"})",
             R"({"payload":{"settings":[]}})",
             R"({"payload":"settings"})",
             "[]",
             "null",
         }) {
        Reply(reply);
        EXPECT_EQ(Read(GetColor), std::pair(0, 0)) << reply;
        EXPECT_THAT(fake::TakeTrace(), ElementsAre(kWait)) << reply; // At once.
    }

    tv.Do({{Action::Text, R"({"payload":{"settings":{"color":1}}})"}}); // Before the request.
    tv.Sync();
    Silence();
    EXPECT_EQ(Read(GetColor), std::pair(0, 0));

    fake::Reset();
    tv.AnswerWith(sim::WellBehaved());
    EXPECT_EQ(Read(GetColor), std::pair(1, 55));
}

TEST_F(PictureControls, AreReadCorrectlyAfterPatternsFromATelevisionThatTakesItsTime)
{
    tv.AnswerWith(sim::WellBehaved(10ms));
    for (int round = 0; round < 10; ++round) {
        PatternWindow(0, 0, 0, 100, 100, 1023, 1023, 1023);
        SetPattern(1, 0, 1);
        std::this_thread::sleep_for(round * 5ms); // The measurement.
        SetBrightness(round);
        EXPECT_EQ(Read(GetBrightness), std::pair(1, round));
    }
}

TEST_F(PictureControls, AReadPassesOverWhatAnswersOtherRequests)
{
    const std::string answer = R"({"payload":{"settings":{"color":7}}})";
    for (const char* other : {
             "{}",
             R"({"type":"response","id":6,"payload":null})",
             R"({"payload":{"returnValue":true}})",
             R"({"payload":{"settings":null}})",
             R"({"type":"error","id":8})",
             R"({"type":"error","id":4294967302,"payload":{"settings":{"color":1}}})",
         }) {
        // Nor may one that follows at once displace the answer.
        tv.AnswerWith({{Action::Text, other}, {Action::Text, answer, 20ms}, {Action::Text, other}});
        SetProfile(0);
        EXPECT_EQ(Read(GetColor), std::pair(1, 7)) << other;
        EXPECT_THAT(fake::TakeTrace(), ElementsAre(kWait)) << other;
    }
}

TEST_F(PictureControls, WhatAReadPassesOverDoesNotProlongItAndStillEndsOtherWaits)
{
    Silence();
    tv.Flood({{Action::Text, "{}", 5ms}});
    EXPECT_EQ(Read(GetColor), std::pair(0, 0));
    EXPECT_THAT(fake::TakeTrace(), ElementsAre(kWait, "timed out"));

    fake::Reset();
    EXPECT_EQ(SetColor(1), 1);
    EXPECT_THAT(fake::TakeTrace(), ElementsAre(kWait));
}

} // namespace
