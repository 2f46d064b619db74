// The television's own test patterns. The host's numbers are not checked: the builders' parameter
// types cut each to the unsigned width that it has on the wire.
#include "client/request.h"

namespace LG {
namespace {

// Unlike the payloads of BuildDataRequest, these carry their values as plain members, without
// Base64, profile or picture mode. This helper touches no client state and takes no lock; the
// builders read m_programId and must hold it.
int BuildPatternRequest(JsonPtr& out, std::initializer_list<JsonMember> payload)
{
    out = RequestEnvelope(kDefaultId, kExternalPqUri, JsonObject(payload));
    return 1;
}

} // namespace

// The result tells only of the send. kSendOnly waits for no reply, so a refusal by the television
// goes unseen here, and its message stays in the slot for the next wait for Any.
int CLGSJ9500::SetPattern(int enable, int ptnType, int numOfBox)
{
    return Exchange(kSendOnly, &CLGSJ9500::BuildPatternControlRequest, enable, ptnType, numOfBox)
        .sent;
}

// Exchange passes the host's ints on unchanged, and the conversion happens at the call of this
// builder. An enable of 65536 thus arrives as 0 and is sent as "false", while -1 arrives as 65535
// and is sent as "true".
int CLGSJ9500::BuildPatternControlRequest(JsonPtr& out, std::uint16_t enable, std::uint16_t ptnType,
                                          std::uint16_t numOfBox)
{
    const ScopedLock lock(*this);
    return BuildPatternRequest(out, {{"command", "PTN_CTRL"},
                                     {"programID", m_programId},
                                     {"enable", enable ? "true" : "false"}, // Not a JSON boolean.
                                     {"ptnType", ptnType},
                                     {"numOfBox", numOfBox}});
}

// winId is cut to 16 bits, the other values to 32. A startX of -1 therefore goes out as
// 4294967295, not as a negative number.
int CLGSJ9500::PatternWindow(int winId, int startX, int startY, int width, int height, int fillR,
                             int fillG, int fillB)
{
    return Exchange(kSendOnly, &CLGSJ9500::BuildPatternWindowRequest, winId, startX, startY, width,
                    height, fillR, fillG, fillB)
        .sent;
}

// Takes its values in the order of PatternWindow's parameters. The compiler would not notice a
// swap, since the types convert into each other.
int CLGSJ9500::BuildPatternWindowRequest(JsonPtr& out, std::uint16_t winId, std::uint32_t startX,
                                         std::uint32_t startY, std::uint32_t width,
                                         std::uint32_t height, std::uint32_t fillR,
                                         std::uint32_t fillG, std::uint32_t fillB)
{
    const ScopedLock lock(*this);
    return BuildPatternRequest(out, {{"command", "PTN_SINGLE_WINBOX_ATTR"},
                                     {"programID", m_programId},
                                     {"winId", winId},
                                     {"startX", startX},
                                     {"startY", startY},
                                     {"width", width},
                                     {"height", height},
                                     {"fillR", fillR},
                                     {"fillG", fillG},
                                     {"fillB", fillB}});
}

int CLGSJ9500::PatternGradation(int barId, int startR, int startG, int startB, int stepR, int stepG,
                                int stepB, int strideSize)
{
    return Exchange(kSendOnly, &CLGSJ9500::BuildPatternGradationRequest, barId, startR, startG,
                    startB, stepR, stepG, stepB, strideSize)
        .sent;
}

// The steps are unsigned as well, so a stepR of -4 is sent as 4294967292.
int CLGSJ9500::BuildPatternGradationRequest(JsonPtr& out, std::uint16_t barId, std::uint32_t startR,
                                            std::uint32_t startG, std::uint32_t startB,
                                            std::uint32_t stepR, std::uint32_t stepG,
                                            std::uint32_t stepB, std::uint32_t strideSize)
{
    const ScopedLock lock(*this);
    return BuildPatternRequest(out, {{"command", "PTN_SINGLE_GRADATION_ATTR"},
                                     {"programID", m_programId},
                                     {"barId", barId},
                                     {"startR", startR},
                                     {"startG", startG},
                                     {"startB", startB},
                                     {"stepR", stepR},
                                     {"stepG", stepG},
                                     {"stepB", stepB},
                                     {"strideSize", strideSize}});
}

} // namespace LG
