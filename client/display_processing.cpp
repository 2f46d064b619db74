// The pre- and post-LUT switches, the Dolby Vision block and tone mapping. None waits for a reply.
#include "client/request.h"

namespace LG {
namespace {

// The 500 ms pause follows even a failed send. The result is 1 only once the send has completed.
constexpr ExchangeRule kEnableRule{SendContinuation::OnSendDone, ReplyWait::None,
                                   std::chrono::milliseconds(500)};

ExternalPqPayload WithoutPicMode(const wchar_t* command, PqData data)
{
    ExternalPqPayload payload{command, std::move(data)};
    payload.withPicMode = false;
    return payload;
}

} // namespace

int CLGSJ9500::EnableMatrixPrePostLuts(int enable, int select)
{
    return Exchange(kEnableRule, &CLGSJ9500::BuildMatrixLutEnableRequest, enable, select).sent;
}

int CLGSJ9500::EnablePrePostLuts(int enable, int select)
{
    return Exchange(kEnableRule, &CLGSJ9500::BuildPrePostLutEnableRequest, enable, select).sent;
}

int CLGSJ9500::BuildMatrixLutEnableRequest(JsonPtr& out, int enable, int select)
{
    // Any non-zero `enable` becomes a single 16-bit 1, so -1 and 5 both switch on. Likewise only a
    // `select` of 0 picks 1D_2_2_EN: 1 and 2 both give 1D_0_45_EN.
    const std::uint16_t on = enable != 0 ? 1 : 0;
    return BuildDataRequest(out, kControlId,
                            {select == 0 ? L"1D_2_2_EN" : L"1D_0_45_EN", Encode(&on, 1)});
}

// The two enables are twins, down to the byte.
int CLGSJ9500::BuildPrePostLutEnableRequest(JsonPtr& out, int enable, int select)
{
    return BuildMatrixLutEnableRequest(out, enable, select);
}

int CLGSJ9500::WriteDolbyVision(const std::uint8_t* data, std::uint32_t length)
{
    // Held over copy and send, so that no other caller can replace m_dolbyConfig between them;
    // SendDolbyConfig takes it again, so the lock must be re-entrant. The length is compared
    // before its cast to int: 4294967295 is refused, while the cast would make it -1.
    const ScopedLock lock(*this);
    // A block cut to fit would be a corrupt one.
    if (length > m_dolbyConfig.size() ||
        !CopyFromHost(data, static_cast<int>(length), m_dolbyConfig))
        return 0;
    return SendDolbyConfig(length);
}

// The caller must keep `length` within m_dolbyConfig, as WriteDolbyVision does; only that many
// bytes go out.
int CLGSJ9500::SendDolbyConfig(std::uint32_t length)
{
    const ScopedLock lock(*this);
    return Exchange(kSendOnly, &CLGSJ9500::BuildDolbyRequest, m_dolbyConfig.data(), length).sent;
}

int CLGSJ9500::BuildDolbyRequest(JsonPtr& out, const std::uint8_t* data, std::uint32_t length)
{
    return BuildDataRequest(out, kDefaultId,
                            WithoutPicMode(L"DOLBY_CFG_DATA", Encode(data, length)));
}

int CLGSJ9500::SetTonemap(TonemapParams params)
{
    // No lock is taken here, unlike on the Dolby Vision path: the parameters arrive by value and
    // no member holds them.
    return Exchange(kSendOnly, &CLGSJ9500::BuildTonemapRequest, params).sent;
}

int CLGSJ9500::BuildTonemapRequest(JsonPtr& out, const TonemapParams& params)
{
    return BuildDataRequest(
        out, kDefaultId, WithoutPicMode(L"1D_TONEMAP_PARAM", Encode(params.data(), params.size())));
}

} // namespace LG
