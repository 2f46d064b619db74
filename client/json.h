// Building, writing and reading JSON. The JSON library's strings are UTF-16 on Windows and UTF-8
// elsewhere; these helpers hide which, and convert only where the two sides differ.
#pragma once

#include "client/lg.h"

#include <cpprest/json.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace LG {

utility::string_t ToNative(std::string utf8);
utility::string_t ToNative(const std::wstring& text);
std::string ToUtf8(utility::string_t text);
std::wstring ToWide(const utility::string_t& text);

/// A key and its value, for JsonObject.
struct JsonMember {
    JsonMember(const char* name, Json json) : key(name), value(std::move(json)) {}
    JsonMember(const char* name, std::int32_t number) : key(name), value(number) {}
    JsonMember(const char* name, std::uint32_t number) : key(name), value(number) {}
    JsonMember(const char* name, const char* text) : key(name), value(ToNative(text)) {}
    JsonMember(const char* name, const std::wstring& text) : key(name), value(ToNative(text)) {}

    const char* key;
    mutable Json value; ///< So that a large table can be moved out of an initializer list.
};

Json JsonObject(std::initializer_list<JsonMember> members);
Json JsonStrings(std::initializer_list<const char*> texts);

/// Compact UTF-8, with the members of every object in ascending order of their keys.
std::string Serialise(const Json& value);

/// Nothing unless the text is exactly one JSON value.
std::optional<Json> ParseJson(const std::wstring& text);

/// Follows the keys, one level each. A missing member counts as null, as does every member of a
/// null. Gives nothing if there is no root, or the way leads into any other value but an object.
std::optional<Json> Lookup(const std::optional<Json>& root,
                           std::initializer_list<const char*> keys);

bool IsString(const std::optional<Json>& value, const char* text);

} // namespace LG
