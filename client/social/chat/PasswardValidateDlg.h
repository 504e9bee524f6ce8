#pragma once
// CPasswardValidateDlg: a password prompt (layout "CheckUserPasswordDlg"). The password is typed
// into a hidden box; accepting hands only its digest to the callback.

#include <cstdint>

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"

class CPasswardValidateCallBack
{
public:
    virtual ~CPasswardValidateCallBack() = default;
    // The digest: `bytes` of `data` (16 within a zeroed 128-byte buffer).
    virtual void OnPasswardAccept(const void* data, int bytes) = 0;
    virtual void OnPasswardCancel() = 0;
};

class CPasswardValidateDlg : public TDlgSingleton<CPasswardValidateDlg, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr DWORD kPassword = 16, kAccept = 13, kCancel = 14, kClose = 20;

    CPasswardValidateDlg() = default;
    CPasswardValidateDlg(const CPasswardValidateDlg&) = delete;
    CPasswardValidateDlg& operator=(const CPasswardValidateDlg&) = delete;

    int Create();
    void SetCallBack(CPasswardValidateCallBack* callBack) { m_pCallBack = callBack; }
    CPasswardValidateCallBack* GetCallBack() const { return m_pCallBack; }

    void ShowWindow(int show) override { CUIWndDialog::ShowWindow(show); }
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override { Click(button, x, y); }
    void OnChildClick(DWORD id);

private:
    CPasswardValidateCallBack* m_pCallBack = nullptr;
    int m_bCreated = 0;
};
