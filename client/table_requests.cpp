// Sending the gamut matrix and the 1D, 3D and uniformity tables. Nothing is reordered between a
// table and the wire, and a table that was written stays written when its send fails.
#include "client/request.h"

namespace LG {

// Waits for a reply but returns only the outcome of the send; what the television answered is not
// examined.
int CLGSJ9500::SendCSCMatrix(const std::wstring& prefix, const GamutMatrix& matrix)
{
    return Exchange(kSendAndWait, &CLGSJ9500::BuildGamutMatrixRequest, prefix, matrix).sent;
}

int CLGSJ9500::BuildGamutMatrixRequest(JsonPtr& out, const std::wstring& prefix,
                                       const GamutMatrix& matrix)
{
    return BuildDataRequest(out, kDefaultId,
                            {prefix + L"_3BY3_GAMUT_DATA", Encode(matrix.data(), matrix.size())});
}

// The lock spans the copy and the send, so no other thread that takes it can change the table in
// between. A short table replaces just the start: 1024 values change the red plane alone, and the
// green and blue planes go out as they were.
int CLGSJ9500::Write1DLut(const std::uint16_t* table, int count)
{
    const ScopedLock lock(*this);
    return CopyFromHost(table, count, m_lut1D) ? Send1DLut() : 0;
}

int CLGSJ9500::Send1DLut()
{
    return Send1DTable(m_lut1D);
}

int CLGSJ9500::Send1DTable(const Lut1DTable& table)
{
    return Exchange(kSendAndWait, &CLGSJ9500::Build1DLutRequest, table).sent;
}

int CLGSJ9500::Build1DLutRequest(JsonPtr& out, const Lut1DTable& table)
{
    const ScopedLock lock(*this);
    return BuildDataRequest(out, kDefaultId, {L"1D_DPG_DATA", Encode(table.data(), table.size())});
}

int CLGSJ9500::Write3DLut(const std::wstring& prefix, const std::uint16_t* table, int /*ignored*/)
{
    const ScopedLock lock(*this);
    return CopyFromHost(table, m_geometry.valueCount, m_lut3D) ? Send3DLutAs(prefix) : 0;
}

// The name stays, for the tables that are later loaded from files.
int CLGSJ9500::Send3DLutAs(const std::wstring& prefix)
{
    const ScopedLock lock(*this);
    // Build3DLutRequest reads the name from this field, so it must be set before the send. A later
    // Send3DLut uses it again.
    m_command = prefix + L"_3D_LUT_DATA";
    return Send3DLut();
}

int CLGSJ9500::Send3DLut()
{
    const ScopedLock lock(*this);
    return Exchange(kSendAndWait, &CLGSJ9500::Build3DLutRequest, m_lut3D.data()).sent;
}

int CLGSJ9500::Build3DLutRequest(JsonPtr& out, const std::uint16_t* data)
{
    const ScopedLock lock(*this);
    return BuildDataRequest(out, kDefaultId, {m_command, Encode(data, m_geometry.valueCount)});
}

// The count comes from the geometry, not from the host. Where it is 0, even a null pointer is
// accepted, nothing is copied, and a request with a dataCount of 0 is still sent.
int CLGSJ9500::WriteUniformity(const std::uint16_t* data, int /*ignored*/, bool opt)
{
    const ScopedLock lock(*this);
    return CopyFromHost(data, m_geometry.uniformityCount, m_uniformity) ? SendUniformity(opt) : 0;
}

int CLGSJ9500::SendUniformity(bool opt)
{
    const ScopedLock lock(*this);
    return Exchange(kSendAndWait, &CLGSJ9500::BuildUniformityRequest, m_uniformity.data(), opt)
        .sent;
}

int CLGSJ9500::BuildUniformityRequest(JsonPtr& out, const std::uint16_t* data, bool opt)
{
    const ScopedLock lock(*this);
    // `opt` fills dataOpt, which is sent as 1 or 0; withPicMode keeps its default, so the picture
    // mode goes along.
    return BuildDataRequest(out, kDefaultId,
                            {L"1D_UNIFORMITY_DATA", Encode(data, m_geometry.uniformityCount), opt});
}

} // namespace LG
