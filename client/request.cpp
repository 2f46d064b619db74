/*
 * Turns arrays of numbers into Base64 text and wraps command payloads in the JSON message that
 * goes to the television. The Encode overloads label the bytes with a type name, BuildDataRequest
 * joins the result with the client's own program, profile and picture-mode settings, and
 * RequestEnvelope adds the type, id and uri. Nothing is sent here.
 */
#include "client/request.h"

#include "client/base64.h"

#include <limits>

namespace LG {
namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ && std::numeric_limits<float>::is_iec559,
              "values go on the wire as they lie in memory");

// The count is of values, not of bytes: the 16-bit values 1 and 1023 lie in memory as 01 00 FF 03
// and give "AQD/Aw==" with a count of 2.
template <typename Value>
PqData EncodeAs(const char* type, const Value* values, std::size_t count)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(values);
    return {type, count, EncodeBase64(bytes, count * sizeof(Value))};
}

} // namespace

PqData Encode(const float* values, std::size_t count)
{
    return EncodeAs(kFloatData, values, count);
}

PqData Encode(const std::uint16_t* values, std::size_t count)
{
    return EncodeAs(kUint16Data, values, count);
}

PqData Encode(const std::uint8_t* values, std::size_t count)
{
    return EncodeAs("unsigned char", values, count);
}

JsonPtr RequestEnvelope(RequestId id, const char* uri, Json payload)
{
    return std::make_shared<Json>(JsonObject({
        {"type", "request"},
        {"id", id},
        {"uri", uri},
        {"payload", std::move(payload)},
    }));
}

int CLGSJ9500::BuildDataRequest(JsonPtr& out, RequestId id, ExternalPqPayload request)
{
    const ScopedLock lock(*this);
    Json payload = JsonObject({
        {"command", request.command},
        {"programID", m_programId},
        {"profileNo", m_profileNo},
        {"dataOpt", request.dataOpt ? 1 : 0},
        {"dataType", request.data.type},
        {"dataCount", static_cast<std::int32_t>(request.data.count)},
        {"data",
         Json::string(ToNative(std::move(request.data.base64)), /*has_escape_chars=*/false)},
    });
    // Added after the rest, because a request can leave it out.
    if (request.withPicMode)
        payload[ToNative("picMode")] = Json::string(ToNative(m_picMode));
    out = RequestEnvelope(id, kExternalPqUri, std::move(payload));
    return 1;
}

} // namespace LG
