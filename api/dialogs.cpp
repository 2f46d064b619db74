/*
 * Describes two modal dialogs by a resource id and a list of fields, and runs them in one common
 * way. The hooks fill the window when it opens and copy the field texts into public strings on OK.
 * RunDialog hands the result code to the caller, who reads the strings only after kOk.
 */
#include "api/dialogs.h"

#include "api/default_address.h"
#include "api/resource.h"

namespace api {
namespace {

constexpr const wchar_t* kModuleName = L"Quorvex.dll";
constexpr const wchar_t* kDefaultPort = L"3000";

constexpr platform::Colour kBlack{0, 0, 0};
constexpr platform::Colour kGrey{0x55, 0x55, 0x55};
constexpr platform::Colour kRed{0xFF, 0, 0};

} // namespace

CLGIPEntry::CLGIPEntry(void* parent)
    : ModalDialog({kModuleName,
                   IDD_IP_ENTRY,
                   {{IDC_IP_ADDRESS, "IP Address", false}, {IDC_PORT, "Port", false}}},
                  parent)
{}

void CLGIPEntry::OnInitDialog(platform::DialogWindow& window)
{
    window.SetColours(kBlack, kRed);
    window.SetText(IDC_PORT, kDefaultPort);
    window.SetText(IDC_IP_ADDRESS, kDefaultAddress);
}

void CLGIPEntry::OnBnClickedOk(const platform::DialogWindow& window)
{
    // Nothing is checked here: an empty field becomes an empty string, which the caller has to
    // handle, as ConnectIPDialog does.
    m_strIPAddress = window.GetText(IDC_IP_ADDRESS);
    m_strPort = window.GetText(IDC_PORT);
}

CLGPinEntry::CLGPinEntry(void* parent)
    : ModalDialog({kModuleName, IDD_PIN_ENTRY, {{IDC_PIN, "Enter PIN", true}}}, parent)
{}

void CLGPinEntry::OnInitDialog(platform::DialogWindow& window)
{
    window.SetColours(kGrey, kRed);
}

void CLGPinEntry::OnBnClickedOk(const platform::DialogWindow& window)
{
    m_strPin = window.GetText(IDC_PIN);
}

int RunDialog(platform::ModalDialog& dialog)
{
    using Result = platform::ModalDialog::Result;
    const int result = dialog.DoModal();
    // The box only informs. The result goes back unchanged, so the caller must still compare it
    // with kOk.
    if (result == Result::kNotCreated)
        platform::ShowApplicationBox("Dialog box could not be created!");
    else if (result != Result::kOk && result != Result::kCancel && result != Result::kAbort)
        platform::ShowApplicationBox("Unknown Error!");
    return result;
}

} // namespace api
