#include "support/fixture.h"

#include "api/global_client.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

WithTelevision::WithTelevision(sim::Transport transport) : tv(transport)
{
    fake::Reset();
}

WithTelevision::~WithTelevision()
{
    api::DropClient();
}

void WithTelevision::Create()
{
    CreateLGSJ9500Client(Wide(tv.Address()).c_str(), Wide(tv.Port()).c_str());
}

void WithTelevision::Pair()
{
    Create();
    ASSERT_EQ(Connect(Wide(sim::kClientKey).c_str()), 1);
    tv.TakeRequest();
    EXPECT_THAT(fake::TakeTrace(), ElementsAre(kWait));
}

void WithTelevision::Silence()
{
    tv.AnswerWith(sim::Actions());
    fake::SetPatience(100ms);
}

Values WithTelevision::TakeValues()
{
    const nlohmann::json payload = nlohmann::json::parse(tv.TakeRequest()).at("payload");
    const std::string data = payload.at("data");
    Values values(data.size());
    EVP_DecodeBlock(reinterpret_cast<unsigned char*>(values.data()),
                    reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
    values.resize(payload.at("dataCount"));
    return values;
}

std::string WithTelevision::TakeCommand()
{
    return nlohmann::json::parse(tv.TakeRequest()).at("payload").at("command");
}

std::string ClientKey()
{
    std::vector<char> buffer(QUORVEX_CLIENT_KEY_SIZE, 'x');
    EXPECT_EQ(GetClientKey(buffer.data()), 1);
    return buffer.data();
}

Values Noise(std::size_t count, std::uint32_t seed)
{
    Values values(count);
    for (unsigned short& value : values) {
        seed = seed * 1664525U + 1013904223U;
        value = static_cast<unsigned short>(seed >> 16);
    }
    return values;
}

std::string Base64(const Values& values)
{
    std::vector<unsigned char> bytes;
    for (const unsigned short value : values)
        bytes.insert(bytes.end(), {static_cast<unsigned char>(value & 0xFF),
                                   static_cast<unsigned char>(value >> 8)});
    std::vector<unsigned char> text(2 * bytes.size() + 1);
    EVP_EncodeBlock(text.data(), bytes.data(), static_cast<int>(bytes.size()));
    return reinterpret_cast<const char*>(text.data());
}
