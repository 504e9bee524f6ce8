#pragma once
// CUICtrlGrid: a grid of item cells with an attached scroll bar. Its own behaviour joins it
// with its control code; until then it draws nothing.

#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndBase.h"

class CUICtrlGrid : public CUIWndBase, public ctrlScrollBarEvent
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
    void MouseOut() override {}

    // The item frame gfx for an item of columns x rows cells and a frame type (1 or 2); 0 for other sizes and types.
    static DWORD GetBkGfxIDByItemType(DWORD columns, DWORD rows, int type);
    static DWORD GetFontGfxIDByItemType(DWORD columns, DWORD rows, int type);
};
