#pragma once
// CUICtrlScrollBar: a horizontal (kind 9) or vertical (kind 10) scroll bar, and
// ctrlScrollBarEvent, the interface through which a bar reports to its owner. The bar's own
// behaviour joins it with its control code; until then it draws nothing.

#include "ui/core/UIWndBase.h"

class ctrlScrollBarEvent
{
public:
    virtual ~ctrlScrollBarEvent() = default;
    virtual void ChanageScrollBar() {}
    virtual void ChangeScrollBar(DWORD) {}
    virtual void MouseOn() {}
    virtual void MouseOut() {}
};

class CUICtrlScrollBar : public CUIWndBase
{
public:
    int InitCtrl(void*, DWORD width, DWORD height) override
    {
        RegistryWindow();
        SetWindowSize(width, height);
        return 1;
    }
    void Render(LONG, LONG) override {}
    void DestroyWindow() override { UnRegistryWindow(); }

    void SetPos(int pos) { m_nPos = pos; }
    int GetPos() const { return m_nPos; }

protected:
    int m_nPos = 0;
};
