// Brightness, contrast, backlight and colour: set one at a time, read all at once and cached.
#include "client/decimal.h"
#include "client/request.h"

namespace LG {
namespace {

/// Whether the message is an acknowledgement, or the refusal of a request with another id than a
/// read's. Such replies to earlier requests may still be on their way when a read begins.
bool AnswersAnotherRequest(const Json& message)
{
    if (!message.is_object())
        return false;
    if (IsString(Lookup(message, {"type"}), "error")) {
        const Json id = Lookup(message, {"id"}).value();
        return id.is_number() && id.as_double() != kControlId;
    }
    const std::optional<Json> settings = Lookup(message, {"payload", "settings"});
    return settings && settings->is_null();
}

constexpr ExchangeRule kSetRule{SendContinuation::OnSendDone, ReplyWait::Any};
constexpr ExchangeRule kReadRule{SendContinuation::OnSendDone, ReplyWait::Fresh, /*pause=*/{},
                                 &AnswersAnotherRequest};

struct ControlNames {
    const wchar_t* command;
    const char* key;
};

/// In the order of PictureControl.
constexpr std::array<ControlNames, kPictureControlCount> kControls{{
    {L"BRIGHTNESS_UI_DATA", "brightness"},
    {L"CONTRAST_UI_DATA", "contrast"},
    {L"BACKLIGHT_UI_DATA", "backlight"},
    {L"COLOR_UI_DATA", "color"},
}};

bool IsControl(int index)
{
    return index >= 0 && index < kPictureControlCount;
}

/// A setting comes as an integer or as a string. Anything else, 50.0 included, reads as 0.
std::int32_t ToSetting(const Json& value)
{
    if (value.is_integer())
        return static_cast<std::int32_t>(value.as_number().to_int64());
    return value.is_string() ? ParseDecimalLeniently(ToUtf8(value.as_string())) : 0;
}

} // namespace

int CLGSJ9500::SetPictureSetting(int value, int index)
{
    const ScopedLock lock(*this);
    const int sent = Exchange(kSetRule, &CLGSJ9500::BuildPictureSettingRequest, value, index).sent;
    m_settingsValid = false;
    return sent;
}

int CLGSJ9500::GetPictureSetting(std::int16_t* out, int index)
{
    const ScopedLock lock(*this);
    if (out)
        *out = 0;
    if (!IsControl(index) || !(m_settingsValid || ReadPictureSettings()))
        return 0;
    if (out)
        *out = static_cast<std::int16_t>(m_settings[index]);
    return 1;
}

/// Fills the cache, if the television gives a usable answer.
bool CLGSJ9500::ReadPictureSettings()
{
    const std::optional<Json> settings =
        Lookup(ParseJson(Exchange(kReadRule, &CLGSJ9500::BuildGetSettingsRequest).reply),
               {"payload", "settings"});
    if (!settings || !settings->is_object())
        return false;

    for (std::size_t i = 0; i < kControls.size(); ++i)
        m_settings[i] = ToSetting(Lookup(settings, {kControls[i].key}).value());
    m_settingsValid = true;
    return true;
}

int CLGSJ9500::BuildPictureSettingRequest(JsonPtr& out, int value, int index)
{
    const auto low16 = static_cast<std::uint16_t>(value);
    return BuildDataRequest(out, kControlId,
                            {IsControl(index) ? kControls[index].command : L"", Encode(&low16, 1)});
}

int CLGSJ9500::BuildGetSettingsRequest(JsonPtr& out)
{
    Json keys = JsonStrings({kControls[kContrast].key, kControls[kBacklight].key,
                             kControls[kBrightness].key, kControls[kColor].key});
    out = RequestEnvelope(kControlId, "palm://settings/getSystemSettings",
                          JsonObject({{"category", "picture"}, {"keys", std::move(keys)}}));
    return 1;
}

} // namespace LG
