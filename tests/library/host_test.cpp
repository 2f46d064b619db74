// The finished library in real time: its pauses and waits, and hosts that come and go.
#include "library/library.h"
#include "support/helpers.h"

#include <future>

namespace {

using sim::Action;

#ifdef __SANITIZE_THREAD__
constexpr double kPromptly = 30; // It makes every exit take seconds.
#else
constexpr double kPromptly = 4.5; // Less than waiting out a frozen television.
#endif

// Each test is run once per transport, against a television of its own.
class Host : public testing::TestWithParam<sim::Transport> {
protected:
    void Pair(const Library& library)
    {
        CALL(library, CreateLGSJ9500Client)(Wide(tv.Address()).c_str(), Wide(tv.Port()).c_str());
        ASSERT_EQ(CALL(library, Connect)(Wide(sim::kClientKey).c_str()), 1);
    }

    // It starts with a space so that it can be appended straight to a command line.
    std::string Where() const { return " " + tv.Address() + " " + tv.Port(); }

    sim::Television tv{GetParam()};
};
INSTANTIATE_TEST_SUITE_P(Over, Host, kBothTransports, testing::PrintToStringParamName());

TEST_P(Host, TheExampleRunsAWholeCalibration)
{
    const ScratchFolder folder; // For the tables that it saves.
    tv.AnswerWith(sim::WellBehaved(std::chrono::milliseconds(20)));
    // The example runs inside the scratch folder, hence "../calibrate". The test must step back
    // out afterwards, because programs and the library are found from the current folder.
    std::filesystem::current_path(folder.Path());
    EXPECT_EQ(RunProgram("../calibrate" + Where() + " " + sim::kClientKey), 0);
    std::filesystem::current_path("..");
    EXPECT_THAT(tv.Recorded().requests, testing::SizeIs(13));
}

TEST_P(Host, LoadsUsesReleasesAndUnloadsManyTimesOver)
{
    // The temporary Library lasts until the end of the statement, so every round loads, calls and
    // unloads.
    for (int round = 0; round < 50; ++round)
        ASSERT_EQ(CALL(Library(), GetVer)(), 1010);

    for (int round = 0; round < 8; ++round) {
        const Library library;
        // A freshly loaded library has no client yet, so nothing may survive from the round
        // before.
        EXPECT_EQ(CALL(library, GetClientKey)(nullptr), -1);
        Pair(library);
        EXPECT_EQ(CALL(library, Connect)(nullptr), 1);
        short color = 0;
        EXPECT_EQ(CALL(library, SetColor)(round), 1);
        EXPECT_EQ(CALL(library, GetColor)(&color), 1);
        EXPECT_EQ(color, round);
        // Releasing includes a pause of about two seconds, and the bound leaves a little room for
        // the clock.
        EXPECT_GE(SecondsFor(CALL(library, ReleaseLGClient)), 1.95);
    }
}

TEST_P(Host, LeavesPromptlyWhileConnected)
{
    // The three televisions answer properly, fall silent after one message, or keep sending
    // without being asked.
    const sim::Responder televisions[] = {
        sim::WellBehaved(),
        [](const std::string&) {
            return sim::Actions{{Action::Text, "{}"}, {Action::Freeze}};
        },
        [this](const std::string&) {
            tv.Flood({{Action::Text, "{}"}, {Action::Ping, "{}"}});
            return sim::Actions();
        },
    };
    for (const sim::Responder& television : televisions) {
        tv.AnswerWith(television);
        for (const std::string how : {"exit", "unload", "late"}) {
            auto status =
                std::async(std::launch::async, RunProgram, "leaving-host " + how + Where());
            // Waiting for the registration keeps the program's start and connection out of the
            // measured time. Status 42 is the host's own, so a crash or a failed connection does
            // not pass for a clean exit.
            EXPECT_THAT(tv.TakeRequest(), testing::HasSubstr("register"));
            EXPECT_LT(SecondsFor([&] { EXPECT_EQ(status.get(), 42) << how; }), kPromptly) << how;
        }
    }
}

// The long wait is run over the plain transport alone.
class SlowHost : public Host {};
INSTANTIATE_TEST_SUITE_P(Over, SlowHost, testing::Values(sim::Transport::Plain),
                         testing::PrintToStringParamName());

TEST_P(SlowHost, WaitsThirtySecondsForASilentTelevision)
{
    const Library library;
    Pair(library);
    // With no actions to perform, the television never answers, yet SetColor must still give 1
    // once its wait is over.
    tv.AnswerWith(sim::Actions());
    const double waited = SecondsFor([&] { EXPECT_EQ(CALL(library, SetColor)(1), 1); });
    EXPECT_GT(waited, 29.9);
    EXPECT_LT(waited, 30 + kPromptly);

    // The television answers again before the release, so that only the release's own pause is
    // timed.
    tv.AnswerWith(sim::WellBehaved());
    EXPECT_LT(SecondsFor(CALL(library, ReleaseLGClient)), 2 + kPromptly);
}

} // namespace
