#pragma once
// CPasswardValidateDlg: a password prompt (layout "CheckUserPasswordDlg"). The password is typed
// into a hidden box that takes the keyboard when the prompt shows; Enter accepts, and accepting
// hands only its digest to the callback.

#include <cstdint>

#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/core/UIWndDialog.h"

class CPasswardValidateCallBack
{
public:
    virtual ~CPasswardValidateCallBack() = default;
    // The digest: `bytes` of `data` (16 within a zeroed 128-byte buffer).
    virtual void OnPasswardAccept(const void* data, int bytes) = 0;
    virtual void OnPasswardCancel() = 0;
};

class CPasswardValidateDlg : public TDlgSingleton<CPasswardValidateDlg, CUIWndDialog, EDlgInstance::Latest>,
                             public ctrlEditBoxEvent
{
public:
    static constexpr DWORD kPassword = 16, kAccept = 13, kCancel = 14, kClose = 20;

    CPasswardValidateDlg() = default;
    CPasswardValidateDlg(const CPasswardValidateDlg&) = delete;
    CPasswardValidateDlg& operator=(const CPasswardValidateDlg&) = delete;

    int Create();
    void SetCallBack(CPasswardValidateCallBack* callBack) { m_pCallBack = callBack; }
    CPasswardValidateCallBack* GetCallBack() const { return m_pCallBack; }

    void ShowWindow(int show) override
    {
        m_bShown = show ? 1 : 0;
        CUIWndDialog::ShowWindow(show);
    }
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override { Click(button, x, y); }
    void OnChildClick(DWORD id);
    void KeyDownReturn() override { OnChildClick(kAccept); }
    // Esc, from the shortcuts alone (the box's own key event would make a second Esc of the same
    // press): a shown prompt is cancelled before any window behind it closes; 1 when it was.
    int CancelShown();

private:
    CPasswardValidateCallBack* m_pCallBack = nullptr;
    int m_bCreated = 0;
    int m_bShown = 0;
};
