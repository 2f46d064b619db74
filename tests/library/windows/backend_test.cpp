// What only the DLL does: real dialogs and boxes, worked as a user would work them.
#include "api/default_address.h"
#include "library/library.h"
#include "support/helpers.h"

#include <windows.h>

#include <fstream>
#include <future>

namespace {

using testing::ElementsAre;
using testing::StartsWith;

// Spelled out, not taken from resource.h: hosts' own automation relies on these numbers.
constexpr int kAddressField = 1007, kPortField = 1009, kPinField = 1004, kBoxText = 0xFFFF;

// WM_GETTEXT returns the number of characters copied, without the terminator, and the string is
// cut to that. Text beyond 999 characters is lost.
std::string TextOf(HWND window)
{
    std::string text(1000, '\0');
    text.resize(
        SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    return text;
}

/// This process's next dialog or box whose caption starts so, once it is ready for input.
HWND AwaitWindow(const std::string& caption)
{
    // Looks every 50 ms for about 30 seconds. Dialogs and message boxes share the class #32770,
    // and passing the last window found makes the search go on from there.
    for (int tries = 0; tries < 600; ++tries, Sleep(50)) {
        for (HWND window = nullptr;
             (window = FindWindowExW(nullptr, window, L"#32770", nullptr));) {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            // Other programs have dialogs too, so the process is compared before the caption.
            if (process == GetCurrentProcessId() && IsWindowVisible(window) &&
                TextOf(window).rfind(caption, 0) == 0)
                return window;
        }
    }
    ADD_FAILURE() << "no window \"" << caption << "\" appeared";
    std::_Exit(EXIT_FAILURE); // The host's thread may be stuck in another one.
}

// Sends the characters one by one, as a keyboard would, so that the field can refuse some of them.
// Setting the text in one go would bypass that.
void Type(HWND dialog, int field, const std::string& text)
{
    SendDlgItemMessageW(dialog, field, EM_SETSEL, 0, -1);
    SendDlgItemMessageW(dialog, field, WM_CLEAR, 0, 0);
    for (const char c : text)
        SendDlgItemMessageW(dialog, field, WM_CHAR, c, 0);
}

void Press(HWND dialog, int key)
{
    // Posted, not sent, so that it passes through the dialog's message loop, which is where Return
    // becomes OK and Esc becomes Cancel.
    PostMessageW(dialog, WM_KEYDOWN, key, 0);
}

/// Closes the box, and gives its text.
std::string Dismiss(HWND box)
{
    // The text is read first, since the box may be gone once the close message is handled. Posting
    // spares this thread from waiting for that.
    std::string text = TextOf(GetDlgItem(box, kBoxText));
    PostMessageW(box, WM_CLOSE, 0, 0);
    return text;
}

/// The colours that the dialog gives a control: its brush (CLR_INVALID if hollow) and its text.
std::pair<COLORREF, COLORREF> ColoursOf(HWND dialog, UINT kind)
{
    HDC context = CreateCompatibleDC(nullptr);
    // A dialog answers this message with a brush and sets the text colour on the context it is
    // given, so a memory context is enough. No control is named, so the answer can depend only on
    // the kind. The brush stays the dialog's and is not deleted here.
    const LRESULT brush = SendMessageW(dialog, kind, reinterpret_cast<WPARAM>(context), 0);
    LOGBRUSH description{};
    EXPECT_NE(GetObjectW(reinterpret_cast<HGDIOBJ>(brush), sizeof description, &description), 0);
    const COLORREF text = GetTextColor(context);
    DeleteDC(context);
    return {description.lbStyle == BS_HOLLOW ? CLR_INVALID : description.lbColor, text};
}

void ExpectColours(HWND dialog, COLORREF background)
{
    // The dialog and its buttons share the background, while fields and labels let it show through
    // and write in red.
    for (const UINT kind : {WM_CTLCOLORDLG, WM_CTLCOLORBTN})
        EXPECT_EQ(ColoursOf(dialog, kind).first, background);
    for (const UINT kind : {WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC})
        EXPECT_EQ(ColoursOf(dialog, kind), std::pair(COLORREF{CLR_INVALID}, RGB(255, 0, 0)));
}

/// "ID TEXT" of each control, in tab order.
std::vector<std::string> ControlsOf(HWND dialog)
{
    std::vector<std::string> controls;
    // Follows the windows in Z order, which is the order that the Tab key takes in a dialog.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        controls.push_back(std::to_string(GetDlgCtrlID(child)) + " " + TextOf(child));
    return controls;
}

/// The field as it stands on the screen, as 0xRRGGBB, with black in place of the blinking caret.
std::vector<DWORD> PixelsOf(HWND field)
{
    RECT area{};
    GetClientRect(field, &area);
    BITMAPINFO format{};
    // At 32 bits a pixel the rows need no padding, so the bitmap is exactly width times height
    // values. Rows run from the bottom up, which does not matter when two pictures of the same
    // field are compared.
    format.bmiHeader = {
        sizeof format.bmiHeader, area.right, area.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    DWORD* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS,
                                      reinterpret_cast<void**>(&bits), nullptr, 0);
    HDC screen = GetDC(field);
    HDC copy = CreateCompatibleDC(screen);
    SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, area.right, area.bottom, screen, 0, 0, SRCCOPY);
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    // The caret belongs to the dialog's thread, so its rectangle has to be asked of that thread.
    // Left as it is, its blinking would make equal pictures differ by chance.
    GetGUIThreadInfo(GetWindowThreadProcessId(field, nullptr), &thread);
    FillRect(copy, &thread.rcCaret, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // GDI may batch its drawing, so it has to finish before the bits are read directly.
    GdiFlush();
    std::vector<DWORD> pixels(bits, bits + area.right * area.bottom);
    // The context goes before the bitmap, since a bitmap still selected into one cannot be
    // deleted. The pixels were copied out above because the bits go with the bitmap.
    DeleteDC(copy);
    ReleaseDC(field, screen);
    DeleteObject(bitmap);
    return pixels;
}

/// After each edit, the field must look as it does when the whole dialog is drawn afresh.
void ExpectNoLeftovers(HWND dialog, int id)
{
    HWND field = GetDlgItem(dialog, id);
    // Asks the dialog to move the focus, because this thread cannot set it directly in a window of
    // another thread.
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
    const auto send = [&](UINT message, WPARAM what, LPARAM how = 0) {
        SendMessageW(field, message, what, how);
    };
    // The order matters, as each edit starts from what the last one left. If the field takes all
    // seven digits, backspace leaves 123456, the selection covers 234, and deleting it leaves 156.
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"typing", [&] { Type(dialog, id, "1234567"); }},
        {"backspace", [&] { send(WM_CHAR, VK_BACK); }},
        {"selecting", [&] { send(EM_SETSEL, 1, 4); }},
        {"deleting", [&] { send(WM_KEYDOWN, VK_DELETE); }},
        {"overflowing", [&] { Type(dialog, id, std::string(30, '8') + std::string(30, '1')); }},
        {"scrolling back", [&] { send(WM_KEYDOWN, VK_HOME); }},
        {"scrolling on", [&] { send(WM_KEYDOWN, VK_END); }},
        {"clearing", [&] { Type(dialog, id, ""); }},
    };
    for (const auto& [name, edit] : edits) {
        const auto look = [&] {
            // Gives the dialog's thread time to draw what the edit or the redraw has marked.
            Sleep(300);
            send(WM_NULL, 0); // Not in the middle of drawing.
            return PixelsOf(field);
        };
        edit();
        const std::vector<DWORD> shown = look();
        // This only marks the dialog and its controls for drawing. Its own thread draws them
        // during the pause in the second look.
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        EXPECT_TRUE(shown == look()) << id << " after " << name;
        // Text stands on white.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), 0xFFFFFF) > 50, !TextOf(field).empty())
            << id << " after " << name;
    }
}

/// Runs an export on this thread, and the user on another.
int With(const std::function<void()>& user, const std::function<int()>& call)
{
    // The call blocks this thread while its dialog is open, and its message loop serves what the
    // user thread sends. The get() waits for the user and rethrows what it threw.
    auto working = std::async(std::launch::async, user);
    const int result = call();
    working.get();
    return result;
}

class Dialogs : public testing::TestWithParam<sim::Transport> {
protected:
    const Library library;
    sim::Television tv{GetParam()};
};
INSTANTIATE_TEST_SUITE_P(Over, Dialogs, kBothTransports, testing::PrintToStringParamName());

TEST_P(Dialogs, AUserTypesTheAddressAndThePin)
{
    HWND parent = CreateWindowW(L"STATIC", L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800,
                                600, nullptr, nullptr, nullptr, nullptr);
    const auto user = [&] {
        HWND dialog = AwaitWindow("IP Address");
        const std::wstring proposed = api::kDefaultAddress;
        EXPECT_THAT(ControlsOf(dialog),
                    ElementsAre("1 OK", "2 Cancel", "1006 IP Address",
                                "1007 " + std::string(proposed.begin(), proposed.end()),
                                "1008 Port", "1009 3000"));
        // The dialog must belong to the host's window and keep it disabled while open. The check
        // after the call makes sure that it is enabled again.
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), parent);
        EXPECT_FALSE(IsWindowEnabled(parent));
        ExpectColours(dialog, RGB(0, 0, 0));
        Type(dialog, kAddressField, tv.Address());
        Type(dialog, kPortField, tv.Port());
        Press(dialog, VK_RETURN);

        dialog = AwaitWindow("Enter PIN");
        // The letter and the dash must not get into the field, which is then left with the eight
        // digits alone.
        Type(dialog, kPinField, std::string("x") + sim::kPin + "-");
        EXPECT_THAT(ControlsOf(dialog), ElementsAre("1 OK", "2 Cancel", "1004 00482913"));
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), parent);
        // Without a system menu the PIN dialog has no close box.
        EXPECT_EQ(GetWindowLongW(dialog, GWL_STYLE) & WS_SYSMENU, 0);
        ExpectColours(dialog, RGB(0x55, 0x55, 0x55));
        // Posted, so that the user thread need not wait while the click is handled.
        PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    };
    EXPECT_EQ(With(user, [&] { return CALL(library, ConnectIPDialog)(parent); }), 1);
    EXPECT_TRUE(IsWindowEnabled(parent));

    char key[QUORVEX_CLIENT_KEY_SIZE];
    // A pairing through the dialogs must leave the key with the client, where the host can fetch
    // it.
    EXPECT_EQ(CALL(library, GetClientKey)(key), 1);
    EXPECT_STREQ(key, sim::kClientKey);
    CALL(library, ReleaseLGClient)();
    DestroyWindow(parent);
}

TEST(Windows, AFieldShowsItsTextAndNothingElse)
{
    const Library library;
    CALL(library, CreateLGSJ9500Client)(L"", L"");
    const auto editing = [](const char* caption, const std::vector<int>& fields) {
        // Captures by value, since the list of fields is a temporary that is gone by the time the
        // user thread runs this.
        return [=] {
            HWND dialog = AwaitWindow(caption);
            for (const int field : fields)
                ExpectNoLeftovers(dialog, field);
            Press(dialog, VK_ESCAPE);
        };
    };
    With(editing("IP Address", {kAddressField, kPortField}),
         [&] { return CALL(library, ConnectIPDialog)(nullptr); });
    With(editing("Enter PIN", {kPinField}), [&] { return CALL(library, PinDialog)(nullptr); });
}

TEST(Windows, EscCancelAndTheCloseBoxCancelAndAnEmptyFieldFails)
{
    const Library library;
    // Each way of closing the dialog gives 2, while OK with an empty address gives 0, the result
    // of a failure.
    const std::pair<std::function<void(HWND)>, int> cases[] = {
        {[](HWND dialog) { Press(dialog, VK_ESCAPE); }, 2},
        {[](HWND dialog) { PostMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0); }, 2},
        {[](HWND dialog) { PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }, 2},
        {[](HWND dialog) {
             Type(dialog, kAddressField, "");
             Press(dialog, VK_RETURN);
         },
         0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(With([&] { c.first(AwaitWindow("IP Address")); },
                       [&] { return CALL(library, ConnectIPDialog)(nullptr); }),
                  c.second);
    }
    // The same answer as from a library just loaded, so none of the cases left a key behind.
    EXPECT_EQ(CALL(library, GetClientKey)(nullptr), -1);
}

TEST(Windows, FailuresShowTheirBoxes)
{
    const Library library;
    // Nothing is expected to listen on this port, so connecting fails and so does everything sent
    // later.
    CALL(library, CreateLGSJ9500Client)(L"127.0.0.1", L"1");
    const auto readConnectBox = [] {
        EXPECT_THAT(Dismiss(AwaitWindow("ERROR")),
                    StartsWith("Connection problem.  Is ip address correct?: "));
    };
    EXPECT_EQ(With(readConnectBox, [&] { return CALL(library, Connect)(nullptr); }), 0);

    // The first from this thread, the second from the task pool.
    const auto readSendBox = [] { EXPECT_EQ(Dismiss(AwaitWindow("Exception: ")), "ERROR"); };
    // EndCalibration takes no arguments, so the export itself can serve as the call.
    EXPECT_EQ(With(readSendBox, CALL(library, EndCalibration)), 0);
    EXPECT_EQ(With(readSendBox, [&] { return CALL(library, SetColor)(1); }), 0);
}

TEST(Windows, UnderAnotherNameTheDllFindsNoDialogs)
{
    const ScratchFolder folder;
    std::filesystem::copy_file(LIBRARY_FILE_NAME, folder.Path() / "Renamed.dll");
    // Declared after the folder, so it is unloaded first. Windows does not delete a DLL that is
    // still loaded.
    const Library library((folder.Path() / "Renamed.dll").string());

    char host[MAX_PATH];
    GetModuleFileNameA(nullptr, host, MAX_PATH);
    const auto user = [&] {
        // The box is captioned with the path of the host's program. The result -1 sets this apart
        // from a failed connection, 0, and a cancel, 2.
        EXPECT_EQ(Dismiss(AwaitWindow(host)), "Dialog box could not be created!");
    };
    EXPECT_EQ(With(user, [&] { return CALL(library, ConnectIPDialog)(nullptr); }), -1);
}

TEST(Windows, CreatingAClientAddsToTheErrorMode)
{
    const Library library;
    // The mode belongs to the whole process, so the host's own flag must survive beside the two
    // that the library adds.
    SetErrorMode(SEM_NOGPFAULTERRORBOX);
    CALL(library, CreateLGSJ9500Client)(L"", L"");
    EXPECT_EQ(GetErrorMode(),
              UINT{SEM_NOGPFAULTERRORBOX | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX});
}

TEST(Windows, ASaveKeepsAttributes)
{
    const Library library;
    CALL(library, CreateLGSJ9500Client)(L"", L"");
    const ScratchFolder folder;
    const std::filesystem::path file = folder.Path() / "lut.csv";
    std::ofstream(file) << "earlier";
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN);
    // Read back rather than assumed, because the file may have picked up other attributes when it
    // was created.
    const DWORD attributes = GetFileAttributesW(file.c_str());
    EXPECT_EQ(CALL(library, Save1DLut)(file.c_str(), nullptr, 0), 1);
    EXPECT_EQ(GetFileAttributesW(file.c_str()), attributes | FILE_ATTRIBUTE_ARCHIVE);
}

TEST(Windows, ASaveWritesAFileInUseIfItsHolderSharesWriting)
{
    const Library library;
    CALL(library, CreateLGSJ9500Client)(L"", L"");
    const ScratchFolder folder;
    const std::filesystem::path file = folder.Path() / "lut.csv";
    ASSERT_EQ(CALL(library, Save1DLut)(file.c_str(), nullptr, 0), 1);
    const std::string table = ContentOf(file);

    // A holder that does not share deleting keeps the file from being replaced, so it has to be
    // written in place. The third does not share reading either, so the earlier content cannot be
    // read. The last refuses writing, and the save must fail and leave the file as it was.
    for (const auto& [sharing, size, result] : {
             std::tuple(FILE_SHARE_READ | FILE_SHARE_WRITE, 7, 1),
             std::tuple(FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 50000, 1),
             std::tuple(FILE_SHARE_WRITE, 50000, 1),
             std::tuple(FILE_SHARE_READ, 7, 0),
         }) {
        const std::string earlier(size, 'x');
        std::ofstream(file) << earlier;
        HANDLE holder =
            CreateFileW(file.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_EQ(CALL(library, Save1DLut)(file.c_str(), nullptr, 0), result) << sharing;
        // The holder goes before the content is read, since one of them does not share reading.
        EXPECT_TRUE(CloseHandle(holder));
        EXPECT_TRUE(ContentOf(file) == (result ? table : earlier)) << sharing;
        // Whether the save succeeded or failed, no draft may stay beside the file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    }
}

TEST(Windows, AllThreeTemplatesHaveTheirSizeAndAnEmptyLayout)
{
    const Library library;
    HMODULE module = GetModuleHandleW(L"Quorvex.dll");
    const auto wordsOf = [&](const wchar_t* type, int id) {
        // Looks for US English, 1033, and for no other language.
        HRSRC resource = FindResourceExW(module, type, MAKEINTRESOURCEW(id), 1033);
        const auto* words = static_cast<const WORD*>(LockResource(LoadResource(module, resource)));
        // The resource size is in bytes, so half of it is the number of words.
        return std::vector<WORD>(words, words + SizeofResource(module, resource) / 2);
    };
    for (const auto& [id, width, height] :
         {std::tuple(105, 266, 139), std::tuple(103, 181, 78), std::tuple(101, 267, 140)}) {
        const std::vector<WORD> dialog = wordsOf(MAKEINTRESOURCEW(5), id); // RT_DIALOG
        EXPECT_EQ(dialog.at(1), 0xFFFF);                                   // The extended form.
        // In the extended form the version, signature, help ID, two styles and item count fill
        // words 0 to 8, and x and y take 9 and 10. Width and height therefore stand at 11 and 12,
        // in dialog units.
        EXPECT_EQ(dialog.at(11), width);
        EXPECT_EQ(dialog.at(12), height);
        // The layout must be there and consist of a single zero word.
        EXPECT_THAT(wordsOf(L"AFX_DIALOG_LAYOUT", id), ElementsAre(0));
    }
}

} // namespace
