#pragma once
// CUICtrlMessageBox: the modal question box: a framed text with an OK button, optionally a Cancel button and a title,
// laid out from the UI server's registered pictures. ctrlMessageBoxEvent receives its answers; callback objects for
// OK and Cancel (owned by the box) run when it closes.

#include <cstdint>

#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlFrame.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlTitle.h"
#include "ui/core/UIWndBase.h"

class CUICtrlMessageBox;

class ctrlMessageBoxEvent
{
public:
    virtual ~ctrlMessageBoxEvent() = default;
    virtual void OnMessageBoxClose(CUICtrlMessageBox*) {}
    virtual void OnMessageBoxOK(CUICtrlMessageBox*) {}
    virtual void OnMessageBoxCancel(CUICtrlMessageBox*) {}
};

// A callback object bound to a box's OK or Cancel: deleting it releases it, Run makes its call.
class CMessageBase
{
public:
    virtual ~CMessageBase() = default;
    virtual void Run() {}
};

class CUICtrlMessageBox : public CUIWndBase
{
public:
    CUICtrlMessageBox();
    CUICtrlMessageBox(const CUICtrlMessageBox& other);
    CUICtrlMessageBox& operator=(const CUICtrlMessageBox& other);
    ~CUICtrlMessageBox() override;

    int InitCtrl(void*, DWORD, DWORD) override { return 1; }
    void Render(LONG x, LONG y) override;
    void DestroyWindow() override {}
    void Click(DWORD button, LONG x, LONG y) override;
    using CUIWndBase::KeyDown;
    void KeyDown(DWORD key) override;
    void MouseOut() override;
    void LogicChild(const SMOUSEINFO& m) override;
    void QueryPic() override;
    void ReleasePic() override;
    void ShowWindow(int show) override;
    int IsModelDialog() override { return 1; }

    // Builds the parts from the server's prototypes; 1.
    int InitMessageBox();
    // Lays out and shows a text; style 1 has OK only, other styles OK and Cancel, style 2 a title.
    void MessageBoxA(CUIWndBase* parent, const char16_t* text, const char16_t* caption, int style);

    void AttachMessageBoxEvent(ctrlMessageBoxEvent* event) { m_pEvent = event; }
    ctrlMessageBoxEvent* GetMessageBoxEvent() const { return m_pEvent; }
    // The box takes ownership of the callback objects; a new one releases the old.
    void SetOnOKFunction(CMessageBase* call);
    void SetOnCancelFunction(CMessageBase* call);
    void ClearOnOKFunction() { SetOnOKFunction(nullptr); }
    void ClearOnCancelFunction() { SetOnCancelFunction(nullptr); }
    uintptr_t GetData() const { return m_Data; }
    void SetData(uintptr_t data) { m_Data = data; }
    CUICtrlButton* GetOkButon() { return &m_OKButton; }
    CUICtrlButton* GetCancelButton() { return &m_CancelButton; }
    CUICtrlTitle* GetTitle() { return &m_Title; }
    CUICtrlLabel* GetLabel() { return &m_Label; }
    int IsTitleShown() const { return m_bTitle; }
    int IsCancelShown() const { return m_bCancel; }
    void SetTootips(const char16_t* okTips, const char16_t* cancelTips, const char16_t* titleTips);
    // Hides a box that waits its turn in the service: no answer, no callback, the service stays where it is.
    void HideWaiting();
    // Whether the box only tells: OK alone, and nothing runs when it is answered (no callback
    // object, no event receiver or one whose handlers are the empty ones of the base).
    int AsksNothing() const;
    // A box over every window of the program takes the keys whatever had the keyboard; a new
    // text clears it.
    int IsOverEveryWindow() const { return m_bOverEveryWindow; }
    void SetOverEveryWindow(int on) { m_bOverEveryWindow = on; }

protected:
    void CopyBox(const CUICtrlMessageBox& other);
    void Close(CUIWndBase* by);
    void Answer(bool ok);

    CUICtrlFrame m_TextFrame;
    CUICtrlFrame m_ButtonFrame;
    CUICtrlButton m_OKButton;
    CUICtrlButton m_CancelButton;
    CUICtrlTitle m_Title;
    ctrlMessageBoxEvent* m_pEvent = nullptr;
    CMessageBase* m_pOnOK = nullptr;
    CMessageBase* m_pOnCancel = nullptr;
    uintptr_t m_Data = 0;  // pointer-wide: callers store pointers in it
    DWORD m_hBackPic = 0;
    DWORD m_hSecondPic = 0;
    CUICtrlLabel m_Label;
    int m_bBuilt = 0;
    int m_bTitle = 0;
    int m_bCancel = 1;
    int m_bOverEveryWindow = 0;
    // The control that closes the box, chosen by the click or key that answers it.
    CUIWndBase* m_pClosedBy = nullptr;
};
