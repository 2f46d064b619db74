/*
 * Quorvex: drives a television's calibration interface over the local network.
 *
 * A calibration runs in this order:
 *
 *   CreateLGSJ9500Client, SetModel, SetProfile
 *   Connect; on -1, PinDialog and then GetClientKey, to keep the key for the next run
 *   StartCalibration
 *   any number of tables, matrices, patterns and picture controls
 *   EndCalibration, ReleaseLGClient
 *
 * These rules hold for every function, unless it says otherwise.
 *
 * Results. 1 is success and 0 is failure. For a request, 1 means that it was SENT, that is, queued
 * on a connection not known to be broken, and not that the television accepted it: only Connect,
 * the dialogs and the picture-control reads look at a reply. Without a client, a function does
 * nothing, touches none of its pointers and gives 0. No exception leaves the library.
 *
 * Arguments. Texts are NUL-terminated: UTF-16 on Windows, whole code points on Linux. Counts are in
 * values, not bytes. The library keeps no pointer after a call, and cannot check an array's size.
 * NULL in place of something that would be read or written gives 0, with nothing sent and nothing
 * changed.
 *
 * Blocking. A function marked "Waits" blocks after its send until a JSON message comes from the
 * television, for at most 30 s, and gives 1 even if none comes. Replies are not matched to
 * requests: an earlier message that nobody took, such as the reply to a pattern, ends the wait at
 * once. Binary messages and texts that are not JSON are ignored, but a text that is not valid UTF-8
 * ends the connection, as the WebSocket protocol requires.
 *
 * Boxes. A failed send shows a modal error box, and the call gives 0 when the user has closed it.
 * Nothing reconnects by itself: call Connect again. On Linux, a box is a line on standard error and
 * a dialog reads a line of standard input for each field.
 *
 * Threads. Any thread may call any function. Calls run one after another, so a call also blocks for
 * the waits, pauses and boxes of those ahead of it. CreateLGSJ9500Client, ConnectIPDialog and
 * ReleaseLGClient must not overlap any other call.
 *
 * Unloading. Call ReleaseLGClient before unloading the library or exiting, and not from DllMain or
 * an exit handler. A host that leaves without it still ends promptly, but no CAL_END is sent. Once
 * a client has been created, the library stays in memory until the process ends. On Linux, a child
 * forked after Connect must leave through exec or _exit.
 */
#ifndef QUORVEX_H
#define QUORVEX_H

#include <stddef.h>

#ifdef _WIN32
#define QUORVEX_API __cdecl
#else
#define QUORVEX_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

enum {
    QUORVEX_CLIENT_KEY_SIZE = 1024,    /* bytes that always hold a client key and its NUL */
    QUORVEX_LUT_1D_VALUES = 3072,      /* planes R, G, B of 1024 values, one after the other */
    QUORVEX_LUT_8BIT_VALUES = 768,     /* planes R, G, B of 256 values */
    QUORVEX_LUT_3D_17_VALUES = 14739,  /* 17 x 17 x 17 entries of three adjacent values */
    QUORVEX_LUT_3D_33_VALUES = 107811, /* 33 x 33 x 33 entries of three adjacent values */
    QUORVEX_UNIFORMITY_VALUES = 12320,
    QUORVEX_DOLBY_VISION_MAX_BYTES = 8192
};

/* ---- Lifetime ------------------------------------------------------------------------------- */

/* The library's version, 1010. Needs no client. */
int QUORVEX_API GetVer(void);

/* Does nothing. Needs no client. */
void QUORVEX_API InitializeMFC(void);

/*
 * Makes the one client, for the television at this address, without connecting. The port "3001"
 * means TLS (wss://), where the certificate is NOT validated; any other means ws://, usually
 * "3000".
 *
 * An earlier client is dropped without a CAL_END. Closing its connection takes up to 10 s if the
 * television has stopped answering. If no client can be made, the earlier one stays.
 *
 * On Windows, adds SEM_FAILCRITICALERRORS and SEM_NOOPENFILEERRORBOX to the process's error mode.
 */
void QUORVEX_API CreateLGSJ9500Client(const wchar_t* ipAddress, const wchar_t* port);

/*
 * Runs EndCalibration (with its box, if there is no connection), pauses 1 s, disconnects, pauses
 * 1 s and drops the client. Takes at least 2 s, and up to 41 s if the television has stopped
 * answering.
 */
void QUORVEX_API ReleaseLGClient(void);

/* ---- Pairing -------------------------------------------------------------------------------- */

/*
 * Connects and registers. clientKey is the key of an earlier pairing, and is kept even if the
 * attempt fails; with NULL the client uses the key that it has, at first none. May be called again
 * at any time: it first closes the earlier connection, which takes up to 10 s. An attempt is
 * given up 5 s, or with TLS 10 s, into the step that stalls (connecting or a handshake); looking up
 * a host name takes as long as the system takes. The reply is awaited for 30 s.
 *
 *    1  registered
 *   -1  the television shows a PIN: call PinDialog
 *    0  no connection (after a box), no usable reply, or the registration was refused; also, at
 *       once and with nothing changed, if address and port form no URI
 */
int QUORVEX_API Connect(const wchar_t* clientKey);

/*
 * Asks the user for the PIN, sends it, and awaits the reply for 30 s. A failed send shows no box.
 *
 * parent is an HWND of the calling thread, or NULL for its active window. The dialogs are looked
 * up in the module "Quorvex.dll", so the file must keep that name.
 *
 *    1  paired: GetClientKey has the key
 *    2  cancelled
 *    0  wrong or empty PIN, not sent, or no usable reply
 *   -1  the dialog could not be created (after a box)
 */
int QUORVEX_API PinDialog(void* parent);

/*
 * Asks the user for address and port, then runs CreateLGSJ9500Client, Connect without a key and,
 * whatever the television replied, PinDialog; it blocks as those do. Needs no client. parent and
 * the results are as for PinDialog. An empty address or port gives 0 and changes nothing; a failed
 * connection gives 0 and leaves the new client in place. An empty PIN gives 1 if the television
 * registered the client without asking for one.
 */
int QUORVEX_API ConnectIPDialog(void* parent);

/*
 * Writes the client key as NUL-terminated 8-bit text (the ANSI code page; UTF-8 on Linux), empty
 * before any pairing. A longer key is cut to fit QUORVEX_CLIENT_KEY_SIZE bytes. The key lets its
 * holder control the television; the library stores it nowhere. Gives -1 without a client.
 */
int QUORVEX_API GetClientKey(char* buffer);

/* ---- Calibration mode ----------------------------------------------------------------------- */

/*
 * Chooses the geometry of the tables, and clears the client's 3D table and uniformity data. Sends
 * nothing. A new client has model 0.
 *
 *   model       3D table                   uniformity data             a line of a 3D file holds
 *   2           QUORVEX_LUT_3D_17_VALUES   none                        the entry's values in order
 *   3           QUORVEX_LUT_3D_33_VALUES   none                        the entry's values in order
 *   4           QUORVEX_LUT_3D_33_VALUES   QUORVEX_UNIFORMITY_VALUES   the entry's values in order
 *   any other   QUORVEX_LUT_3D_17_VALUES   none                        them in reverse order
 */
int QUORVEX_API SetModel(int model);

/* Sets the "profileNo" of later requests, at first 0. Sends nothing. */
int QUORVEX_API SetProfile(int profileNo);

/*
 * Sets the "programID" and "picMode" of this and all later requests (at first 1 and ""), and sends
 * CAL_START. programId starts with a decimal number that fits an int, after optional white space;
 * only the low byte of each character counts. Otherwise the result is 0 and nothing is sent.
 * Pauses 2 s, also after a failed send. Waits.
 */
int QUORVEX_API StartCalibration(const wchar_t* programId, const wchar_t* picMode);

/* Sends CAL_END. Waits. */
int QUORVEX_API EndCalibration(void);

/* ---- Matrix and tables ---------------------------------------------------------------------- */
/* An argument named "ignored" is never read. A table stays written when its send fails. */

/* Sends nine floats, unchecked and in their order, as prefix + "_3BY3_GAMUT_DATA". Waits. */
int QUORVEX_API SendCSCMatrix(const wchar_t* prefix, const float* matrix);

/*
 * Replaces the first count values of the client's 1D table (at most QUORVEX_LUT_1D_VALUES), and
 * sends the whole table. With a count of 0 or less, lut is not read. Waits.
 */
int QUORVEX_API Write1DLut(const unsigned short* lut, int count);

/*
 * Sends as many values as the model's 3D table has, as prefix + "_3D_LUT_DATA". That becomes the
 * client's 3D name. Waits.
 */
int QUORVEX_API Write3DLut(const wchar_t* prefix, const unsigned short* lut, int ignored);

/*
 * Sends QUORVEX_UNIFORMITY_VALUES values under model 4. Under any other model, data is not read and
 * the request goes out empty. "dataOpt" is 1 if any of the low 8 bits of opt is set. Waits.
 */
int QUORVEX_API WriteUniformity(const unsigned short* data, int ignored, int opt);

/*
 * Interpolates QUORVEX_LUT_8BIT_VALUES values, on which 32736 is full scale, into the client's 1D
 * table with Akima splines, and sends that. Waits.
 */
int QUORVEX_API Send8BitTo10BitLut(const unsigned short* lut, int ignored);

/*
 * Sends a generated 1D table, and leaves the client's own alone. type 0, 1, 2: a ramp in R, G or B
 * alone; 3: in all three; 4: the sRGB decoding curve; any other: ZEROS. Ramps end at 1023 if bits
 * is 10, and at 32736 otherwise. Waits.
 */
int QUORVEX_API LoadPreMade1DLut(int type, int bits);

/*
 * As Write3DLut, with a 12-bit identity grid. type 0, 1, 2: only the last, middle or first value of
 * each entry; 3: all three; any other: ZEROS. Waits.
 */
int QUORVEX_API LoadPreMade3DLut(const wchar_t* prefix, int type, int ignored);

/* ---- LUT files ------------------------------------------------------------------------------ */
/*
 * A file has one entry on each line, as three decimal numbers separated by commas: 1024 lines of
 * R, G, B for a 1D table, and 4913 or 35937 lines for a 3D table (see SetModel).
 *
 * A file is unusable if it has another number of lines, or more than 32 MiB; it then changes and
 * sends nothing. Fields are read leniently: letters and missing fields are 0, a number keeps its
 * low 16 bits, a fourth field replaces the first, and an empty line counts, as three zeros. A UTF-8
 * byte-order mark and blanks after a line's last comma are skipped.
 */

/* Reads the file into the client's 1D table. Sends nothing: Write1DLut(NULL, 0) would. */
int QUORVEX_API Load1DLut(const wchar_t* path);

/*
 * Reads the file into the client's 3D table AND SENDS IT. The result tells of the file alone, and
 * is 1 even if the send fails. Waits.
 *
 * The table goes out under the 3D name that Write3DLut or LoadPreMade3DLut set last. Call one of
 * them first: until then the name is EMPTY, and so is the request's command.
 */
int QUORVEX_API Load3DLut(int ignored, const wchar_t* path);

/*
 * Load1DLut, then copies the table into lut, which has room for QUORVEX_LUT_1D_VALUES, and sets
 * *count to that number. An unusable file ALSO GIVES 1, with *count 0 and lut untouched.
 */
int QUORVEX_API Get1DLut(const wchar_t* path, unsigned short* lut, int* count);

/* As Get1DLut, for the model's 3D table. It runs Load3DLut, and so SENDS the table. Waits. */
int QUORVEX_API Get3DLut(const wchar_t* path, unsigned short* lut, int* count);

/*
 * Write a whole 1D table, or a whole 3D table of the model, with CR LF line ends: the first count
 * values from lut, and zeros for the rest. Loading the file gives the same table back.
 *
 * The result is 1 only if the whole file was written. A failure leaves an earlier file as it was:
 * the new one is written beside it and then renamed, so other hard links keep the earlier content.
 *
 * Where rights or sharing forbid that, as in a read-only folder or on Windows while somebody holds
 * the file open, a file that can be opened for writing is written in place. A failure then puts the
 * earlier content back, as far as the file can be read and written. A power cut can leave a mix.
 *
 * In a folder that allows creating files but not deleting them, a failure can leave a new file
 * empty, and on Windows a ".tmp" file can stay behind.
 */
int QUORVEX_API Save1DLut(const wchar_t* path, const unsigned short* lut, int count);
int QUORVEX_API Save3DLut(const wchar_t* path, const unsigned short* lut, int count);

/* ---- Picture controls ----------------------------------------------------------------------- */

/* Each sends the low 16 bits of value. Waits. */
int QUORVEX_API SetBrightness(int value);
int QUORVEX_API SetContrast(int value);
int QUORVEX_API SetBacklight(int value);
int QUORVEX_API SetColor(int value);

/*
 * Each stores its control in *value, unless value is NULL. The first read asks the television for
 * all four, and awaits the reply for 30 s. Later ones answer from a cache, which does not see
 * changes made on the television; setting any control, SetProfile and StartCalibration clear it.
 *
 * Within those 30 s, a read passes over the late replies to other requests: acknowledgements, and
 * errors whose "id" is a number other than its own. Any other error counts as its refusal. If it is
 * refused or gets no usable reply, the result and *value are 0, and the next read asks again.
 *
 * One limit remains, since reads, sets and the LUT enables share an "id": a read takes the late
 * refusal of a set or an enable for its own, and gives 0. Its own answer is then still to come, so
 * after a read that gave 0, let the television catch up before the next call; otherwise each
 * further read can give 1 with the values that the one before it asked for.
 */
int QUORVEX_API GetBrightness(short* value);
int QUORVEX_API GetContrast(short* value);
int QUORVEX_API GetBacklight(short* value);
int QUORVEX_API GetColor(short* value);

/* ---- Test patterns -------------------------------------------------------------------------- */
/*
 * These return as soon as the request is sent. No number is checked: enable, ptnType, numOfBox,
 * winId and barId are cut to their low 16 bits, and all numbers go out as unsigned.
 */

/* Shows the pattern, or hides it if enable is 0. */
int QUORVEX_API SetPattern(int enable, int ptnType, int numOfBox);

/* Sets one window box of the pattern. */
int QUORVEX_API PatternWindow(int winId, int startX, int startY, int width, int height, int fillR,
                              int fillG, int fillB);

/* Sets one gradation bar of the pattern. */
int QUORVEX_API PatternGradation(int barId, int startR, int startG, int startB, int stepR,
                                 int stepG, int stepB, int strideSize);

/* ---- Display processing --------------------------------------------------------------------- */
/* None of these waits for a reply. */

/* Sends the low 16 bits of each of the seven tone-mapping parameters. */
int QUORVEX_API SetTonemap(int p0, int p1, int p2, int p3, int p4, int p5, int p6);

/* Sends length bytes. More than QUORVEX_DOLBY_VISION_MAX_BYTES gives 0 and sends nothing. */
int QUORVEX_API WriteDolbyVision(const unsigned char* data, unsigned int length);

/*
 * Switch a pre- or post-LUT on, or off if enable is 0. select 0 is "1D_2_2_EN", any other value
 * "1D_0_45_EN". Both send the same request, and pause 500 ms, also after a failed send.
 */
int QUORVEX_API EnableMatrixPrePostLuts(int enable, int select);
int QUORVEX_API EnablePrePostLuts(int enable, int select);

#ifdef __cplusplus
}
#endif

#endif
