// The two dialogs. Their strings hold the fields' texts once OK has been pressed.
#pragma once

#include "platform/ui.h"

namespace api {

class CLGIPEntry final : public platform::ModalDialog {
public:
    explicit CLGIPEntry(void* parent);

    std::wstring m_strIPAddress;
    std::wstring m_strPort;

private:
    void OnInitDialog(platform::DialogWindow& window) override;
    void OnBnClickedOk(const platform::DialogWindow& window) override;
};

class CLGPinEntry final : public platform::ModalDialog {
public:
    explicit CLGPinEntry(void* parent);

    std::wstring m_strPin;

private:
    void OnInitDialog(platform::DialogWindow& window) override;
    void OnBnClickedOk(const platform::DialogWindow& window) override;
};

/// Runs the dialog and gives its result, after a box if that is not one that a user can choose.
int RunDialog(platform::ModalDialog& dialog);

} // namespace api
