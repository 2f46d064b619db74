#include "api/global_client.h"
#include "api/resource.h"
#include "support/fixture.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;

class Pairing : public WithTelevision {
protected:
    static int EnterPin(const std::string& pin)
    {
        fake::AnswerNextDialog(kOk, {{IDC_PIN, Wide(pin)}});
        return PinDialog(nullptr);
    }

    int EnterAddressAndPin(const std::string& pin)
    {
        fake::AnswerNextDialog(kOk,
                               {{IDC_IP_ADDRESS, Wide(tv.Address())}, {IDC_PORT, Wide(tv.Port())}});
        fake::AnswerNextDialog(kOk, {{IDC_PIN, Wide(pin)}});
        return ConnectIPDialog(nullptr);
    }
};

std::string RegisterRequest(const std::string& key)
{
    const auto file = nlohmann::json::parse(std::ifstream(SIGNED_MANIFEST_FILE));
    return R"({"id":8,"payload":{"client-key":")" + key +
           R"(","manifest":{"appVersion":"1.0","manifestVersion":1,"permissions":["LAUNCH",)"
           R"("LAUNCH_WEBAPP","TEST_OPEN","TEST_PROTECTED","CONTROL_AUDIO","CONTROL_DISPLAY",)"
           R"("CONTROL_INPUT_JOYSTICK","CONTROL_INPUT_MEDIA_RECORDING",)"
           R"("CONTROL_INPUT_MEDIA_PLAYBACK","CONTROL_INPUT_TV","CONTROL_POWER",)"
           R"("CONTROL_INPUT_TEXT","CONTROL_MOUSE_AND_KEYBOARD","READ_APP_STATUS",)"
           R"("READ_CURRENT_CHANNEL","READ_INPUT_DEVICE_LIST","READ_NETWORK_STATE",)"
           R"("READ_INSTALLED_APPS","READ_TV_CHANNEL_LIST","READ_SETTINGS",)"
           R"("WRITE_NOTIFICATION_TOAST"],"signatures":[{"signature":)" +
           file.at("signature").dump() + R"(,"signatureVersion":1}],"signed":)" +
           file.at("signed").dump() + R"(},"pairingType":"PIN"},"type":"register"})";
}

TEST_F(Pairing, ByPinAndThenByTheKeyThatItGave)
{
    Create();
    EXPECT_EQ(Connect(nullptr), -1);
    EXPECT_EQ(tv.TakeRequest(), RegisterRequest(""));
    EXPECT_EQ(ClientKey(), "");

    EXPECT_EQ(EnterPin(sim::kPin), 1);
    EXPECT_EQ(tv.TakeRequest(), R"({"id":8,"payload":{"pin":"00482913"},"type":"request",)"
                                R"("uri":"palm://pairing/setPin"})");
    EXPECT_EQ(ClientKey(), sim::kClientKey);

    EXPECT_EQ(Connect(nullptr), 1);
    EXPECT_EQ(tv.TakeRequest(), RegisterRequest(sim::kClientKey));
}

TEST_F(Pairing, TheRegisterReplyDecidesTheResultAndNeverTheKey)
{
    const std::pair<const char*, int> cases[] = {
        {R"({"payload":{"pairingType":"PIN"}})", -1},
        {R"({"payload":{"pairingType":"pin"}})", 1},
        {R"({"payload":{"pairingType":3}})", 1},
        {R"({"type":"registered","payload":{"client-key":"other"}})", 1},
        {R"({"type":7,"payload":null})", 1},
        {"null", 1},
        {R"({"type":"error","error":"403"})", 0},
        {R"({"type":"error","payload":{"pairingType":"PIN"}})", 0},
        {R"({"payload":"PIN"})", 0},
        {"[]", 0},
    };
    Create();
    for (const auto& [reply, result] : cases) {
        Reply(reply);
        EXPECT_EQ(Connect(L"mine"), result) << reply;
        EXPECT_EQ(ClientKey(), "mine");
    }
    Silence();
    EXPECT_EQ(Connect(nullptr), 0);
}

TEST_F(Pairing, OnlyARegisteredReplyWithAKeyPairs)
{
    Pair();
    for (const char* reply : {
             R"({"type":"error","payload":{"client-key":"k"}})",
             R"({"type":"Registered","payload":{"client-key":"k"}})",
             R"({"payload":{"client-key":"k"}})",
             R"({"type":"registered"})",
             R"({"type":"registered","payload":[]})",
             R"({"type":"registered","payload":{"client-key":1}})",
             R"("registered")",
         }) {
        Reply(reply);
        EXPECT_EQ(EnterPin("1"), 0) << reply;
    }

    // Not even this one, when it came before the PIN went out.
    tv.Do({{Action::Text, R"({"type":"registered","payload":{"client-key":"stale"}})"}});
    tv.Sync();
    Silence();
    EXPECT_EQ(EnterPin("1"), 0);
    EXPECT_EQ(ClientKey(), sim::kClientKey);
}

TEST_F(Pairing, AKeyKeepsEveryCharacter)
{
    Pair();
    Reply(R"({"type":"registered","payload":{"client-key":")"
          "\xF0\x9F\x93\xBA"
          R"(\ud83d\udd11"}})");
    ASSERT_EQ(EnterPin("1"), 1);
    tv.TakeRequest();
    Connect(nullptr);
    EXPECT_EQ(tv.TakeRequest(), RegisterRequest("\xF0\x9F\x93\xBA\xF0\x9F\x94\x91"));
}

TEST_F(Pairing, TheKeyNeverOverrunsTheHostsBuffer)
{
    Create();
    for (const std::size_t length : {3, 1023, 1024, 5000}) {
        Connect(std::wstring(length, L'k').c_str());
        std::string buffer(2000, '-');
        std::string expected = buffer;
        const std::size_t kept = std::min<std::size_t>(length, 1023);
        expected.replace(0, kept + 1, std::string(kept, 'k') + '\0');
        EXPECT_EQ(GetClientKey(buffer.data()), 1);
        EXPECT_EQ(buffer, expected) << length;
    }
}

TEST_F(Pairing, APinWithoutAConnectionFailsWithoutABox)
{
    Create();
    EXPECT_EQ(EnterPin(sim::kPin), 0);
    EXPECT_THAT(fake::TakeTrace(), ElementsAre("dialog 103"));
}

TEST_F(Pairing, ADialogThatEndsWithoutOkGivesItsResultAndDoesNothing)
{
    Pair();
    const std::pair<int, fake::Trace> cases[] = {
        {kCancel, {}},
        {3, {}},
        {-1, {"application box Dialog box could not be created!"}},
        {0, {"application box Unknown Error!"}},
        {9, {"application box Unknown Error!"}},
    };
    for (const auto& [result, boxes] : cases) {
        for (const auto dialog : {&PinDialog, &ConnectIPDialog}) {
            fake::AnswerNextDialog(result, {{IDC_PIN, L"1"}, {IDC_IP_ADDRESS, L"127.0.0.1"}});
            EXPECT_EQ(dialog(nullptr), result);
            const fake::Trace trace = fake::TakeTrace();
            EXPECT_EQ(fake::Trace(trace.begin() + 1, trace.end()), boxes);
        }
    }
    EXPECT_THAT(tv.TakeRequests(), IsEmpty());
}

TEST_F(Pairing, AnEmptyFieldIsAFailure)
{
    for (const int empty : {IDC_IP_ADDRESS, IDC_PORT}) {
        std::map<int, std::wstring> texts{{IDC_IP_ADDRESS, L"127.0.0.1"}};
        texts[empty] = L"";
        fake::AnswerNextDialog(kOk, texts);
        EXPECT_EQ(ConnectIPDialog(nullptr), 0);
        EXPECT_EQ(api::CurrentClient(), nullptr);
    }

    EXPECT_EQ(EnterAddressAndPin(""), 0);
    EXPECT_EQ(EnterPin(""), 0);
    EXPECT_THAT(tv.TakeRequests(), ElementsAre(RegisterRequest("")));

    Reply(R"({"type":"error"})");
    EXPECT_EQ(EnterAddressAndPin(""), 0);
    Reply(R"({"type":"registered"})"); // No PIN was asked for.
    EXPECT_EQ(EnterAddressAndPin(""), 1);
}

TEST_F(Pairing, TheAddressDialogReplacesTheClientAndPairsIt)
{
    Pair();
    EXPECT_EQ(EnterAddressAndPin(sim::kPin), 1);
    EXPECT_THAT(fake::TakeTrace(), ElementsAre("dialog 105", kWait, "dialog 103", kWait));
    EXPECT_EQ(tv.TakeRequest(), RegisterRequest(""));
    EXPECT_EQ(ClientKey(), sim::kClientKey);

    fake::AnswerNextDialog(kOk, {{IDC_IP_ADDRESS, Wide(tv.Address())}, {IDC_PORT, L"1"}});
    EXPECT_EQ(ConnectIPDialog(nullptr), 0);
    EXPECT_THAT(fake::TakeTrace(), ElementsAre("dialog 105", kConnectFailureBox));
    EXPECT_EQ(ClientKey(), "");
}

} // namespace
