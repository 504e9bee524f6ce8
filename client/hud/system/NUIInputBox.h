#pragma once
// CNUIInputBox: the modal one-line text prompt (layout "InputBox") with OK and Cancel. One
// caller at a time: Open while open changes nothing. The box owns the callbacks its caller
// sets after Open and frees them.

#include <cstdint>
#include <memory>
#include <string>

#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/core/UIWndDialog.h"

// Shows the UI core's message box for `handler`, which receives its answer under `id`; the
// box, or null when there is no message-box service.
CUICtrlMessageBox* ShowEventMessageBox(ctrlMessageBoxEvent* handler, uintptr_t id, CUIWndBase* parent,
                                       const char16_t* text, const char16_t* caption, int style);

class CNUIInputBox : public TDlgSingleton<CNUIInputBox, CUIWndDialog, EDlgInstance::Latest>, public ctrlEditBoxEvent
{
public:
    CNUIInputBox() = default;
    CNUIInputBox(const CNUIInputBox&) = delete;
    CNUIInputBox& operator=(const CNUIInputBox&) = delete;

    int Create();
    void Open(const char16_t* caption, const char16_t* text, int maxLength);
    const std::u16string& GetText() const { return m_strText; }
    // The edit box's text changed to `text` (as typing would).
    void SetText(const char16_t* text);
    void SetOkCallback(CMessageBase* callback) { m_pOk.reset(callback); }
    void SetCancelCallback(CMessageBase* callback) { m_pCancel.reset(callback); }
    int IsOpen() const { return m_bOpen; }
    int IsShown() const { return m_bShown; }
    int IsOkEnabled() const { return m_bOkEnabled; }
    const std::u16string& GetCaptionText() const { return m_strCaption; }

    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(DWORD key) override;
    void ShowWindow(int show) override;
    void ChangeData() override;
    void OnChildClick(DWORD id);

private:
    void FollowText();
    void Finish(CMessageBase* callback);

    std::unique_ptr<CMessageBase> m_pOk;
    std::unique_ptr<CMessageBase> m_pCancel;
    int m_bAllowShow = 0;
    int m_bOpen = 0;
    int m_bShown = 0;
    int m_bOkEnabled = 0;
    std::u16string m_strText;
    std::u16string m_strCaption;
};
