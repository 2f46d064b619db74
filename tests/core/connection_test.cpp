// The connection's life, the reply slot, and televisions that misbehave.
#include "api/global_client.h"
#include "support/fixture.h"

#include <nlohmann/json.hpp>

#include <set>
#include <thread>

namespace {

using testing::Contains;
using testing::Not;

// The parameter is the transport, so each test runs once for every one in kBothTransports.
class Connection : public Paired, public testing::WithParamInterface<sim::Transport> {
protected:
    Connection() : Paired(GetParam()) {}

    // Puts the television's answers back to normal, then connects anew. A trace of just two waits
    // shows that neither call timed out or raised a box.
    void ExpectRecovery()
    {
        fake::Reset();
        tv.AnswerWith(sim::WellBehaved());
        tv.StallAt(sim::Stall::Never);
        short contrast = 0;
        EXPECT_EQ(Connect(nullptr), 1);
        EXPECT_EQ(GetContrast(&contrast), 1);
        EXPECT_EQ(contrast, 85);
        EXPECT_THAT(fake::TakeTrace(), ElementsAre(kWait, kWait));
    }

    /// Sends the pings in one piece, and returns when the client has handled them.
    void PingInBulk(const std::string& body, int count)
    {
        // 0x89 is a complete ping frame, and a size in a single byte allows for at most 125 bytes
        // of body.
        const std::string frame = std::string{'\x89', static_cast<char>(body.size())} + body;
        fake::Reset();
        fake::SetPatience(200s);
        // The television now answers nothing by itself, so the text behind the pings is what ends
        // the wait in EndCalibration. By then the client has read all the pings ahead of it.
        tv.AnswerWith(sim::Actions());
        tv.Do({{Action::Raw, Repeat(frame, count)}, {Action::Text, "{}"}});
        EXPECT_EQ(EndCalibration(), 1);
        EXPECT_THAT(fake::TakeTrace(), ElementsAre(kWait));
    }

    /// All pongs that the client has sent or queued so far.
    std::vector<std::string> Pongs()
    {
        // The pattern request queues up behind the pongs, so when the television has it, they have
        // arrived as well. Older commands are taken and dropped on the way.
        SetPattern(0, 0, 0);
        while (TakeCommand() != "PTN_CTRL") {
        }
        return tv.Recorded().pongs;
    }

    /// Sends count as sent until the client has noticed that the connection is gone.
    static void ExpectSendsToFail()
    {
        for (int i = 0; i < 500 && SetPattern(0, 0, 0) == 1; ++i)
            std::this_thread::sleep_for(10ms);
        // The trace of the loop depends on how many tries it took, so it is cleared before the one
        // call that is checked.
        fake::TakeTrace();
        EXPECT_EQ(EndCalibration(), 0);
        EXPECT_THAT(fake::TakeTrace(), ElementsAre(kSendFailureBox));
    }
};
INSTANTIATE_TEST_SUITE_P(Over, Connection, kBothTransports, testing::PrintToStringParamName());

/// Two time-outs of 5 s, and room for a slow machine.
constexpr double kLongestStall = 25;
// Just under a single time-out, so anything faster cannot have waited for one to run out.
constexpr double kNoStall = 4.9;

TEST_P(Connection, ReleaseEndsTheCalibrationAndClosesNormally)
{
    ReleaseLGClient();
    EXPECT_THAT(fake::TakeTrace(), ElementsAre(kWait, "pause 1000", "pause 1000"));
    EXPECT_EQ(TakeCommand(), "CAL_END");
    EXPECT_THAT(tv.Await([](const sim::Record& now) { return !now.closes.empty(); }).closes,
                ElementsAre("1000 Normal"));
    EXPECT_EQ(GetClientKey(nullptr), -1);

    // A client that never connected goes through the same pauses, but its request fails, which
    // shows the box in place of the wait.
    Create();
    ReleaseLGClient();
    EXPECT_THAT(fake::TakeTrace(), ElementsAre(kSendFailureBox, "pause 1000", "pause 1000"));
    EXPECT_EQ(GetClientKey(nullptr), -1);
}

TEST_P(Connection, AnotherConnectClosesTheFirstAndForgetsItsMessages)
{
    // The message waits unread when the client connects again. If it were kept, the new
    // registration could take it for its own answer and return -1 instead of 1.
    tv.Do({{Action::Text, R"({"payload":{"pairingType":"PIN"}})"}});
    tv.Sync();
    ExpectRecovery();
    const sim::Record record = tv.Recorded();
    EXPECT_EQ(record.connections, 2);
    EXPECT_THAT(record.closes, ElementsAre("1000 Normal"));
}

TEST_P(Connection, RecoversWhenTheTelevisionHangsUpDuringACall)
{
    for (const Action::Kind hangUp : {Action::Drop, Action::Close}) {
        tv.AnswerWith({{hangUp}});
        fake::SetPatience(300ms);
        SetProfile(0);
        // The hang-up comes in place of an answer, so the wait runs out its 300 ms and the call
        // fails.
        EXPECT_EQ(GetColor(nullptr), 0);
        EXPECT_THAT(fake::TakeTrace(), ElementsAre(kWait, "timed out"));
        ExpectSendsToFail();
        ExpectRecovery();
    }
}

TEST_P(Connection, SurvivesAHangUpFromBeforeItsOwnCloseToAfterIt)
{
    using Clock = std::chrono::steady_clock;
    // The client closes 0 to 800 µs after the order to hang up, so up to 400 µs on either side of
    // the hang-up. As 37 and 801 share no factor, 801 rounds hit each microsecond once: round 21
    // aims at 777, round 22 at 814 − 801 = 13.
    constexpr auto kHangUp = 400us;
    const Clock::time_point enough = Clock::now() + 15s;
    for (int round = 0; round < 5000 && Clock::now() < enough; ++round) {
        // Steps of 37 cover the whole range early, also where rounds are slow.
        const Clock::time_point close = Clock::now() + round * 37us % (2 * kHangUp + 1us);
        tv.Do({{round % 4 == 0 ? Action::Close : Action::Drop, "", kHangUp}});
        // This spins because a sleep could overshoot by far more than one step.
        while (Clock::now() < close) {
        }
        // Connect first has to close the old connection, which is the close that races with the
        // hang-up.
        ASSERT_LT(SecondsFor([] { ASSERT_EQ(Connect(nullptr), 1); }), kNoStall) << round;
    }
}

TEST_P(Connection, RecoversFromATelevisionThatStopsReading)
{
    tv.AnswerWith({{Action::Freeze}});
    // No answer will come, so each write waits this long and still returns 1.
    fake::SetPatience(10ms);
    SetModel(3);
    const Values table = Noise(QUORVEX_LUT_3D_33_VALUES);
    for (int i = 0; i < 30; ++i) // More than the sockets' buffers take.
        EXPECT_EQ(Write3DLut(L"BT709", table.data(), 0), 1);
    // The old connection has unsent data that nobody reads, so closing it may take time-outs, but
    // only a bounded number.
    EXPECT_LT(SecondsFor([&] { ExpectRecovery(); }), kLongestStall);
}

TEST_P(Connection, DropsAClientWhoseCloseIsNeverAnswered)
{
    // The last request of the release still gets its answer. The freeze right after it leaves the
    // close as the part that goes unanswered.
    tv.AnswerWith({{Action::Text, "{}"}, {Action::Freeze}});
    EXPECT_LT(SecondsFor(ReleaseLGClient), kLongestStall);
}

TEST_P(Connection, GivesUpOnAStalledHandshakeAndIsThenUnconnected)
{
    for (const sim::Stall stall : {sim::Stall::AfterAccept, sim::Stall::BeforeUpgrade}) {
        tv.StallAt(stall);
        EXPECT_LT(SecondsFor([] { EXPECT_EQ(Connect(nullptr), 0); }), kLongestStall);
        EXPECT_THAT(fake::TakeTrace(), ElementsAre(kConnectFailureBox));
        ExpectSendsToFail();
    }
    ExpectRecovery();
}

TEST_P(Connection, FailsOnAMalformedHandshake)
{
    for (const sim::Handshake& handshake : {sim::Handshake{101, ";"}, sim::Handshake{999}}) {
        tv.ShakeHandsWith(handshake);
        EXPECT_EQ(Connect(nullptr), 0);
        EXPECT_THAT(fake::TakeTrace(), ElementsAre(kConnectFailureBox));
    }
    // ExpectRecovery does not reset the handshake, so it has to be put right here.
    tv.ShakeHandsWith({});
    ExpectRecovery();
}

TEST_P(Connection, EndsAtOnceOnFramesAgainstTheRules)
{
    // Fills the eight-byte length field with the largest size_t: eight bytes of FF, or four zeros
    // and four FF where size_t has four bytes. Added to the first fragment's single byte it wraps
    // round to 0, which a check of the plain sum would let pass.
    const std::string largestSize =
        std::string(8 - sizeof(std::size_t), '\0') + std::string(sizeof(std::size_t), '\xFF');
    // Each code is the one the client must close with: 1007 for bad data, 1009 for too large a
    // message, 1002 for a breach of protocol. The bytes 01 01 in the last case make the code 257,
    // below the lowest valid one of 1000.
    const std::pair<std::string, const char*> cases[] = {
        {"\x81\x03\"\xFF\"", "1007"},                // A text that is not UTF-8.
        {"\x01\x01x\x80\x7F" + largestSize, "1009"}, // Fragments whose sizes add up to 0.
        {Repeat("\x88\x02\x01\x01", 3), "1002"},     // Closes with an invalid code.
    };
    for (const auto& [frames, code] : cases) {
        // Closes add up over the cases, so the count beforehand tells this one from the earlier
        // ones.
        const std::size_t closes = tv.Recorded().closes.size();
        tv.Do({{Action::Raw, frames}});
        EXPECT_THAT(tv.Await([&](const sim::Record& now) {
                          return now.closes.size() > closes;
                      }).closes.back(),
                    testing::StartsWith(code));
        SetProfile(0);
        EXPECT_LT(SecondsFor([&] { ExpectRecovery(); }), kNoStall) << code;
    }
}

TEST_P(Connection, AnswersEveryPingOfATelevisionThatReads)
{
    const std::string longest(125, 'x');
    PingInBulk("", 20000);
    // At 131 bytes a pong these make 1310000 bytes, against a backlog of 1048576, so none is lost
    // only if the client sends while it still reads.
    PingInBulk(longest, 10000); // More than may wait at one time.
    std::vector<std::string> expected(20000);
    expected.resize(30000, longest);
    // Compared as one truth value, so that a failure does not print 30000 strings.
    EXPECT_TRUE(Pongs() == expected);
}

#if defined(NDEBUG) && !defined(_WIN32) // Too many pings for the sanitizers and for Wine.
TEST_P(Connection, KeepsUpWithPingsWhosePongsAreFourTimesAsLong)
{
    constexpr int kPings = 250000;
    // A ping takes 3 bytes. Its masked echo takes 7 and the empty pong 6, so 13 bytes go out for
    // every 3 that come in.
    PingInBulk("1", kPings); // As JSON, each also gets an empty pong.
    const std::vector<std::string> pongs = Pongs();
    EXPECT_EQ(std::count(pongs.begin(), pongs.end(), "1"), kPings);
}
#endif

TEST_P(Connection, DropsPongsBeyondABacklogOfOneMebibyte)
{
    // All pongs must wait behind one request that is larger than the sockets' buffers.
    tv.AnswerWith({{Action::Text, "{}"}, {Action::Freeze}});
    // The answer to this request comes just before the freeze, so what is sent from here on stays
    // unread.
    EndCalibration();
    fake::SetPatience(10ms);
    const float matrix[9] = {};
    EXPECT_EQ(SendCSCMatrix(std::wstring(8 << 20, L'x').c_str(), matrix), 1);

    // 7900 · 131 = 1034900 leaves 13676 bytes. 2279 empty pongs fill 13674 of them, and one more
    // still starts within the limit, which makes 2280.
    PingInBulk(std::string(125, 'x'), 7900); // 131 bytes each, which leaves room for 2280 of 6.
    PingInBulk("", 5000);
    PingInBulk("{}", 100);
    // Pongs waits until a later request is read, so the thaw must come before it.
    tv.Do({{Action::Thaw}});
    EXPECT_EQ(Pongs().size(), 7900U + 2280U);
}

TEST_P(Connection, SurvivesAFloodWhileReconnectedReplacedAndReleased)
{
    const std::function<void()> endings[] = {[] { Connect(nullptr); }, [this] { Create(); },
                                             ReleaseLGClient};
    for (int round = 0; round < 12; ++round) {
        // The round before may have released the client, so each starts with a new one.
        Create();
        ASSERT_NE(Connect(nullptr), 0);
        const std::size_t pongs = tv.Recorded().pongs.size();
        tv.Flood({{Action::Text, R"({"payload":{"settings":{}}})"},
                  {Action::Ping, "{}"},
                  {Action::Binary, "\xFF"},
                  {Action::Pong, "1"}});
        // Five more pongs show that the flood is under way before the client is used and ended.
        tv.Await([&](const sim::Record& now) { return now.pongs.size() > pongs + 4; });

        EXPECT_EQ(SetBrightness(round), 1);
        EXPECT_LT(SecondsFor(endings[round % 3]), kLongestStall);
    }
    EXPECT_THAT(fake::TakeTrace(), Not(Contains(testing::StartsWith("box"))));
}

TEST_P(Connection, EightThreadsLoseAndGarbleNothing)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 6;
    const ScratchFolder folder;
    const std::wstring path = (folder.Path() / "shared.csv").wstring();

    const auto host = [&](int id) {
        // The id seeds the noise, so data mixed up between two calls would match no expected
        // table.
        const Values table = Noise(QUORVEX_LUT_3D_17_VALUES, id);
        EXPECT_EQ(Write3DLut(L"T", table.data(), 0), 1);
        EXPECT_EQ(Write1DLut(table.data(), QUORVEX_LUT_1D_VALUES), 1);
        EXPECT_EQ(SetTonemap(id, 0, 0, 0, 0, 0, 0), 1);
        EXPECT_EQ(SetContrast(id), 1);
        EXPECT_EQ(EnablePrePostLuts(1, id), 1);
        EXPECT_EQ(PatternWindow(id, 0, 0, 0, 0, 0, 0, 0), 1);
        EXPECT_EQ(GetColor(nullptr), 1);
        // Model 3 would call for the table of 33 points, but the one that the threads pass has 17.
        EXPECT_EQ(SetModel(id % 3) + SetProfile(id), 2);
        // All threads share this path, so saves and loads of the same file overlap.
        EXPECT_EQ(Save1DLut(path.c_str(), table.data(), QUORVEX_LUT_1D_VALUES), 1);
        EXPECT_EQ(Load1DLut(path.c_str()), 1);
        EXPECT_EQ(ClientKey(), sim::kClientKey);
    };
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([&, thread] {
            for (int round = 0; round < kRounds; ++round)
                host(thread * kRounds + round);
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    // Threads may interleave in any order, but each request must arrive just as often as it was
    // sent. Multisets keep that count, also for the value 1, which all 48 ids send.
    std::multiset<std::string> expected, received;
    for (int id = 0; id < kThreads * kRounds; ++id) {
        const auto word = static_cast<unsigned short>(id);
        expected.insert({Base64(Noise(QUORVEX_LUT_3D_17_VALUES, id)),
                         Base64(Noise(QUORVEX_LUT_1D_VALUES, id)), Base64({word, 0, 0, 0, 0, 0, 0}),
                         Base64({word}), Base64({1}), std::to_string(id)});
    }
    // Requests with neither field are left out of the comparison.
    for (const std::string& request : tv.TakeRequests()) {
        const nlohmann::json payload = nlohmann::json::parse(request).at("payload");
        if (payload.contains("winId"))
            received.insert(payload.at("winId").dump());
        else if (payload.contains("data"))
            received.insert(payload.at("data").get<std::string>());
    }
    EXPECT_TRUE(received == expected) << received.size() << " of " << expected.size();
}

using Connecting = WithTelevision;

TEST_F(Connecting, WhereNothingListensShowsOneBoxAndStillKeepsTheKey)
{
    // The second is the port that gets a secure connection, and the last is beyond the highest
    // port, 65535. All must fail alike.
    for (const wchar_t* port : {L"1", L"3001", L"99999"}) {
        CreateLGSJ9500Client(Wide(tv.Address()).c_str(), port);
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(Connect(L"kept"), 0);
            EXPECT_THAT(fake::TakeTrace(), ElementsAre(kConnectFailureBox));
        }
        EXPECT_EQ(ClientKey(), "kept");
    }
}

TEST_F(Connecting, ToSomethingThatIsNoUriShowsNothing)
{
    // In the last one the # starts a fragment, which a WebSocket URI may not have.
    for (const wchar_t* address : {L"", L"two words", L"127.0.0.1#x"}) {
        CreateLGSJ9500Client(address, L"3000");
        EXPECT_EQ(Connect(nullptr), 0);
        EXPECT_EQ(Connect(nullptr), 0);
    }
    EXPECT_THAT(fake::TakeTrace(), IsEmpty());
}

TEST_F(Connecting, LetsNoOtherThreadInBeforeTheRegistration)
{
    Create();
    for (int attempt = 1; attempt <= 20; ++attempt) {
        std::thread other([&] {
            // Connections add up over the attempts, so the number tells when this one has been
            // accepted. SetPattern then tries to get in while Connect is still at work.
            tv.Await([&](const sim::Record& now) { return now.connections == attempt; });
            SetPattern(0, 0, 0);
        });
        EXPECT_EQ(Connect(nullptr), -1);
        other.join();
    }
}

TEST_F(Connecting, LosesNoMessageThatComesWithTheHandshake)
{
    Create();
    tv.GreetWith({{Action::Text, R"({"payload":{"pairingType":"PIN"}})"}});
    // With no answers to requests, the -1 can only come from the greeting sent along with the
    // handshake.
    tv.AnswerWith(sim::Actions());
    for (int attempt = 0; attempt < 20; ++attempt)
        ASSERT_EQ(Connect(nullptr), -1);
}

using ReplySlot = Paired;

TEST_F(ReplySlot, HoldsTheLastMessageUntilOneWaitTakesIt)
{
    Silence();
    // A pong that holds JSON fills the slot as well, and replaces the text before it. SetPattern
    // waits for no reply and leaves it there, Register takes it, and EndCalibration finds the slot
    // empty.
    tv.Do({{Action::Text, "{}"}, {Action::Pong, R"({"payload":{"pairingType":"PIN"}})"}});
    tv.Sync();
    EXPECT_EQ(SetPattern(0, 0, 0), 1);
    EXPECT_EQ(api::CurrentClient()->Register(), -1);
    EXPECT_EQ(EndCalibration(), 1);
    EXPECT_THAT(fake::TakeTrace(), ElementsAre(kWait, kWait, "timed out"));
}

TEST_F(ReplySlot, IgnoresAllButJsonText)
{
    Silence();
    // The texts are empty, no JSON, cut off, two values in one, and nested too deep, and the first
    // pong is not UTF-8. Even a ping of valid JSON draws its extra pong without filling the slot.
    tv.Do({
        {Action::Binary, "{}"},
        {Action::Text, ""},
        {Action::Text, "word"},
        {Action::Text, R"({"cut":"of)"},
        {Action::Text, "{} {}"},
        {Action::Text, std::string(100000, '[') + std::string(100000, ']')},
        {Action::Pong, "\"\xFF\""},
        {Action::Ping, "word"},
        {Action::Ping, "{}"},
    });
    tv.Sync();
    EXPECT_EQ(EndCalibration(), 1);
    EXPECT_THAT(fake::TakeTrace(), ElementsAre(kWait, "timed out"));
    // The empty one is ours, and the WebSocket library echoes every ping by itself.
    EXPECT_THAT(tv.Recorded().pongs, ElementsAre("word", "", "{}"));
}

} // namespace
