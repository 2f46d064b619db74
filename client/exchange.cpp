// Everything that goes out over the connection.
//
// Every task here is waited for. That keeps the continuations' references valid, and a failed task
// that nobody observes would end the process.
#include "client/failure_boxes.h"
#include "client/request.h"

#include <cpprest/ws_client.h>

namespace LG {
namespace {

namespace ws = web::websockets::client;
using SendTask = pplx::task<void>;

void OnSendSucceeded(int& sent)
{
    sent = 1;
}

void OnSendDone(const SendTask& send, int& sent)
{
    try {
        send.get();
        sent = 1;
    } catch (const ws::websocket_exception&) {
        ShowSendFailure();
    }
}

void OnPinSendDone(const SendTask& send, int& sent)
{
    try {
        send.get();
        sent = 1;
    } catch (const ws::websocket_exception&) {
        sent = 0;
    }
}

/// Throws whatever failure the continuation has not dealt with.
void Complete(const SendTask& send, SendContinuation continuation, int& sent)
{
    switch (continuation) {
    case SendContinuation::OnSendSucceeded:
        // wait, unlike get, does not take a cancelled send for a failure.
        send.then([&sent] { OnSendSucceeded(sent); }).wait();
        break;
    case SendContinuation::OnSendDone:
        send.then([&sent](const SendTask& done) { OnSendDone(done, sent); }).get();
        break;
    case SendContinuation::OnPinSendDone:
        send.then([&sent](const SendTask& done) { OnPinSendDone(done, sent); }).get();
        break;
    }
}

} // namespace

ExchangeResult CLGSJ9500::SendAndWait(const Json& request, const ExchangeRule& rule)
{
    const struct StopPassingOver {
        CLGSJ9500& client;
        ~StopPassingOver() { client.PassOver(nullptr); }
    } onExit{*this};
    PassOver(rule.passOver);

    if (rule.wait == ReplyWait::Fresh)
        EmptyReplySlot();
    const int sent = SendRequest(request, rule.continuation);
    if (rule.pause.count() > 0)
        platform::Pause(rule.pause);
    return {sent, sent && rule.wait != ReplyWait::None ? WaitForReply() : std::wstring()};
}

int CLGSJ9500::SendRequest(const Json& request, SendContinuation continuation)
{
    ws::websocket_outgoing_message message;
    message.set_utf8_message(Serialise(request));

    int sent = 0;
    try {
        Complete(m_wsClient->send(std::move(message)), continuation, sent);
    } catch (...) {
        if (continuation != SendContinuation::OnPinSendDone)
            ShowSendFailure();
    }
    return sent;
}

// On the network thread.
void CLGSJ9500::SendPong()
{
    try {
        ws::websocket_outgoing_message pong;
        pong.set_pong_message();
        m_wsClient->send(std::move(pong))
            .then([this](const SendTask& send) { OnPongSent(send); })
            .get();
    } catch (...) {
        ShowSendFailure();
    }
}

void CLGSJ9500::OnPongSent(const SendTask& send)
{
    try {
        send.get();
    } catch (const ws::websocket_exception&) {
        // A ping that crosses our own close is no failure, and the box would hold up that close.
        if (m_wsState != SocketState::ClosedByUs)
            ShowSendFailure();
    }
}

} // namespace LG
