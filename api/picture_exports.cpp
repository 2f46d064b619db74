// Picture controls, test patterns and display processing.
#include "api/global_client.h"
#include "quorvex.h"

using namespace api;

namespace {

// Gives 0 without a client or if the call throws; otherwise the client's own result. There is no
// range check at this level. Note the order: the client takes the value before the control.
int SetControl(LG::PictureControl control, int value)
{
    return WithClient([&](Client& client) { return client.SetPictureSetting(value, control); });
}

// The reading comes back through `value`. Without a client the body never runs, so `value` keeps
// what the host had in it and the result is 0.
int GetControl(LG::PictureControl control, short* value)
{
    return WithClient([&](Client& client) { return client.GetPictureSetting(value, control); });
}

// Keeps the value modulo 65536: 65537 becomes 1, and -1 becomes 65535.
std::uint16_t Low16(int value)
{
    return static_cast<std::uint16_t>(value);
}

} // namespace

// The four pairs from here on differ only in the control they name, so a change to how controls
// are set or read belongs in SetControl and GetControl.
int SetBrightness(int value)
{
    return SetControl(LG::kBrightness, value);
}

int GetBrightness(short* value)
{
    return GetControl(LG::kBrightness, value);
}

int SetContrast(int value)
{
    return SetControl(LG::kContrast, value);
}

int GetContrast(short* value)
{
    return GetControl(LG::kContrast, value);
}

int SetBacklight(int value)
{
    return SetControl(LG::kBacklight, value);
}

int GetBacklight(short* value)
{
    return GetControl(LG::kBacklight, value);
}

int SetColor(int value)
{
    return SetControl(LG::kColor, value);
}

int GetColor(short* value)
{
    return GetControl(LG::kColor, value);
}

int SetPattern(int enable, int ptnType, int numOfBox)
{
    return WithClient([&](Client& client) { return client.SetPattern(enable, ptnType, numOfBox); });
}

int PatternWindow(int winId, int startX, int startY, int width, int height, int fillR, int fillG,
                  int fillB)
{
    // Capturing by reference works because WithClient runs the body before it returns; a body that
    // was kept for later would find the arguments gone.
    return WithClient([&](Client& client) {
        return client.PatternWindow(winId, startX, startY, width, height, fillR, fillG, fillB);
    });
}

int PatternGradation(int barId, int startR, int startG, int startB, int stepR, int stepG, int stepB,
                     int strideSize)
{
    return WithClient([&](Client& client) {
        return client.PatternGradation(barId, startR, startG, startB, stepR, stepG, stepB,
                                       strideSize);
    });
}

int SetTonemap(int p0, int p1, int p2, int p3, int p4, int p5, int p6)
{
    return WithClient([&](Client& client) {
        // The seven values go on as one list, in the order p0 to p6, each cut to its low 16 bits.
        return client.SetTonemap(
            {Low16(p0), Low16(p1), Low16(p2), Low16(p3), Low16(p4), Low16(p5), Low16(p6)});
    });
}

int WriteDolbyVision(const unsigned char* data, unsigned int length)
{
    return WithClient([&](Client& client) { return client.WriteDolbyVision(data, length); });
}

// `enable` stays an int, so a value other than 0 or 1 reaches the client unchanged.
int EnableMatrixPrePostLuts(int enable, int select)
{
    return WithClient(
        [&](Client& client) { return client.EnableMatrixPrePostLuts(enable, select); });
}

int EnablePrePostLuts(int enable, int select)
{
    return WithClient([&](Client& client) { return client.EnablePrePostLuts(enable, select); });
}
