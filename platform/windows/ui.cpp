#include "platform/ui.h"

#include <windows.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <type_traits>

namespace platform {
namespace {

constexpr UINT kRedrawField = WM_APP; ///< lParam is the field.

std::wstring FromSystemText(const std::string& text)
{
    const int size = static_cast<int>(text.size());
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), size));
    return wide;
}

std::wstring HostExecutablePath()
{
    std::wstring path(UNICODE_STRING_MAX_CHARS, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), UNICODE_STRING_MAX_CHARS));
    return path;
}

COLORREF ToColorRef(Colour colour)
{
    return RGB(colour.red, colour.green, colour.blue);
}

/// Moves the dialog over the middle of its owner, or of the screen, and keeps it on the screen.
void Centre(HWND dialog)
{
    HWND owner = GetWindow(dialog, GW_OWNER);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor))
        return;

    const RECT& screen = monitor.rcWork;
    RECT around = screen;
    if (owner && IsWindowVisible(owner) && !IsIconic(owner))
        GetWindowRect(owner, &around);
    RECT own{};
    GetWindowRect(dialog, &own);

    const auto place = [&](LONG RECT::*from, LONG RECT::*to) {
        const LONG size = own.*to - own.*from;
        const LONG centred = (around.*from + around.*to - size) / 2;
        return std::max(screen.*from, std::min(centred, screen.*to - size));
    };
    SetWindowPos(dialog, nullptr, place(&RECT::left, &RECT::right),
                 place(&RECT::top, &RECT::bottom), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

class Win32Dialog final : public DialogWindow {
public:
    explicit Win32Dialog(ModalDialog& dialog) : m_dialog(dialog) {}

    int Run(HMODULE module, int resourceId, HWND owner)
    {
        const INT_PTR result = DialogBoxParamW(module, MAKEINTRESOURCEW(resourceId), owner,
                                               &Procedure, reinterpret_cast<LPARAM>(this));
        if (m_failure)
            std::rethrow_exception(m_failure);
        return static_cast<int>(result);
    }

    void SetColours(Colour background, Colour text) override
    {
        m_brBackground.reset(CreateSolidBrush(ToColorRef(background)));
        m_textColour = ToColorRef(text);
    }

    void SetText(int controlId, const std::wstring& text) override
    {
        SetDlgItemTextW(m_window, controlId, text.c_str());
    }

    std::wstring GetText(int controlId) const override
    {
        HWND control = GetDlgItem(m_window, controlId);
        const int size = GetWindowTextLengthW(control) + 1;
        std::wstring text(size, L'\0');
        text.resize(GetWindowTextW(control, text.data(), size));
        return text;
    }

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_INITDIALOG)
            SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto* self = reinterpret_cast<Win32Dialog*>(GetWindowLongPtrW(window, DWLP_USER));
        if (!self)
            return FALSE;

        // An exception cannot unwind through the system's frames, so Run raises it again.
        try {
            self->m_window = window;
            return self->OnMessage(message, wParam, lParam);
        } catch (...) {
            self->m_failure = std::current_exception();
            EndDialog(window, IDABORT);
            return TRUE;
        }
    }

    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_INITDIALOG:
            m_dialog.OnInitDialog(*this);
            Centre(m_window);
            return TRUE;
        case WM_COMMAND:
            return OnCommand(LOWORD(wParam));
        case kRedrawField:
            RedrawField(reinterpret_cast<HWND>(lParam));
            return TRUE;
        case WM_CTLCOLOREDIT:
            // A field asks whenever it draws. It has no notification for every scroll or selection.
            if (!m_redrawing)
                PostMessageW(m_window, kRedrawField, 0, lParam);
            [[fallthrough]];
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
            return reinterpret_cast<INT_PTR>(OnCtlColor(reinterpret_cast<HDC>(wParam), message));
        default:
            return FALSE;
        }
    }

    /// The system sends IDOK for Enter as well, and IDCANCEL for Esc and the close box.
    INT_PTR OnCommand(int id)
    {
        if (id != IDOK && id != IDCANCEL)
            return FALSE;
        EndDialog(m_window, id); // The window lives on until this message is handled.
        if (id == IDOK)
            m_dialog.OnBnClickedOk(*this);
        return TRUE;
    }

    HGDIOBJ OnCtlColor(HDC context, UINT kind) const
    {
        if (kind != WM_CTLCOLOREDIT && kind != WM_CTLCOLORSTATIC)
            return m_brBackground.get();
        SetTextColor(context, m_textColour);
        return GetStockObject(NULL_BRUSH);
    }

    /// With its hollow brush a field erases nothing, so it is drawn again over fresh background.
    void RedrawField(HWND field)
    {
        RECT area{};
        GetClientRect(field, &area);
        MapWindowPoints(field, m_window, reinterpret_cast<POINT*>(&area), 2);
        m_redrawing = true;
        HideCaret(field); // It inverts what is under it, and would leave its own trace.
        RedrawWindow(m_window, &area, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        ShowCaret(field);
        m_redrawing = false;
    }

    ModalDialog& m_dialog;
    HWND m_window = nullptr;
    std::unique_ptr<std::remove_pointer_t<HBRUSH>, decltype(&DeleteObject)> m_brBackground{
        nullptr, &DeleteObject};
    COLORREF m_textColour = 0;
    bool m_redrawing = false;
    std::exception_ptr m_failure;
};

} // namespace

void ShowErrorBox(const std::string& text, const std::string& caption)
{
    MessageBoxW(nullptr, FromSystemText(text).c_str(), FromSystemText(caption).c_str(),
                MB_OK | MB_ICONERROR);
}

void ShowApplicationBox(const std::string& text)
{
    MessageBoxW(GetActiveWindow(), FromSystemText(text).c_str(), HostExecutablePath().c_str(),
                MB_OK | MB_ICONEXCLAMATION);
}

int ModalDialog::DoModal()
{
    // Given no module, the system would open whichever dialog has that id in the host.
    HMODULE module = GetModuleHandleW(m_template.moduleName);
    if (!module)
        return kNotCreated;
    HWND owner = m_parent ? static_cast<HWND>(m_parent) : GetActiveWindow();
    return Win32Dialog(*this).Run(module, m_template.resourceId, owner);
}

} // namespace platform
