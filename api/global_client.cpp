#include "api/global_client.h"

#include "platform/process.h"

namespace api {
namespace {

constexpr std::chrono::milliseconds kCloseAtExitLimit{500};

/// A shared_ptr whose destructor never runs. A client's destructor waits for the network thread and
/// the task pool; at exit or unload those are dead or cannot run, and the wait would never end.
union ImmortalSlot {
    constexpr ImmortalSlot() : client() {}
    ~ImmortalSlot() {}
    std::shared_ptr<Client> client;
};

ImmortalSlot g_LGClient;
ImmortalSlot g_abandonedClient;

/// If the host started the TLS library itself, the exit tears that down, under a network thread
/// that ran on. Later calls, which would use it too, find no client.
void AbandonClient()
{
    if (std::shared_ptr<Client> client = std::atomic_exchange(&g_LGClient.client, {})) {
        g_abandonedClient.client = client;
        client->CloseWithin(kCloseAtExitLimit);
    }
}

} // namespace

std::shared_ptr<Client> CurrentClient()
{
    return std::atomic_load(&g_LGClient.client);
}

std::shared_ptr<Client> CreateClient(std::wstring ipAddress, std::wstring port)
{
    auto client = std::make_shared<Client>(std::move(ipAddress), std::move(port));
    platform::KeepLibraryLoaded();
    std::atomic_store(&g_LGClient.client, client);
    platform::SuppressSystemErrorBoxes();
    return client;
}

void DropClient()
{
    std::atomic_store(&g_LGClient.client, {});
}

int ConnectClient(Client& client)
{
    const int connected = client.Connect();
    // After every attempt, since the host may have started the TLS library in between.
    platform::CallBeforeExit(&AbandonClient);
    return connected;
}

} // namespace api
