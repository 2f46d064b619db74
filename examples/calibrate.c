/*
 * A host that runs a whole calibration, and prints each step.
 *
 *     calibrate ADDRESS PORT [CLIENT-KEY]
 *
 * Without a key, the television shows a PIN and the library asks for it. The tables are saved in
 * the current folder. A real host would measure each pattern and work the tables out from that.
 */
#include <quorvex.h>

#include <stdio.h>
#include <stdlib.h>

enum { TEXT_SIZE = 1024, ENTRIES_1D = QUORVEX_LUT_1D_VALUES / 3, POINTS_3D = 33 };

/* Prints a call with its result, and gives up unless that is 1. */
#define STEP(call) step(#call, call)

static void step(const char* call, int result)
{
    printf("%s -> %d\n", call, result);
    fflush(stdout);
    if (result != 1) {
        ReleaseLGClient();
        exit(EXIT_FAILURE);
    }
}

static const wchar_t* widen(const char* text, wchar_t buffer[TEXT_SIZE])
{
    return mbstowcs(buffer, text, TEXT_SIZE) < TEXT_SIZE ? buffer : L"";
}

static void pair(const wchar_t* storedKey)
{
    char key[QUORVEX_CLIENT_KEY_SIZE];
    const int result = Connect(storedKey);
    if (result != -1) {
        step("Connect(storedKey)", result);
        return;
    }
    puts("Connect(storedKey) -> -1: the television shows a PIN");
    fflush(stdout);
    STEP(PinDialog(NULL));
    STEP(GetClientKey(key)); /* A real host keeps it, safely, for its next run. */
}

static void adjustBacklight(void)
{
    short backlight = 0;
    STEP(SetBacklight(80));
    STEP(GetBacklight(&backlight));
    printf("the backlight is at %d\n", backlight);
}

static void showWhiteWindow(void)
{
    STEP(PatternWindow(0, 1320, 480, 1200, 1200, 1023, 1023, 1023));
    STEP(SetPattern(1, 0, 1));
    /* Measure here. */
    STEP(SetPattern(0, 0, 1));
}

static void sendMatrix(void)
{
    const float matrix[9] = {0.98f, 0.01f, 0.01f, 0.0f, 1.0f, 0.0f, 0.0f, 0.02f, 0.98f};
    STEP(SendCSCMatrix(L"BT709", matrix));
}

/* A ramp with a little less blue. */
static void send1DTable(void)
{
    static unsigned short lut[QUORVEX_LUT_1D_VALUES];
    int count = 0;
    for (int i = 0; i < QUORVEX_LUT_1D_VALUES; ++i)
        lut[i] = (unsigned short)(i % ENTRIES_1D * (i < 2 * ENTRIES_1D ? 32 : 31));

    STEP(Save1DLut(L"greyscale.csv", lut, QUORVEX_LUT_1D_VALUES));
    STEP(Get1DLut(L"greyscale.csv", lut, &count));
    STEP(count == QUORVEX_LUT_1D_VALUES); /* Get1DLut gives 1 for an unusable file too. */
    STEP(Write1DLut(lut, count));
}

/* An even grid over the 12-bit range. */
static void send3DTable(void)
{
    static unsigned short lut[QUORVEX_LUT_3D_33_VALUES];
    for (int i = 0; i < QUORVEX_LUT_3D_33_VALUES; i += 3) {
        for (int axis = 0, rest = i / 3; axis < 3; ++axis, rest /= POINTS_3D)
            lut[i + axis] = (unsigned short)(rest % POINTS_3D * 4095 / (POINTS_3D - 1));
    }

    STEP(LoadPreMade3DLut(L"BT709", 3, 0)); /* Resets the table, and names the next one. */
    STEP(Save3DLut(L"gamut.csv", lut, QUORVEX_LUT_3D_33_VALUES));
    STEP(Load3DLut(0, L"gamut.csv"));
}

int main(int argc, char** argv)
{
    wchar_t address[TEXT_SIZE], port[TEXT_SIZE], key[TEXT_SIZE];
    if (argc != 3 && argc != 4) {
        fputs("usage: calibrate ADDRESS PORT [CLIENT-KEY]\n", stderr);
        return EXIT_FAILURE;
    }

    printf("Quorvex %d\n", GetVer());
    CreateLGSJ9500Client(widen(argv[1], address), widen(argv[2], port));
    STEP(SetModel(3));
    pair(argc == 4 ? widen(argv[3], key) : NULL);

    STEP(StartCalibration(L"1", L"expert1"));
    showWhiteWindow();
    adjustBacklight();
    sendMatrix();
    send1DTable();
    send3DTable();
    STEP(EndCalibration());

    ReleaseLGClient();
    puts("released");
    return EXIT_SUCCESS;
}
