// Calibration mode, tables and LUT files. The client checks the table pointers that it reads, since
// whether it reads them can depend on the model.
#include "api/global_client.h"
#include "platform/unicode.h"
#include "quorvex.h"

#include <cstring>

using namespace api;

namespace {

// Throws for a null path, so it has to be called inside a WithClient body, where the exception
// turns into the result 0.
std::string Path(const wchar_t* path)
{
    return platform::WideToUtf8(NotNull(path));
}

} // namespace

int SetModel(int model)
{
    return WithClient([&](Client& client) { return client.SetModel(model); });
}

int SetProfile(int profileNo)
{
    return WithClient([&](Client& client) { return client.SetProfile(profileNo); });
}

int StartCalibration(const wchar_t* programId, const wchar_t* picMode)
{
    return WithClient([&](Client& client) {
        // Both pointers are checked before the client's method is entered, so a null one gives 0
        // and leaves the client's state untouched.
        return client.StartCalibration(NotNull(programId), NotNull(picMode));
    });
}

int EndCalibration()
{
    return WithClient([](Client& client) { return client.EndCalibration(); });
}

int SendCSCMatrix(const wchar_t* prefix, const float* matrix)
{
    return WithClient([&](Client& client) {
        // The host passes no length, so its array must hold a whole GamutMatrix. Copying the bytes
        // also asks nothing of the pointer's alignment.
        LG::GamutMatrix copy;
        std::memcpy(copy.data(), NotNull(matrix), sizeof copy);
        return client.SendCSCMatrix(NotNull(prefix), copy);
    });
}

int Write1DLut(const unsigned short* lut, int count)
{
    return WithClient([&](Client& client) { return client.Write1DLut(lut, count); });
}

int Write3DLut(const wchar_t* prefix, const unsigned short* lut, int ignored)
{
    // Only `prefix` is refused here when null; `lut` goes on as it came, for the client to judge.
    return WithClient(
        [&](Client& client) { return client.Write3DLut(NotNull(prefix), lut, ignored); });
}

// Only the low byte of `opt` decides: 256 counts as false, since its low byte is 0, while 257
// counts as true.
int WriteUniformity(const unsigned short* data, int ignored, int opt)
{
    // A host that passes a one-byte bool may leave anything in the upper bits.
    return WithClient(
        [&](Client& client) { return client.WriteUniformity(data, ignored, (opt & 0xFF) != 0); });
}

int Send8BitTo10BitLut(const unsigned short* lut, int ignored)
{
    return WithClient([&](Client& client) { return client.Send8BitTo10BitLut(lut, ignored); });
}

int LoadPreMade1DLut(int type, int bits)
{
    return WithClient([&](Client& client) { return client.LoadPreMade1DLut(type, bits); });
}

int LoadPreMade3DLut(const wchar_t* prefix, int type, int ignored)
{
    return WithClient(
        [&](Client& client) { return client.LoadPreMade3DLut(NotNull(prefix), type, ignored); });
}

// The path is converted only once a client has been found. Without a client the result is 0,
// whatever the path.
int Load1DLut(const wchar_t* path)
{
    return WithClient([&](Client& client) { return client.Load1DLut(Path(path)); });
}

// The first parameter only keeps its place in the signature; no value of it has an effect.
int Load3DLut(int /*ignored*/, const wchar_t* path)
{
    return WithClient([&](Client& client) { return client.Load3DLut(Path(path)); });
}

// `count` is checked before it is dereferenced, so a null pointer ends as the result 0. The same
// goes for `lut`, which is an output here and must be given.
int Get1DLut(const wchar_t* path, unsigned short* lut, int* count)
{
    return WithClient(
        [&](Client& client) { return client.Get1DLut(Path(path), NotNull(lut), *NotNull(count)); });
}

int Get3DLut(const wchar_t* path, unsigned short* lut, int* count)
{
    return WithClient(
        [&](Client& client) { return client.Get3DLut(Path(path), NotNull(lut), *NotNull(count)); });
}

// Here the table is an input, so unlike in Get1DLut it is passed on without NotNull.
int Save1DLut(const wchar_t* path, const unsigned short* lut, int count)
{
    return WithClient([&](Client& client) { return client.Save1DLut(Path(path), lut, count); });
}

int Save3DLut(const wchar_t* path, const unsigned short* lut, int count)
{
    return WithClient([&](Client& client) { return client.Save3DLut(Path(path), lut, count); });
}
