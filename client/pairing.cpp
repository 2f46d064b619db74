// Registering with the television, by a client key from an earlier run or by the PIN that it shows.
#include "client/request.h"
#include "client/signed_manifest.h"
#include "platform/process.h"

namespace LG {
namespace {

constexpr ExchangeRule kRegisterRule{SendContinuation::OnSendDone, ReplyWait::Any};
// Fresh, because Register takes one message only and a later one may still lie in the slot. With
// Any, that old message would be taken for the television's answer to the PIN.
constexpr ExchangeRule kPinRule{SendContinuation::OnPinSendDone, ReplyWait::Fresh};

Json RegistrationManifest()
{
    const Json signature = JsonObject({{"signatureVersion", 1}, {"signature", kManifestSignature}});
    // The signed part is parsed, so it goes out as a nested object and not as a quoted string. Its
    // signature and the permissions stand beside it, so a change to this outer list leaves the
    // signed text as it is.
    return JsonObject({
        {"manifestVersion", 1},
        {"appVersion", "1.0"},
        {"signed", Json::parse(ToNative(kManifestSignedJson))},
        {"signatures", Json::array(std::vector<Json>{signature})},
        {"permissions", JsonStrings({
                            "LAUNCH",
                            "LAUNCH_WEBAPP",
                            "TEST_OPEN",
                            "TEST_PROTECTED",
                            "CONTROL_AUDIO",
                            "CONTROL_DISPLAY",
                            "CONTROL_INPUT_JOYSTICK",
                            "CONTROL_INPUT_MEDIA_RECORDING",
                            "CONTROL_INPUT_MEDIA_PLAYBACK",
                            "CONTROL_INPUT_TV",
                            "CONTROL_POWER",
                            "CONTROL_INPUT_TEXT",
                            "CONTROL_MOUSE_AND_KEYBOARD",
                            "READ_APP_STATUS",
                            "READ_CURRENT_CHANNEL",
                            "READ_INPUT_DEVICE_LIST",
                            "READ_NETWORK_STATE",
                            "READ_INSTALLED_APPS",
                            "READ_TV_CHANNEL_LIST",
                            "READ_SETTINGS",
                            "WRITE_NOTIFICATION_TOAST",
                        })},
    });
}

} // namespace

int CLGSJ9500::SetClientKey(const std::wstring& key)
{
    const ScopedLock lock(*this);
    m_clientKey = key;
    return 1;
}

// Gives the key in use, whether it came from SetClientKey or from a successful SendPin, so that
// the host can keep it for a later run.
int CLGSJ9500::GetClientKey(char* buffer)
{
    const ScopedLock lock(*this);
    if (!buffer)
        return 0;
    platform::CopyAsSystemText(m_clientKey, buffer);
    return 1;
}

// A missing reply has no pairingType and so counts as failure, as does a reply of type "error". A
// pairingType of "PIN" gives -1, and the host must go on with SendPin. Any other value gives 1.
int CLGSJ9500::Register()
{
    const ScopedLock lock(*this);
    const std::optional<Json> reply =
        ParseJson(Exchange(kRegisterRule, &CLGSJ9500::BuildRegisterRequest, m_clientKey).reply);

    const std::optional<Json> pairingType = Lookup(reply, {"payload", "pairingType"});
    if (!pairingType || IsString(Lookup(reply, {"type"}), "error"))
        return 0;
    return IsString(pairingType, "PIN") ? -1 : 1;
}

int CLGSJ9500::SendPin(const std::wstring& pin)
{
    const ScopedLock lock(*this);
    m_pin = pin;
    const std::optional<Json> reply =
        ParseJson(Exchange(kPinRule, &CLGSJ9500::BuildSetPinRequest, pin).reply);

    const std::optional<Json> key = Lookup(reply, {"payload", "client-key"});
    if (!IsString(Lookup(reply, {"type"}), "registered") || !key || !key->is_string())
        return 0;
    // Reached only after both checks, so a refused PIN leaves the earlier key in force. The next
    // Register sends the new one.
    m_clientKey = ToWide(key->as_string());
    return 1;
}

int CLGSJ9500::BuildRegisterRequest(JsonPtr& out, const std::wstring& clientKey)
{
    // Exchange already holds this lock when it calls the builder, so the lock has to be one that
    // its own thread can take again.
    const ScopedLock lock(*this);
    Json payload = JsonObject({
        {"client-key", clientKey},
        {"pairingType", "PIN"},
        {"manifest", RegistrationManifest()},
    });
    // RequestEnvelope does not serve here: registration has its own type, "register", and no uri.
    out = std::make_shared<Json>(
        JsonObject({{"type", "register"}, {"id", kDefaultId}, {"payload", std::move(payload)}}));
    return 1;
}

int CLGSJ9500::BuildSetPinRequest(JsonPtr& out, const std::wstring& pin)
{
    const ScopedLock lock(*this);
    out = RequestEnvelope(kDefaultId, "palm://pairing/setPin", JsonObject({{"pin", pin}}));
    return 1;
}

} // namespace LG
