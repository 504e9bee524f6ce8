#include "ui/controls/UICtrlClock.h"

#include "ui/render/UIDriver_DX8.h"

DWORD CUICtrlClock::s_hButtonWhitePic[13] = {};
DWORD CUICtrlClock::s_hButtonRedPic[5] = {};
int CUICtrlClock::s_bIsBuildClock = 0;

void CUICtrlClock::BuildPicArray(DWORD* handles, int count, DWORD texture, int x, int y, int width, int height,
                                 int gapX, int gapY, int wrapX)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    for (int i = 0; i < count; ++i)
    {
        if (x + width > 256)
        {
            y += height + gapY;
            x = wrapX;
        }
        handles[i] = drv ? drv->BuildPic(texture, UI_TEXTUREMNG_UI, x, y, width, height, 256, 256) : 0;
        x += width + gapX;
    }
}

int CUICtrlClock::Build()
{
    if (s_bIsBuildClock) return 1;
    s_bIsBuildClock = 1;
    BuildPicArray(s_hButtonWhitePic, 3, 72, 197, 190, 18, 26, 0, 0, 0);
    BuildPicArray(s_hButtonWhitePic + 3, 10, 72, 0, 219, 18, 26, 0, 0, 0);
    BuildPicArray(s_hButtonRedPic, 4, 72, 180, 219, 18, 25, 0, 0, 0);
    BuildPicArray(s_hButtonRedPic + 4, 1, 95, 0, 0, 18, 25, 0, 0, 0);
    return 1;
}
