// When the peer does not answer our close_notify, websocketpp gives up after 5 s and cancels the
// socket's operations. But Asio's TLS shutdown, which was queued behind the cancelled read, then
// starts a read of its own that nothing cancels. The network thread never ends, and neither does
// the close or the failed connect that waits for it: a television that freezes would hang the host.
//
// The WebSocket client gives no access to its socket, only to the TLS context. So we make TLS
// itself refuse to read once that time is up.
#include "client/tls_shutdown.h"

#include <openssl/ssl.h>

#include <chrono>
#include <cstdint>

namespace LG {
namespace {

/// Half of websocketpp's limit: the shutdown must be waiting by then, and not yet cancelled.
constexpr std::uintptr_t kGraceMilliseconds = 2500;

/// Fits a callback's argument, and may wrap around.
std::uintptr_t NowInMilliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

long RefuseLateReads(BIO* bio, int operation, const char*, std::size_t, int, long, int result,
                     std::size_t*)
{
    const auto notifiedAt = reinterpret_cast<std::uintptr_t>(BIO_get_callback_arg(bio));
    if (operation != BIO_CB_READ || NowInMilliseconds() - notifiedAt < kGraceMilliseconds)
        return result;
    BIO_clear_retry_flags(bio);
    return -1;
}

void OnTlsEvent(const SSL* connection, int event, int alert)
{
    if (event != SSL_CB_WRITE_ALERT || (alert & 0xFF) != SSL_AD_CLOSE_NOTIFY)
        return;
    BIO* input = SSL_get_rbio(connection);
    BIO_set_callback_arg(input, reinterpret_cast<char*>(NowInMilliseconds()));
    BIO_set_callback_ex(input, &RefuseLateReads);
}

} // namespace

void BoundTlsShutdown(SSL_CTX* context)
{
    SSL_CTX_set_info_callback(context, &OnTlsEvent);
}

} // namespace LG
