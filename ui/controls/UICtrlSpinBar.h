#pragma once
// CUICtrlSpinBar: a number field between a decrease and an increase button, stepping its value by one within a
// range; ctrlSpinBarEvent hears the steps.

#include <algorithm>
#include <cstdint>

#include "ui/controls/UICtrlButton.h"
#include "ui/core/UIWndBase.h"

#pragma pack(push, 1)
// Init record of a spin bar: four pictures of the left button, four of the right one, the background.
struct SCTRLCLASS_INITSPINBAR
{
    DWORD dwLeftPic[4];
    DWORD dwRightPic[4];
    DWORD dwBackPic;
};
static_assert(sizeof(SCTRLCLASS_INITSPINBAR) == 36);
#pragma pack(pop)

class ctrlSpinBarEvent
{
public:
    virtual ~ctrlSpinBarEvent() = default;
    virtual void ClickLeft() {}
    virtual void ClickRight() {}
};

class CUICtrlSpinBar : public CUIWndBase
{
public:
    CUICtrlSpinBar();
    CUICtrlSpinBar(const CUICtrlSpinBar& other);
    CUICtrlSpinBar& operator=(const CUICtrlSpinBar& other);
    ~CUICtrlSpinBar() override = default;

    int InitCtrl(void* record, DWORD width, DWORD height) override;
    void Render(LONG x, LONG y) override;
    void DestroyWindow() override { UnRegistryWindow(); }
    void LogicChild(const SMOUSEINFO& m) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override;
    void QueryPic() override;
    void ReleasePic() override;

    // Ignored outside [min, max].
    void SetCurValue(long value);
    void SetMinValue(long value) { m_nMin = static_cast<int32_t>(std::min<long>(Narrow(value), m_nMax)); }
    void SetMaxValue(long value) { m_nMax = static_cast<int32_t>(std::max<long>(Narrow(value), m_nMin)); }
    long GetCurValue() const { return m_nValue; }
    long GetMinValue() const { return m_nMin; }
    long GetMaxValue() const { return m_nMax; }
    const char16_t* GetValueText() const { return m_szValue; }
    void SetLeftButtonState(int enabled) { SetButtonState(m_LeftButton, enabled); }
    void SetRightButtonState(int enabled) { SetButtonState(m_RightButton, enabled); }
    void SetTxtColor(DWORD color) { m_dwTxtColor = color; }
    void SetTxtBkColor(DWORD color) { m_dwTxtBkColor = color; }
    void AttachSpinBarEvent(ctrlSpinBarEvent* event) { m_pEvent = event; }
    CUICtrlButton& GetLeftButton() { return m_LeftButton; }
    CUICtrlButton& GetRightButton() { return m_RightButton; }

protected:
    static long Narrow(long v) { return std::clamp<long>(v, INT32_MIN, INT32_MAX); }
    static void SetButtonState(CUICtrlButton& button, int enabled);
    void WriteValue();
    void AdoptChildren();

    CUICtrlButton m_LeftButton;
    CUICtrlButton m_RightButton;
    DWORD m_hBackPic = 0;
    char16_t m_szValue[32] = {u'0'};
    int32_t m_nValue = 0;
    int32_t m_nMin = 0;
    int32_t m_nMax = 1;
    ctrlSpinBarEvent* m_pEvent = nullptr;
    DWORD m_dwTxtColor = 0xFFE7CD7E;
    DWORD m_dwTxtBkColor = 0;
};
