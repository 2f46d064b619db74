/*
 * Connects to the television and registers with it, using either a key from the host or what the
 * user types into dialogs. Connect works on the current client, while ConnectIPDialog first
 * creates a new one and ends by asking for a PIN. Each export runs its work guarded, so an
 * exception reaches the host as 0.
 */
#include "api/dialogs.h"
#include "api/global_client.h"
#include "quorvex.h"

using namespace api;

namespace {

int AskForPin(Client& client, void* parent, int resultIfEmpty)
{
    CLGPinEntry dialog(parent);
    // Any dialog result but kOk is returned as it is, without a call to the client.
    if (const int result = RunDialog(dialog); result != CLGPinEntry::kOk)
        return result;
    return dialog.m_strPin.empty() ? resultIfEmpty : client.SendPin(dialog.m_strPin);
}

} // namespace

int Connect(const wchar_t* clientKey)
{
    return WithClient([&](Client& client) {
        // One step: the reply to another thread's request would pass for the register reply.
        const ScopedLock lock(client);
        // Connect takes the same lock again on this thread, so the lock has to be recursive.
        const int connected = ConnectClient(client);
        if (clientKey)
            client.SetClientKey(clientKey);
        return connected ? client.Register() : 0;
    });
}

int GetClientKey(char* buffer)
{
    // -1 means that there is no client; an exception in the call still gives 0.
    return WithClient([&](Client& client) { return client.GetClientKey(buffer); }, -1);
}

int PinDialog(void* parent)
{
    return WithClient([&](Client& client) { return AskForPin(client, parent, 0); });
}

int ConnectIPDialog(void* parent)
{
    return Guarded([&] {
        CLGIPEntry dialog(parent);
        if (const int result = RunDialog(dialog); result != CLGIPEntry::kOk)
            return result;
        if (dialog.m_strIPAddress.empty() || dialog.m_strPort.empty())
            return 0;

        // From here on the new client is the current one for all exports, even if connecting then
        // fails.
        const std::shared_ptr<Client> client =
            CreateClient(dialog.m_strIPAddress, dialog.m_strPort);
        if (!ConnectClient(*client))
            return 0;
        // If the television asked for no PIN, giving none is no failure.
        const bool registered = client->Register() == 1;
        return AskForPin(*client, parent, registered ? 1 : 0);
    });
}
