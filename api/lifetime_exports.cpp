#include "api/global_client.h"
#include "quorvex.h"

using namespace api;

namespace {

constexpr int kVersion = 1010;

/// Once after CAL_END, and once after the disconnect.
constexpr std::chrono::milliseconds kReleasePause{1000};

} // namespace

int GetVer()
{
    return kVersion;
}

void InitializeMFC() {}

void CreateLGSJ9500Client(const wchar_t* ipAddress, const wchar_t* port)
{
    Guarded([&] {
        CreateClient(NotNull(ipAddress), NotNull(port));
        return 1;
    });
}

void ReleaseLGClient()
{
    WithClient([](Client& client) {
        Guarded([&] { return client.EndCalibration(); }); // The client goes, whatever fails here.
        platform::Pause(kReleasePause);
        client.Disconnect();
        platform::Pause(kReleasePause);
        DropClient();
        return 1;
    });
}
