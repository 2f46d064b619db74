// What all requests have in common. A request is one text message, such as
//
//   {"id":6,"payload":{"command":"COLOR_UI_DATA","data":"MgA=","dataCount":1,"dataOpt":1,
//    "dataType":"unsigned integer16","picMode":"expert1","profileNo":0,"programID":1},
//    "type":"request","uri":"palm://externalpq/setExternalPqData"}
#pragma once

#include "client/json.h"
#include "client/sj9500.h"

#include <chrono>

namespace LG {

constexpr const char* kExternalPqUri = "palm://externalpq/setExternalPqData";

/// An "id" is fixed for each kind of request. It does not pair a request with its reply; a
/// picture-control read uses it only to pass over the refusals of other kinds.
enum RequestId : std::int32_t { kCalEndId = 1, kControlId = 6, kDefaultId = 8 };

JsonPtr RequestEnvelope(RequestId id, const char* uri, Json payload);

/// Values as the picture-quality service takes them.
struct PqData {
    const char* type;
    std::size_t count;
    std::string base64;
};

constexpr const char* kFloatData = "float";
constexpr const char* kUint16Data = "unsigned integer16";

PqData Encode(const float* values, std::size_t count);
PqData Encode(const std::uint16_t* values, std::size_t count);
PqData Encode(const std::uint8_t* values, std::size_t count);

/// The members of a data payload that vary by request. The client adds its own settings.
struct ExternalPqPayload {
    std::wstring command;
    PqData data;
    bool dataOpt = true;
    bool withPicMode = true;
};

/// Who reports a failed send.
enum class SendContinuation {
    OnSendSucceeded, ///< The calling thread shows the box.
    OnSendDone,      ///< A task-pool thread shows it, while the caller waits.
    OnPinSendDone,   ///< Nobody.
};

enum class ReplyWait {
    None,  ///< The reply stays in the slot, where it ends the next wait for Any.
    Any,   ///< For any message not yet taken, however old.
    Fresh, ///< For a message that arrives from now on.
};

/// How one kind of request travels.
struct ExchangeRule {
    SendContinuation continuation;
    ReplyWait wait;
    std::chrono::milliseconds pause{0}; ///< After the send, also after a failed one.
    MessageTest passOver = nullptr;     ///< For the messages that do not end the wait.
};

constexpr ExchangeRule kSendAndWait{SendContinuation::OnSendSucceeded, ReplyWait::Any};
constexpr ExchangeRule kSendOnly{SendContinuation::OnSendSucceeded, ReplyWait::None};

struct ExchangeResult {
    int sent;
    std::wstring reply; ///< Empty if none was awaited, or none came.
};

/// The steps of every request: under the lock, build it from the arguments, send it, then pause and
/// wait as the rule says.
template <typename Builder, typename... Arguments>
ExchangeResult CLGSJ9500::Exchange(const ExchangeRule& rule, Builder build,
                                   const Arguments&... arguments)
{
    const ScopedLock lock(*this);
    JsonPtr request;
    (this->*build)(request, arguments...);
    return SendAndWait(*request, rule);
}

} // namespace LG
