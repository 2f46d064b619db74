#include "television/television.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <array>
#include <map>

namespace sim {
namespace {

using nlohmann::json;

json Reply(const char* type, json payload)
{
    return {{"type", type}, {"payload", std::move(payload)}};
}

int DecodeUint16(const std::string& base64)
{
    std::array<unsigned char, 3> bytes{};
    if (base64.size() == 4)
        EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(base64.data()), 4);
    return bytes[0] | bytes[1] << 8;
}

class Behaviour {
public:
    explicit Behaviour(std::chrono::microseconds delay) : m_delay(delay) {}

    Actions operator()(const std::string& text)
    {
        try {
            const json request = json::parse(text);
            json reply = Answer(request, request.at("payload"));
            reply["id"] = request.at("id");
            return {{Action::Text, reply.dump(), m_delay}};
        } catch (const json::exception&) {
            return {{Action::Text, R"({"type":"error","error":"400 bad request"})", m_delay}};
        }
    }

private:
    json Answer(const json& request, const json& payload)
    {
        const auto registered = [] { return Reply("registered", {{"client-key", kClientKey}}); };
        if (request.at("type") == "register") {
            return payload.at("client-key") == kClientKey
                       ? registered()
                       : Reply("response", {{"pairingType", "PIN"}});
        }
        if (request.at("uri") == "palm://pairing/setPin")
            return payload.at("pin") == kPin ? registered() : Reply("error", json::object());
        if (request.at("uri") == "palm://settings/getSystemSettings")
            return Reply("response", {{"settings", m_settings}});

        if (const auto control = m_controls.find(payload.at("command"));
            control != m_controls.end())
            m_settings[control->second] = DecodeUint16(payload.at("data"));
        return Reply("response", {{"returnValue", true}});
    }

    std::chrono::microseconds m_delay;
    std::map<std::string, std::string> m_controls = {{"BRIGHTNESS_UI_DATA", "brightness"},
                                                     {"CONTRAST_UI_DATA", "contrast"},
                                                     {"BACKLIGHT_UI_DATA", "backlight"},
                                                     {"COLOR_UI_DATA", "color"}};
    std::map<std::string, int> m_settings = {
        {"brightness", 50}, {"contrast", 85}, {"backlight", 100}, {"color", 55}};
};

} // namespace

Responder WellBehaved(std::chrono::microseconds timeToAnswer)
{
    return Behaviour(timeToAnswer);
}

} // namespace sim
