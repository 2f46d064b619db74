#pragma once

#include "client/tables.h"
#include "client/waitable_object.h"
#include "platform/waiting.h"

#include <atomic>
#include <iosfwd>
#include <memory>
#include <mutex>

// Declared only, which keeps the WebSocket client within connection.cpp and exchange.cpp.
namespace pplx {
template <typename Result>
class task;
}
namespace web::json {
class value;
}
namespace web::websockets::client {
class websocket_callback_client;
class websocket_incoming_message;
} // namespace web::websockets::client

namespace LG {

using Json = web::json::value;
using JsonPtr = std::shared_ptr<Json>;
using MessageTest = bool (*)(const Json& message);

enum PictureControl { kBrightness, kContrast, kBacklight, kColor, kPictureControlCount };

/// The whole state of the connection to one television, and the operations on it.
///
/// An operation that touches the state holds the object's lock from entry to exit, through its
/// send, pause and reply wait. The network thread never takes that lock: it meets the operations
/// at the reply slot alone.
///
/// An int result is 1 for done or sent and 0 for not; quorvex.h gives the details of every
/// operation that a host can reach. Paths are UTF-8. A builder puts a new request into `out` and
/// returns 1. The order of the virtual operations is fixed.
class CLG : public CWaitableObject {
public:
    /// Accepts any texts, and connects to nothing yet.
    CLG(std::wstring ipAddress, std::wstring port);
    virtual ~CLG();

    virtual int StartCalibration(const std::wstring& programId, std::wstring picMode) = 0;
    virtual int EndCalibration() = 0;

    virtual int SendPin(const std::wstring& pin) = 0;
    virtual int SetClientKey(const std::wstring& key) = 0;
    virtual int GetClientKey(char* buffer) = 0;
    virtual int BuildServerUri(const std::wstring& path, std::wstring& out) = 0;
    /// Closes any earlier connection first. Throws if address and port form no URI.
    virtual int Connect() = 0;
    /// -1 if the television asks for a PIN.
    virtual int Register() = 0;

    virtual int SendCSCMatrix(const std::wstring& prefix, const GamutMatrix& matrix) = 0;
    virtual int Load1DLut(const std::string& path) = 0;
    virtual int Load3DLut(const std::string& path) = 0;
    virtual int Send1DLut() = 0;
    virtual int LoadPreMade1DLut(int type, int bits) = 0;
    virtual int LoadPreMade3DLut(const std::wstring& prefix, int type, int ignored) = 0;
    virtual int Send3DLut() = 0;
    virtual int SendUniformity(bool opt) = 0;
    virtual int Write1DLut(const std::uint16_t* table, int count) = 0;
    virtual int Write3DLut(const std::wstring& prefix, const std::uint16_t* table, int ignored) = 0;
    virtual int WriteUniformity(const std::uint16_t* data, int ignored, bool opt) = 0;
    virtual int Get1DLut(const std::string& path, std::uint16_t* out, int& count) = 0;
    virtual int Get3DLut(const std::string& path, std::uint16_t* out, int& count) = 0;
    virtual int Save1DLut(const std::string& path, const std::uint16_t* table, int count) = 0;
    virtual int Save3DLut(const std::string& path, const std::uint16_t* table, int count) = 0;
    virtual int Send8BitTo10BitLut(const std::uint16_t* lut, int ignored) = 0;

    virtual int EnableMatrixPrePostLuts(int enable, int select) = 0;
    virtual int EnablePrePostLuts(int enable, int select) = 0;
    /// `index` is a PictureControl.
    virtual int SetPictureSetting(int value, int index) = 0;
    virtual int GetPictureSetting(std::int16_t* out, int index) = 0;
    virtual int SetModel(int model);
    virtual int SetProfile(int profileNo);
    virtual int WriteDolbyVision(const std::uint8_t* data, std::uint32_t length) = 0;
    virtual int Disconnect() = 0;
    /// Makes the 3D table the identity on evenly spaced levels. Sends nothing, and returns 0.
    virtual int FillGrid() = 0;
    virtual int SetPattern(int enable, int ptnType, int numOfBox) = 0;
    virtual int PatternWindow(int winId, int startX, int startY, int width, int height, int fillR,
                              int fillG, int fillB) = 0;
    virtual int PatternGradation(int barId, int startR, int startG, int startB, int stepR,
                                 int stepG, int stepB, int strideSize) = 0;
    virtual int SetTonemap(TonemapParams params) = 0;

    /// As printf. Throws std::runtime_error on an encoding error.
    virtual std::string FormatString(std::string format, ...);
    /// Throws std::range_error on malformed text.
    virtual std::wstring Utf8ToWide(const std::string& text);
    virtual std::string WideToUtf8(const std::wstring& text);
    virtual void ToLowerAscii(std::wstring& text);

    virtual pplx::task<void> ConnectAsync() = 0;
    /// Starts the closing handshake, without the lock and without waiting for its end.
    virtual int Close() = 0;
    /// Stays true when the television hangs up.
    virtual bool IsConnected() = 0;

    virtual int BuildRegisterRequest(JsonPtr& out, const std::wstring& clientKey) = 0;
    virtual int BuildSetPinRequest(JsonPtr& out, const std::wstring& pin) = 0;
    /// Points `out` at a copy of the member, if there is one. Throws if `object` is no object.
    virtual int FindJsonField(const JsonPtr& object, JsonPtr& out, const std::wstring& key);
    virtual int BuildCalStartRequest(JsonPtr& out) = 0;
    virtual int BuildCalEndRequest(JsonPtr& out) = 0;
    virtual int Build1DLutRequest(JsonPtr& out, const Lut1DTable& table) = 0;
    virtual int Build3DLutRequest(JsonPtr& out, const std::uint16_t* data) = 0;
    virtual int BuildUniformityRequest(JsonPtr& out, const std::uint16_t* data, bool opt) = 0;
    virtual int BuildGamutMatrixRequest(JsonPtr& out, const std::wstring& prefix,
                                        const GamutMatrix& matrix) = 0;

    /// Each appends the line's row to its list. A 3D row holds the line's last value first.
    virtual int Parse1DLutRow(std::istream& line) = 0;
    virtual int Parse3DLutRow(std::istream& line) = 0;
    /// The ramp in channel `type` (0 to 2) as "[0, 32, ...]"; "[]" for any other type.
    virtual int BuildRampText(int type, std::string& out) = 0;
    virtual int ReservedOperation(std::int32_t value) = 0;
    /// The two curves of IEC 61966-2-1, mirrored for negative values.
    virtual double SrgbToLinear(double x) = 0;
    virtual double LinearToSrgb(double x) = 0;

protected:
    struct WebSocketDeleter {
        void operator()(web::websockets::client::websocket_callback_client* client) const;
    };
    using WebSocketPtr =
        std::unique_ptr<web::websockets::client::websocket_callback_client, WebSocketDeleter>;
    enum class SocketState { NeverOpened, Opened, ClosedByUs };

    static WebSocketPtr MakeWebSocket(bool secure);

    std::wstring m_ipAddress;
    std::wstring m_port;
    std::wstring m_pin;
    std::wstring m_serverUri;
    WebSocketPtr m_wsClient; ///< Replaced only while no network thread runs.
    std::atomic<SocketState> m_wsState{SocketState::NeverOpened};
    std::mutex m_wsLock; ///< Keeps a replacement apart from a close, which lacks the object's lock.
    bool m_connected = false;
    std::wstring m_clientKey;
    std::wstring m_picMode;
    std::wstring m_command; ///< The name under which the 3D table is sent.

    std::vector<LutRow> m_lut1DRows;
    std::vector<LutRow> m_lut3DRows;
    Lut1DTable m_lut1D{};
    Lut3DBuffer m_lut3D;           ///< Always m_geometry.valueCount values.
    UniformityBuffer m_uniformity; ///< Always m_geometry.uniformityCount values.
    DolbyConfigBlock m_dolbyConfig{};

    std::int32_t m_programId = 1;
    std::int32_t m_profileNo = 0;
    std::int32_t m_model = 0;
    LutGeometry m_geometry = GeometryOf(0);
    std::vector<double> m_gridValues;

    // The PictureSettingsCache: the television's answer to the last read.
    bool m_settingsValid = false;
    std::array<std::int32_t, kPictureControlCount> m_settings{};

    bool m_secure = false;

    // The reply slot, a mailbox of one: each message replaces the last, and the event is set while
    // one has not been taken. m_replyLock keeps the two in step, and is never held during a wait.
    std::wstring m_replyText;
    std::mutex m_replyLock;
    platform::Event m_hReplyEvent;
    /// The messages that the exchange under way keeps out of the slot. Under m_replyLock too.
    MessageTest m_passOver = nullptr;
};

} // namespace LG
