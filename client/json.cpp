/*
 * Turns the client's texts into JSON values and back, with Convert bridging the string types.
 * JsonObject and JsonStrings build values that Serialise writes out. In the other direction
 * ParseJson gives an optional that Lookup and IsString take as it is, so a failed parse passes
 * down the chain as an empty result, then as false.
 */
#include "client/json.h"

#include "platform/unicode.h"

#include <type_traits>

namespace LG {
namespace {

/// Between std::string and std::wstring, in any pairing. The JSON library has conversions too, but
/// they throw on a lone surrogate.
template <typename To, typename From>
To Convert(From&& text)
{
    // An lvalue argument makes From a reference type, which would never equal To without the
    // decay.
    if constexpr (std::is_same_v<To, std::decay_t<From>>)
        return std::forward<From>(text);
    else if constexpr (std::is_same_v<To, std::wstring>)
        return platform::Utf8ToWide(text);
    else
        return platform::WideToUtf8(text);
}

} // namespace

utility::string_t ToNative(std::string utf8)
{
    return Convert<utility::string_t>(std::move(utf8));
}

utility::string_t ToNative(const std::wstring& text)
{
    return Convert<utility::string_t>(text);
}

std::string ToUtf8(utility::string_t text)
{
    return Convert<std::string>(std::move(text));
}

std::wstring ToWide(const utility::string_t& text)
{
    return Convert<std::wstring>(text);
}

Json JsonObject(std::initializer_list<JsonMember> members)
{
    std::vector<std::pair<utility::string_t, Json>> fields;
    fields.reserve(members.size());
    // The values are moved out, so a member list serves for one object only.
    for (const JsonMember& member : members)
        fields.emplace_back(ToNative(member.key), std::move(member.value));
    return Json::object(std::move(fields), /*keep_order=*/false);
}

Json JsonStrings(std::initializer_list<const char*> texts)
{
    std::vector<Json> elements;
    for (const char* text : texts)
        elements.push_back(Json::string(ToNative(text)));
    return Json::array(std::move(elements));
}

std::string Serialise(const Json& value)
{
    return ToUtf8(value.serialize());
}

std::optional<Json> ParseJson(const std::wstring& text)
{
    std::error_code error;
    // This overload reports malformed text through `error`; the one without it throws.
    Json value = Json::parse(ToNative(text), error);
    if (error)
        return std::nullopt;
    return value;
}

std::optional<Json> Lookup(const std::optional<Json>& root, std::initializer_list<const char*> keys)
{
    if (!root)
        return std::nullopt;
    const Json* value = &*root;
    for (const char* key : keys) {
        // A null passes this test but has no fields, so it ends as null below. With the root
        // {"a":1}, the keys a, b give nothing, since 1 is no object, while b, c give null at b and
        // never reach c.
        if (!value->is_object() && !value->is_null())
            return std::nullopt;
        if (!value->has_field(ToNative(key)))
            return Json::null();
        value = &value->at(ToNative(key));
    }
    // A copy, since `value` points into the caller's root.
    return *value;
}

bool IsString(const std::optional<Json>& value, const char* text)
{
    // The type is tested first because as_string throws on any other kind of value.
    return value && value->is_string() && value->as_string() == ToNative(text);
}

} // namespace LG
