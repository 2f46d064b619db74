// The one client that all exports work on, and the frame that every export runs in.
#pragma once

#include "client/sj9500.h"

#include <stdexcept>

namespace api {

using Client = LG::CLGSJ9500;

/// Null without a client. The caller shares it, so it outlives a call that overlaps its release.
std::shared_ptr<Client> CurrentClient();

/// Replaces the client. If this throws, the earlier one stays.
std::shared_ptr<Client> CreateClient(std::wstring ipAddress, std::wstring port);

void DropClient();

/// The client's Connect, with the provisions for a host that exits while connected.
int ConnectClient(Client& client);

/// Runs `body`, and turns any exception into the failure result.
template <typename Body>
int Guarded(Body body) noexcept
{
    try {
        return body();
    } catch (...) {
        return 0;
    }
}

/// Runs `body` on the client, guarded.
template <typename Body>
int WithClient(Body body, int resultWithoutClient = 0) noexcept
{
    return Guarded([&] {
        const std::shared_ptr<Client> client = CurrentClient();
        return client ? body(*client) : resultWithoutClient;
    });
}

/// Fails the export if the host passed NULL.
template <typename Value>
Value* NotNull(Value* pointer)
{
    if (!pointer)
        throw std::invalid_argument("null argument");
    return pointer;
}

} // namespace api
