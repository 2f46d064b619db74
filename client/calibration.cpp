// Putting the television into calibration and taking it out. The client keeps no record of which.
#include "client/decimal.h"
#include "client/request.h"

namespace LG {
namespace {

constexpr ExchangeRule kCalStartRule{SendContinuation::OnSendDone, ReplyWait::Any,
                                     std::chrono::milliseconds(2000)};

/// Nine floats: six zeros, 0.0044, -0.0453 and 1.041.
constexpr const char* kCalibrationData = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA4C2QO36MOb19P4U/";

ExternalPqPayload CalibrationPayload(const wchar_t* command)
{
    return {command, {kFloatData, kGamutMatrixValues, kCalibrationData}};
}

/// Only the low byte of each character counts.
std::optional<std::int32_t> ParseProgramId(const std::wstring& text)
{
    std::string narrow;
    // The cast drops the upper bits, so U+0131 is read as the digit 1.
    for (const wchar_t c : text)
        narrow += static_cast<char>(c);

    const std::optional<std::int64_t> number = ParseDecimal(narrow);
    // ParseDecimal caps large numbers at UINT32_MAX, which is still beyond this range, so they are
    // refused and not wrapped. "12ab" gives 12, and 2147483648 gives nothing.
    if (!number || *number < INT32_MIN || *number > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(*number);
}

} // namespace

int CLGSJ9500::StartCalibration(const std::wstring& programId, std::wstring picMode)
{
    const ScopedLock lock(*this);
    // Comes before the id is parsed, so even a call that is refused leaves the settings marked as
    // not valid.
    m_settingsValid = false;
    const std::optional<std::int32_t> number = ParseProgramId(programId);
    if (!number)
        return 0;
    // Stored before the exchange, since the request builder is handed nothing but `out`. Both
    // members keep their new values even if sending fails, and the lock keeps other threads that
    // take it from changing them in between.
    m_programId = *number;
    m_picMode = std::move(picMode);

    return Exchange(kCalStartRule, &CLGSJ9500::BuildCalStartRequest).sent;
}

int CLGSJ9500::EndCalibration()
{
    // The result is `sent` alone; anything else that the exchange yields is dropped.
    return Exchange(kSendAndWait, &CLGSJ9500::BuildCalEndRequest).sent;
}

int CLGSJ9500::BuildCalStartRequest(JsonPtr& out)
{
    return BuildDataRequest(out, kDefaultId, CalibrationPayload(L"CAL_START"));
}

int CLGSJ9500::BuildCalEndRequest(JsonPtr& out)
{
    return BuildDataRequest(out, kCalEndId, CalibrationPayload(L"CAL_END"));
}

} // namespace LG
