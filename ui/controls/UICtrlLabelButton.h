#pragma once
// CUICtrlLabelButton: a button with a second set of four pictures (the label) drawn centred over the button picture
// and switched together with it.

#include "ui/controls/UICtrlButton.h"

#pragma pack(push, 1)
// Init record of a label button: the four button pictures, then the four label pictures in the same order.
struct SCTRLCLASS_INITLABELBUTTON
{
    DWORD dwPic[4];
    DWORD dwLabelPic[4];
};
static_assert(sizeof(SCTRLCLASS_INITLABELBUTTON) == 32);
#pragma pack(pop)

class CUICtrlLabelButton : public CUICtrlButton
{
public:
    int InitCtrl(void* record, DWORD width, DWORD height) override;
    void Render(LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void MouseDown(DWORD button, LONG x, LONG y) override;
    void MouseUp(DWORD button, LONG x, LONG y) override;
    void QueryPic() override;
    void ReleasePic() override;

    void LockPicState(int state);
    void UnLockPicState();
    void SetWindowActive(int active);
    DWORD GetCurLabelPic() const { return m_hCurLabelPic; }
    int GetLabelOffsetX() const { return m_nLabelOffsetX; }
    int GetLabelOffsetY() const { return m_nLabelOffsetY; }

protected:
    void SetLabel(DWORD pic) { m_hCurLabelPic = m_hLockLabelPic ? m_hLockLabelPic : pic; }

    DWORD m_hLabelNormalPic = 0;
    DWORD m_hLabelPressedPic = 0;
    DWORD m_hLabelMouseOnPic = 0;
    DWORD m_hLabelDisabledPic = 0;
    DWORD m_hCurLabelPic = 0;
    DWORD m_hLockLabelPic = 0;
    int m_nLabelOffsetX = 0;
    int m_nLabelOffsetY = 0;
};
