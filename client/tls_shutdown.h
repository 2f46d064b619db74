#pragma once

#include <openssl/types.h>

namespace LG {

/// Makes the closing of every connection of this TLS context end, even if the peer never answers.
void BoundTlsShutdown(SSL_CTX* context);

} // namespace LG
