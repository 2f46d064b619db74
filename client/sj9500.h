/*
 * Declares the client class that carries out CLG's operations by exchanging JSON messages with the
 * television. A typical request passes a builder and its arguments to Exchange, which takes the
 * lock, lets the builder make the message, and hands it to SendAndWait with a rule for failure
 * reports and replies. The operations share state inherited from CLG, such as the tables, the
 * client key and the cached picture settings, and nested calls take the lock again on the same
 * thread. The template body of Exchange is in request.h, so a file that calls it must include that
 * header.
 */
#pragma once

#include "client/lg.h"

#include <chrono>

namespace LG {

// From request.h.
enum RequestId : std::int32_t;
// request.h includes this header, so its types can only be declared here. That is enough, because
// the members below name them just in parameters and return types; code that calls those members
// needs the full definitions.
enum class SendContinuation;
struct ExchangeResult;
struct ExchangeRule;
struct ExternalPqPayload;

/// The client. It adds no state to CLG, which documents the operations; they stand here under the
/// name of the file that holds them.
class CLGSJ9500 : public CLG {
public:
    using CLG::CLG;
    /// Closes the connection, and waits until the network thread is gone.
    ~CLGSJ9500() override;

    int ReservedOperation(std::int32_t /*value*/) override { return 0; }

    // connection.cpp
    int Connect() override;
    pplx::task<void> ConnectAsync() override;
    int Close() override;
    int Disconnect() override;
    bool IsConnected() override;
    int BuildServerUri(const std::wstring& path, std::wstring& out) override;
    /// Close, and then at most `limit` for the network thread to end. Takes no lock.
    void CloseWithin(std::chrono::milliseconds limit);

    // pairing.cpp
    int SetClientKey(const std::wstring& key) override;
    int GetClientKey(char* buffer) override;
    // Gives 0 for failure, 1 for success and -1 when a PIN is needed, so a plain test for non-zero
    // would take a pairing that still waits for its PIN for a finished one.
    int Register() override;
    int SendPin(const std::wstring& pin) override;
    // Exchange ignores a builder's result and dereferences `out` at once, so a builder has to set
    // it on every path. As the call goes through a member pointer to a virtual function, an
    // override in a derived class would be the one called.
    int BuildRegisterRequest(JsonPtr& out, const std::wstring& clientKey) override;
    int BuildSetPinRequest(JsonPtr& out, const std::wstring& pin) override;

    // calibration.cpp
    int StartCalibration(const std::wstring& programId, std::wstring picMode) override;
    int EndCalibration() override;
    int BuildCalStartRequest(JsonPtr& out) override;
    int BuildCalEndRequest(JsonPtr& out) override;

    // table_requests.cpp
    int SendCSCMatrix(const std::wstring& prefix, const GamutMatrix& matrix) override;
    int Write1DLut(const std::uint16_t* table, int count) override;
    int Send1DLut() override;
    // The number of values comes from the model's geometry, and `ignored` has no effect on it. The
    // host's table must hold them all: 17 * 17 * 17 * 3 = 14739 for a 17-point grid.
    int Write3DLut(const std::wstring& prefix, const std::uint16_t* table, int ignored) override;
    int Send3DLut() override;
    int WriteUniformity(const std::uint16_t* data, int ignored, bool opt) override;
    int SendUniformity(bool opt) override;
    int BuildGamutMatrixRequest(JsonPtr& out, const std::wstring& prefix,
                                const GamutMatrix& matrix) override;
    int Build1DLutRequest(JsonPtr& out, const Lut1DTable& table) override;
    int Build3DLutRequest(JsonPtr& out, const std::uint16_t* data) override;
    int BuildUniformityRequest(JsonPtr& out, const std::uint16_t* data, bool opt) override;

    // lut_files.cpp
    int Load1DLut(const std::string& path) override;
    int Load3DLut(const std::string& path) override;
    int Get1DLut(const std::string& path, std::uint16_t* out, int& count) override;
    int Get3DLut(const std::string& path, std::uint16_t* out, int& count) override;
    int Save1DLut(const std::string& path, const std::uint16_t* table, int count) override;
    int Save3DLut(const std::string& path, const std::uint16_t* table, int count) override;
    int Parse1DLutRow(std::istream& line) override;
    int Parse3DLutRow(std::istream& line) override;

    // generated_tables.cpp
    int LoadPreMade1DLut(int type, int bits) override;
    int LoadPreMade3DLut(const std::wstring& prefix, int type, int ignored) override;
    int FillGrid() override;
    int BuildRampText(int type, std::string& out) override;
    double SrgbToLinear(double x) override;
    double LinearToSrgb(double x) override;

    // upsampling.cpp
    int Send8BitTo10BitLut(const std::uint16_t* lut, int ignored) override;

    // picture_controls.cpp
    int SetPictureSetting(int value, int index) override;
    // Asks the television only while the cache is invalid, as it is after SetPictureSetting. One
    // read fills the cache for all controls, so further calls need no exchange.
    int GetPictureSetting(std::int16_t* out, int index) override;

    // patterns.cpp
    int SetPattern(int enable, int ptnType, int numOfBox) override;
    int PatternWindow(int winId, int startX, int startY, int width, int height, int fillR,
                      int fillG, int fillB) override;
    int PatternGradation(int barId, int startR, int startG, int startB, int stepR, int stepG,
                         int stepB, int strideSize) override;

    // display_processing.cpp
    int EnableMatrixPrePostLuts(int enable, int select) override;
    int EnablePrePostLuts(int enable, int select) override;
    int WriteDolbyVision(const std::uint8_t* data, std::uint32_t length) override;
    int SetTonemap(TonemapParams params) override;

private:
    // connection.cpp
    void OnConnectDone(const pplx::task<void>& attempt);
    pplx::task<void> CloseAsync();
    void OnMessage(const web::websockets::client::websocket_incoming_message& message);
    void StoreReply(std::wstring text, const Json& message);
    void PassOver(MessageTest test);
    void EmptyReplySlot();
    std::wstring WaitForReply();

    // exchange.cpp; the caller of the first two holds the lock.
    ExchangeResult SendAndWait(const Json& request, const ExchangeRule& rule);
    int SendRequest(const Json& request, SendContinuation continuation);
    void SendPong();
    void OnPongSent(const pplx::task<void>& send);

    // request.h and request.cpp
    template <typename Builder, typename... Arguments>
    ExchangeResult Exchange(const ExchangeRule& rule, Builder build, const Arguments&... arguments);
    // Adds the client's programID, profileNo and, if wanted, picMode to the members in `request`.
    // That comes by value, so that its Base64 text can be moved into the message.
    int BuildDataRequest(JsonPtr& out, RequestId id, ExternalPqPayload request);

    // table_requests.cpp
    int Send1DTable(const Lut1DTable& table);
    int Send3DLutAs(const std::wstring& prefix);

    // picture_controls.cpp
    bool ReadPictureSettings();
    int BuildPictureSettingRequest(JsonPtr& out, int value, int index);
    // Names all controls, whichever one the host wants, since ReadPictureSettings fills the whole
    // cache from one reply.
    int BuildGetSettingsRequest(JsonPtr& out);

    // patterns.cpp
    int BuildPatternControlRequest(JsonPtr& out, std::uint16_t enable, std::uint16_t ptnType,
                                   std::uint16_t numOfBox);
    // The parameter types set the widths on the wire, so another type here changes what is sent
    // for a host's out-of-range number.
    int BuildPatternWindowRequest(JsonPtr& out, std::uint16_t winId, std::uint32_t startX,
                                  std::uint32_t startY, std::uint32_t width, std::uint32_t height,
                                  std::uint32_t fillR, std::uint32_t fillG, std::uint32_t fillB);
    int BuildPatternGradationRequest(JsonPtr& out, std::uint16_t barId, std::uint32_t startR,
                                     std::uint32_t startG, std::uint32_t startB,
                                     std::uint32_t stepR, std::uint32_t stepG, std::uint32_t stepB,
                                     std::uint32_t strideSize);

    // display_processing.cpp
    int SendDolbyConfig(std::uint32_t length);
    int BuildMatrixLutEnableRequest(JsonPtr& out, int enable, int select);
    int BuildPrePostLutEnableRequest(JsonPtr& out, int enable, int select);
    int BuildDolbyRequest(JsonPtr& out, const std::uint8_t* data, std::uint32_t length);
    int BuildTonemapRequest(JsonPtr& out, const TonemapParams& params);
};

} // namespace LG
