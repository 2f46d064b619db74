// Every request, to the byte, and what its export does after the send.
#include "api/global_client.h"
#include "support/fixture.h"

namespace {

std::string Envelope(int id, const std::string& payload)
{
    return R"({"id":)" + std::to_string(id) + R"(,"payload":{)" + payload +
           R"(},"type":"request","uri":"palm://externalpq/setExternalPqData"})";
}

constexpr const char* kSettings = R"("picMode":"cinema","profileNo":3,"programID":-7)";
constexpr const char* kWithoutPicMode = R"("profileNo":3,"programID":-7)";
constexpr const char* kCalibration = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA4C2QO36MOb19P4U/";
constexpr const char* kWords = "unsigned integer16";

std::string Data(int id, const std::string& command, const std::string& type, int count,
                 const std::string& data, const std::string& settings = kSettings, int opt = 1)
{
    return Envelope(id, R"("command":")" + command + R"(","data":")" + data + R"(","dataCount":)" +
                            std::to_string(count) + R"(,"dataOpt":)" + std::to_string(opt) +
                            R"(,"dataType":")" + type + R"(",)" + settings);
}

struct Request {
    std::function<int()> call;
    std::string wire;
    fake::Trace afterSend;
};

/// For a client with model 4 and kSettings.
std::vector<Request> AllRequests()
{
    static const Values noise = Noise(QUORVEX_LUT_3D_33_VALUES);
    static const float matrix[9] = {1, 0, 0, 0, 1, 0, 0, -2, 1};
    static const unsigned char bytes[] = {0xFB, 0xFF, 0x00, 0x01};
    const fake::Trace waits{kWait}, pauses{"pause 500"}, returns;

    const auto table = [](const char* command, int count, int opt = 1) {
        return Data(8, command, kWords, count, Base64(Noise(count)), kSettings, opt);
    };
    const auto word = [](const char* command, const char* data) {
        return Data(6, command, kWords, 1, data);
    };
    const auto dolby = [](int count, const std::string& data) {
        return Data(8, "DOLBY_CFG_DATA", "unsigned char", count, data, kWithoutPicMode);
    };

    return {
        {[] { return StartCalibration(L"-7", L"cinema"); },
         Data(8, "CAL_START", "float", 9, kCalibration),
         {"pause 2000", kWait}},
        {EndCalibration, Data(1, "CAL_END", "float", 9, kCalibration), waits},

        {[] { return SendCSCMatrix(L"BT709", matrix); },
         Data(8, "BT709_3BY3_GAMUT_DATA", "float", 9,
              "AACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAAMAAAIA/"),
         waits},
        {[] { return Write1DLut(noise.data(), 5000); }, table("1D_DPG_DATA", 3072), waits},
        {[] { return Write3DLut(L"", noise.data(), 1); }, table("_3D_LUT_DATA", 107811), waits},
        {[] { return WriteUniformity(noise.data(), 1, 2); }, table("1D_UNIFORMITY_DATA", 12320),
         waits},
        {[] { return WriteUniformity(noise.data(), 1, 256); },
         table("1D_UNIFORMITY_DATA", 12320, 0), waits},
        {[] { return LoadPreMade1DLut(9, 10); },
         Data(8, "1D_DPG_DATA", kWords, 3072, std::string(8192, 'A')), waits},

        {[] { return SetBrightness(-1); }, word("BRIGHTNESS_UI_DATA", "//8="), waits},
        {[] { return SetContrast(65536); }, word("CONTRAST_UI_DATA", "AAA="), waits},
        {[] { return SetBacklight(0x1234); }, word("BACKLIGHT_UI_DATA", "NBI="), waits},
        {[] { return SetColor(50); }, word("COLOR_UI_DATA", "MgA="), waits},
        {[] { return GetColor(nullptr); },
         R"({"id":6,"payload":{"category":"picture","keys":["contrast","backlight","brightness",)"
         R"("color"]},"type":"request","uri":"palm://settings/getSystemSettings"})",
         waits},

        {[] { return EnableMatrixPrePostLuts(256, 0); }, word("1D_2_2_EN", "AQA="), pauses},
        {[] { return EnablePrePostLuts(0, -1); }, word("1D_0_45_EN", "AAA="), pauses},
        {[] { return SetTonemap(1, 2, 3, 4, 5, 65542, -1); },
         Data(8, "1D_TONEMAP_PARAM", kWords, 7, "AQACAAMABAAFAAYA//8=", kWithoutPicMode), returns},
        {[] {
             return WriteDolbyVision(reinterpret_cast<const unsigned char*>(noise.data()), 8192);
         },
         dolby(8192, Base64(Noise(4096))), returns},
        {[] { return WriteDolbyVision(bytes, 4); }, dolby(4, "+/8AAQ=="), returns},
        {[] { return WriteDolbyVision(nullptr, 0); }, dolby(0, ""), returns},

        {[] { return SetPattern(2, -1, 65537); },
         Envelope(8, R"("command":"PTN_CTRL","enable":"true","numOfBox":1,"programID":-7,)"
                     R"("ptnType":65535)"),
         returns},
        {[] { return SetPattern(65536, 3, 2); },
         Envelope(8, R"("command":"PTN_CTRL","enable":"false","numOfBox":2,"programID":-7,)"
                     R"("ptnType":3)"),
         returns},
        {[] { return PatternWindow(70000, -1, 2, 3, 4, 5, 6, 70000); },
         Envelope(8, R"("command":"PTN_SINGLE_WINBOX_ATTR","fillB":70000,"fillG":6,"fillR":5,)"
                     R"("height":4,"programID":-7,"startX":4294967295,"startY":2,"width":3,)"
                     R"("winId":4464)"),
         returns},
        {[] { return PatternGradation(-2, 1, 2, 3, 4, 5, -5, 7); },
         Envelope(8, R"("barId":65534,"command":"PTN_SINGLE_GRADATION_ATTR","programID":-7,)"
                     R"("startB":3,"startG":2,"startR":1,"stepB":4294967291,"stepG":5,"stepR":4,)"
                     R"("strideSize":7)"),
         returns},
    };
}

class Requests : public Paired, public testing::WithParamInterface<sim::Transport> {
protected:
    Requests() : Paired(GetParam()) {}
};
INSTANTIATE_TEST_SUITE_P(Over, Requests, kBothTransports, testing::PrintToStringParamName());

TEST_P(Requests, GoOutExactlyAndThenWaitPauseOrReturn)
{
    SetModel(4);
    SetProfile(3);
    for (const Request& request : AllRequests()) {
        SCOPED_TRACE(request.wire.substr(0, 80));
        EXPECT_EQ(request.call(), 1);
        EXPECT_EQ(fake::TakeTrace(), request.afterSend);
        EXPECT_THAT(tv.TakeRequests(), ElementsAre(request.wire));
    }
}

using Unconnected = WithTelevision;

TEST_F(Unconnected, EveryRequestShowsOneBoxStillPausesAndAwaitsNothing)
{
    Create();
    for (const Request& request : AllRequests()) {
        SCOPED_TRACE(request.wire.substr(0, 80));
        std::vector<testing::Matcher<std::string>> expected{kSendFailureBox};
        std::copy_if(request.afterSend.begin(), request.afterSend.end(),
                     std::back_inserter(expected), [](const auto& step) { return step != kWait; });
        EXPECT_EQ(request.call(), 0);
        EXPECT_THAT(fake::TakeTrace(), testing::ElementsAreArray(expected));
    }
}

TEST_F(Unconnected, WithoutAClientNothingHappens)
{
    for (const Request& request : AllRequests())
        EXPECT_EQ(request.call(), 0) << request.wire.substr(0, 80);

    char key = 'x';
    short value = 5;
    int count = 5;
    Values lut(QUORVEX_LUT_1D_VALUES);
    EXPECT_EQ(GetClientKey(&key), -1);
    EXPECT_THAT((std::vector{SetModel(1), SetProfile(1), Connect(nullptr), PinDialog(nullptr),
                             GetColor(&value), Get1DLut(L"x", lut.data(), &count),
                             Save1DLut(L"x", lut.data(), 0)}),
                testing::Each(0));
    ReleaseLGClient();
    InitializeMFC();
    EXPECT_EQ(std::tuple(key, value, count), std::tuple('x', 5, 5));
    EXPECT_THAT(fake::TakeTrace(), IsEmpty());
}

TEST_F(Paired, WhatACallStoresStaysWhenItsSendFails)
{
    ASSERT_EQ(GetColor(nullptr), 1);
    api::CurrentClient()->Disconnect();
    EXPECT_EQ(SetColor(1), 0);
    EXPECT_EQ(GetColor(nullptr), 0); // Not from the cache.

    const Values noise = Noise(QUORVEX_LUT_3D_17_VALUES);
    EXPECT_EQ(StartCalibration(L"-7", L"cinema"), 0);
    EXPECT_EQ(Write1DLut(noise.data(), QUORVEX_LUT_1D_VALUES), 0);
    EXPECT_EQ(Write3DLut(L"KEPT", noise.data(), 0), 0);

    ASSERT_EQ(Connect(nullptr), 1);
    tv.TakeRequests();
    SetProfile(3);
    Write1DLut(nullptr, 0);
    api::CurrentClient()->Send3DLut();
    EXPECT_THAT(tv.TakeRequests(),
                ElementsAre(Data(8, "1D_DPG_DATA", kWords, 3072, Base64(Noise(3072))),
                            Data(8, "KEPT_3D_LUT_DATA", kWords, 14739, Base64(noise))));
}

TEST_F(Paired, RefusedArgumentsSendAndChangeNothing)
{
    SetModel(4);
    const Values noise = Noise(QUORVEX_LUT_3D_33_VALUES);
    ASSERT_EQ(Write3DLut(L"KEPT", noise.data(), 0), 1);
    const ScratchFolder folder;
    const std::wstring path = (folder.Path() / "lut.csv").wstring();
    ASSERT_EQ(Save3DLut(path.c_str(), noise.data(), QUORVEX_LUT_3D_33_VALUES), 1);
    tv.TakeRequests();

    Values out(QUORVEX_LUT_3D_33_VALUES);
    const float matrix[9] = {};
    const std::vector<unsigned char> block(QUORVEX_DOLBY_VISION_MAX_BYTES + 1);
    int count = 5;
    CreateLGSJ9500Client(nullptr, L"3000");
    CreateLGSJ9500Client(L"127.0.0.1", nullptr);
    const std::vector results{
        GetClientKey(nullptr),
        StartCalibration(nullptr, L"other"),
        StartCalibration(L"2", nullptr),
        SendCSCMatrix(nullptr, matrix),
        SendCSCMatrix(L"OTHER", nullptr),
        Write1DLut(nullptr, 1),
        Write3DLut(nullptr, out.data(), 0),
        Write3DLut(L"OTHER", nullptr, 0),
        WriteUniformity(nullptr, 0, 1),
        Send8BitTo10BitLut(nullptr, 0),
        LoadPreMade3DLut(nullptr, 3, 0),
        Load1DLut(nullptr),
        Load3DLut(0, nullptr),
        Get1DLut(path.c_str(), nullptr, &count),
        Get3DLut(nullptr, out.data(), &count),
        Get3DLut(path.c_str(), nullptr, &count),
        Get3DLut(path.c_str(), out.data(), nullptr),
        Save1DLut(nullptr, out.data(), 1),
        Save1DLut(path.c_str(), nullptr, 1),
        Save3DLut(path.c_str(), nullptr, 1),
        WriteDolbyVision(nullptr, 1),
        WriteDolbyVision(block.data(), QUORVEX_DOLBY_VISION_MAX_BYTES + 1),
        WriteDolbyVision(block.data(), 0xFFFFFFFF),
    };
    EXPECT_THAT(results, testing::Each(0));
    EXPECT_EQ(count, 5);
    EXPECT_THAT(tv.TakeRequests(), IsEmpty());

    ASSERT_EQ(Load3DLut(0, path.c_str()), 1);
    EXPECT_EQ(tv.TakeRequest(), Data(8, "KEPT_3D_LUT_DATA", kWords, 107811, Base64(noise),
                                     R"("picMode":"","profileNo":0,"programID":1)"));
}

TEST_F(Paired, TextsAreEscapedOnlyWhereJsonRequiresIt)
{
    ASSERT_EQ(StartCalibration(L"1", L"\"\\\b\t\n\f\r\x01\x1F\x7F/\u00E9\uB9AC\U0001F4FA"), 1);
    EXPECT_THAT(tv.TakeRequest(), HasSubstr(R"("picMode":"\"\\\b\t\n\f\r\u0001\u001F)"
                                            "\x7F/\xC3\xA9\xEB\xA6\xAC\xF0\x9F\x93\xBA\","));
}

TEST_F(Paired, AProgramIdIsTheNumberAtTheStartOfItsLowBytes)
{
    const std::pair<const wchar_t*, std::string> accepted[] = {
        {L"12abc", "12"},
        {L" \t\v+007", "7"},
        {L"2147483647", "2147483647"},
        {L"-2147483648", "-2147483648"},
        {L"\u0131\u0132\u0100\u0133", "12"},
    };
    for (const auto& [text, number] : accepted) {
        EXPECT_EQ(StartCalibration(text, L"kept"), 1);
        EXPECT_THAT(tv.TakeRequest(), HasSubstr(R"("programID":)" + number + "}"));
    }
    fake::TakeTrace();

    for (const wchar_t* text :
         {L"", L"abc", L"-", L"- 1", L"2147483648", L"-2147483649", L"18446744073709551617"})
        EXPECT_EQ(StartCalibration(text, L"lost"), 0) << text;
    EXPECT_THAT(fake::TakeTrace(), IsEmpty());
    EndCalibration();
    EXPECT_THAT(tv.TakeRequest(), HasSubstr(R"("picMode":"kept","profileNo":0,"programID":12})"));
}

} // namespace
