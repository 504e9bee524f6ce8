#pragma once
// CNUIHCEducate: the bodyguard education menu ("NUI_HOUSECARL_EDUCATEMENU") over item panel 23:
// five training cells (pictures 7-11, slots 0-4), two rented cells (pictures 4 and 5, slots 5
// and 6), begin (13) and end (12) buttons. Showing it is switched off: a request to show only
// tells the player so; its notices and cells work all the same.

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"

struct SEducateData;
struct SPDItem;

class CNUIHCEducate : public TDlgSingleton<CNUIHCEducate, CUIWndDialog>
{
public:
    static constexpr int kNotice = 13791;

    CNUIHCEducate();
    ~CNUIHCEducate() override;

    int Create();
    void ClearData();
    void ShowWindow(int show) override;
    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD, LONG, LONG) override {}
    // The action of a click with `button` on child `child`.
    void OnChildClick(int child, DWORD button);

    void RefreshItemSlot(int x, int y);
    void RefreshSlotPic(int picture);
    void RefreshAllSlots();
    void RefreshTenancySlot(int i);
    void ShowSlots(int n);
    int CheckGrade(int grade);
    void OnEducationDone(int slot);
    void OnNotice(int id, int sub, int p2, int p3, const void* data, int length);

    const SEducateData* GetRecord() const { return m_pData; }

private:
    void ClickTenancySlot(int picture, DWORD button);
    void ClickEducationSlot(int picture, DWORD button);
    void PutHeld(int picture, int slot, SPDItem* held, SPDItem* item);
    void DrawCell(int picture, int slot, SPDItem* item, bool withTips);
    int SlotOf(int picture) const;

    SEducateData* m_pData = nullptr;
    DWORD m_hEmptyPic = 0;
    DWORD m_hTenancyActivePic = 0;
    DWORD m_hTenancyClosedPic = 0;
};
