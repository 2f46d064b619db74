// The operations that every kind of client shares: its settings and the text utilities.
#include "client/lg.h"

#include "client/json.h"
#include "platform/unicode.h"

#include <cstdarg>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace LG {
namespace {

constexpr const wchar_t* kSecurePort = L"3001";

} // namespace

// m_secure is declared after m_port, so it is set from the stored port. The parameter has been
// moved from by then and must not be compared instead.
CLG::CLG(std::wstring ipAddress, std::wstring port)
    : m_ipAddress(std::move(ipAddress)), m_port(std::move(port)), m_secure(m_port == kSecurePort)
{
    m_serverUri = (m_secure ? L"wss://" : L"ws://") + m_ipAddress + L":" + m_port;
    m_wsClient = MakeWebSocket(m_secure);
    m_lut3D.resize(m_geometry.valueCount);
}

CLG::~CLG() = default;

int CLG::SetModel(int model)
{
    const ScopedLock lock(*this);

    // Allocate first: a lack of memory must leave the earlier model whole.
    const LutGeometry geometry = GeometryOf(model);
    Lut3DBuffer lut3D(geometry.valueCount);
    UniformityBuffer uniformity(geometry.uniformityCount);
    std::vector<double> gridValues(geometry.gridPoints);

    m_lut3D = std::move(lut3D);
    m_uniformity = std::move(uniformity);
    m_gridValues = std::move(gridValues);
    // Geometry and model must change together under the lock: the table code takes its sizes from
    // m_geometry and the channel places from m_model.
    m_geometry = geometry;
    m_model = model;
    return 1;
}

int CLG::SetProfile(int profileNo)
{
    const ScopedLock lock(*this);
    m_profileNo = profileNo;
    // The cached picture settings lose their validity even if the profile number is the same as
    // before.
    m_settingsValid = false;
    return 1;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): va_start cannot take a reference.
std::string CLG::FormatString(std::string format, ...)
{
    // A first guess; at most one retry follows. For "%s" with ten characters the buffer has 5
    // bytes, vsnprintf reports 10, and the second pass fits in 11.
    std::vector<char> buffer(2 * format.size() + 1);
    for (;;) {
        std::va_list arguments;
        // Restarted on each pass, because vsnprintf uses the list up.
        va_start(arguments, format);
        const int length = std::vsnprintf(buffer.data(), buffer.size(), format.c_str(), arguments);
        va_end(arguments);

        if (length < 0)
            throw std::runtime_error("FormatString: encoding error");
        // Strictly less, since the length leaves out the terminating null.
        if (static_cast<std::size_t>(length) < buffer.size())
            return buffer.data();
        buffer.resize(static_cast<std::size_t>(length) + 1);
    }
}

std::wstring CLG::Utf8ToWide(const std::string& text)
{
    return platform::Utf8ToWide(text);
}

std::string CLG::WideToUtf8(const std::wstring& text)
{
    return platform::WideToUtf8(text);
}

void CLG::ToLowerAscii(std::wstring& text)
{
    for (wchar_t& c : text) {
        if (c >= L'A' && c <= L'Z')
            c += L'a' - L'A';
    }
}

// The key must match exactly, case included. Without a match `out` keeps its earlier value.
int CLG::FindJsonField(const JsonPtr& object, JsonPtr& out, const std::wstring& key)
{
    for (const auto& [name, value] : object->as_object()) {
        if (ToWide(name) == key) {
            out = std::make_shared<Json>(value);
            return 1;
        }
    }
    return 0;
}

} // namespace LG
