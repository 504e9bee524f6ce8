#pragma once
// CInputNumDlg: the modal window in which the player types an amount ("NumInputDlg": label 4
// the title, edit box 3 the number, button 2 OK, button 1 cancel). The purpose given to Open
// decides what OK does; callers of purposes 5 to 7 bind their own handlers.

#include <cstdint>
#include <memory>

#include "client/common/CtrlMessageBoxMessage.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/core/UIWndDialog.h"
#include "ui/text/UIEditString.h"

struct SPDItem;

class CInputNumDlg : public CUIWndDialog, public ctrlEditBoxEvent
{
public:
    enum EPurpose
    {
        PURPOSE_DEPOT_IN = 1,
        PURPOSE_DEPOT_OUT = 2,
        PURPOSE_MONEY = 3,
        PURPOSE_SPLIT = 4,
        PURPOSE_STALL = 7
    };

    CInputNumDlg();
    ~CInputNumDlg() override;
    // The one instance (null when none exists).
    static CInputNumDlg* GetInstance();

    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(DWORD key) override;
    void KeyDown(int a, int b, int c, int d) override { CUIWndDialog::KeyDown(a, b, c, d); }
    void SetCaption(const char16_t* text) override;
    virtual void OnOK();
    virtual void OnCancel();
    // A typed amount beyond what the window takes is told in words.
    void NumbOutOfRange(int64_t typed) override;

    // Builds the window once; 0 when the layout cannot be built.
    int Create();
    void Open(const char16_t* title, int64_t value, int64_t min, int64_t max, int purpose);
    void OpenSplit(SPDItem* item);
    int64_t GetValue();

    template <class T>
    void SetOKHandler(T* object, void (T::*member)())
    {
        m_pOKHandler.reset();
        if (object && member) m_pOKHandler = std::make_unique<CCtrlMessageBoxMessage_0<T>>(object, member);
    }
    template <class T>
    void SetCancelHandler(T* object, void (T::*member)())
    {
        m_pCancelHandler.reset();
        if (object && member) m_pCancelHandler = std::make_unique<CCtrlMessageBoxMessage_0<T>>(object, member);
    }
    void SetOwner(CUIWndBase* owner) { m_pOwner = owner; }
    int64_t GetMin() const { return m_n64Min; }
    int64_t GetMax() const { return m_n64Max; }

private:
    CUICtrlEditBox* EditBox();
    void ReleaseHandlers();
    void OnDepotIn();
    void OnDepotOut();
    void OnMoney();
    void OnSplit();
    void OnStallCancel();
    // The edit value as the handlers read it: its low 32 bits, signed.
    int64_t HandlerValue();

    CUICtrlEditBox* m_pEdit = nullptr;
    std::unique_ptr<CMessageBase> m_pOKHandler;
    std::unique_ptr<CMessageBase> m_pCancelHandler;
    CUIEditString m_EditString;
    CUIWndBase* m_pOwner = nullptr;
    int64_t m_n64Min = 0;
    int64_t m_n64Max = 0;
    SPDItem* m_pSplitItem = nullptr;
    int m_bCreatedDlg = 0;
};
