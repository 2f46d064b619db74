// Opening and closing the WebSocket connection, and everything that comes in over it.
#include "client/failure_boxes.h"
#include "client/json.h"
#include "client/sj9500.h"

#include <cpprest/ws_client.h>
#include <openssl/crypto.h>

namespace LG {
namespace {

namespace ws = web::websockets::client;

constexpr std::chrono::milliseconds kReplyTimeout{30000};

} // namespace

CLG::WebSocketPtr CLG::MakeWebSocket(bool secure)
{
    ws::websocket_client_config config;
    if (secure) {
        // OpenSSL's clean-up at exit would pull the ground from under a thread that is connecting.
        OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
        // There is nothing to validate a television's certificate against.
        config.set_validate_certificates(false);
    }
    return WebSocketPtr(new ws::websocket_callback_client(std::move(config)));
}

void CLG::WebSocketDeleter::operator()(ws::websocket_callback_client* client) const
{
    delete client;
}

// Not left to ~CLG: the message handler calls virtual operations of this class.
CLGSJ9500::~CLGSJ9500()
{
    try {
        CloseAsync().wait();
    } catch (...) {
        // Out of memory. The WebSocket client's destructor closes and waits as well.
    }
    m_wsClient.reset();
}

int CLGSJ9500::Connect()
{
    const ScopedLock lock(*this);
    const pplx::task<void> attempt = ConnectAsync();
    try {
        attempt.get();
    } catch (...) {
        ShowConnectFailure();
    }
    return m_connected ? 1 : 0;
}

pplx::task<void> CLGSJ9500::ConnectAsync()
{
    const ScopedLock lock(*this);
    const web::uri uri(ToNative(m_serverUri));

    // A WebSocket client connects once; a second attempt on it aborts the process.
    CloseAsync().wait();
    m_connected = false;
    EmptyReplySlot();
    WebSocketPtr socket = MakeWebSocket(m_secure);
    {
        const std::lock_guard replacing(m_wsLock);
        m_wsClient.swap(socket);
        m_wsState = SocketState::NeverOpened;
    }

    // Before the attempt: the network thread reads the handler without a lock.
    m_wsClient->set_message_handler(
        [this](const ws::websocket_incoming_message& message) { OnMessage(message); });
    return m_wsClient->connect(uri).then(
        [this](const pplx::task<void>& attempt) { OnConnectDone(attempt); });
}

// On the task pool, while Connect holds the lock and waits.
void CLGSJ9500::OnConnectDone(const pplx::task<void>& attempt)
{
    attempt.get();
    m_wsState = SocketState::Opened;
    m_connected = true;
}

// When the task ends, the network thread has been joined. Only that stops the message handler for
// certain: a send's continuations share the connection, which can so outlive m_wsClient.
pplx::task<void> CLGSJ9500::CloseAsync()
{
    const std::lock_guard closing(m_wsLock);
    if (m_wsState == SocketState::NeverOpened) // Its close would never end.
        return pplx::task_from_result();
    m_wsState = SocketState::ClosedByUs;
    return m_wsClient->close();
}

int CLGSJ9500::Close()
{
    CloseAsync();
    return 1;
}

void CLGSJ9500::CloseWithin(std::chrono::milliseconds limit)
{
    const auto closed = std::make_shared<platform::Event>();
    CloseAsync().then([closed] { closed->Set(); });
    closed->WaitFor(limit);
}

int CLGSJ9500::Disconnect()
{
    const ScopedLock lock(*this);
    Close();
    m_connected = false;
    return 1;
}

bool CLGSJ9500::IsConnected()
{
    const ScopedLock lock(*this);
    return m_connected;
}

int CLGSJ9500::BuildServerUri(const std::wstring& path, std::wstring& out)
{
    const ScopedLock lock(*this);
    out = m_serverUri + path;
    return 1;
}

// On the network thread, and never with the lock: its holder may be waiting for this very message.
void CLGSJ9500::OnMessage(const ws::websocket_incoming_message& message)
{
    using Kind = ws::websocket_message_type;
    const Kind kind = message.message_type();
    if (kind == Kind::binary_message)
        return;

    try {
        std::wstring text = Utf8ToWide(message.extract_string().get());
        const std::optional<Json> json = ParseJson(text);
        if (!json)
            return;
        if (kind == Kind::ping) {
            SendPong();
            return;
        }
        if (kind == Kind::close)
            Close();
        StoreReply(std::move(text), *json);
    } catch (...) {
        // An unreadable message is ignored. An exception on this thread would end the host.
    }
}

void CLGSJ9500::StoreReply(std::wstring text, const Json& message)
{
    const std::lock_guard lock(m_replyLock);
    // Here and not after the wait: in the slot, it could replace the awaited reply.
    if (m_passOver && m_passOver(message))
        return;
    m_replyText = std::move(text);
    m_hReplyEvent.Set();
}

void CLGSJ9500::PassOver(MessageTest test)
{
    const std::lock_guard lock(m_replyLock);
    m_passOver = test;
}

void CLGSJ9500::EmptyReplySlot()
{
    const std::lock_guard lock(m_replyLock);
    m_replyText.clear();
    m_hReplyEvent.Reset();
}

std::wstring CLGSJ9500::WaitForReply()
{
    if (!m_hReplyEvent.WaitFor(kReplyTimeout))
        return {};
    const std::lock_guard lock(m_replyLock);
    m_hReplyEvent.Reset();
    return m_replyText;
}

} // namespace LG
