#pragma once
// CNUIItemEx: the extended bag ("NUI_ITEMEX"), a 10 by 6 grid of item panel 32 beside the main
// bag, with the player's two money amounts, the money input, compound and horse-pack buttons
// and the arrange request. Its grid clicks move, stack, split, link, hand over, use and equip
// the items.

#include <cstdint>

#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

class CUICtrlGrid;
struct SPDItem;
struct SPDItemPos;

class CNUIItemEx : public CUIWndDialog
{
public:
    static constexpr int kCloseButton = 6;
    static constexpr int kNoActionButton = 9;
    static constexpr int kGridChild = 12;
    static constexpr int kMoneyButton = 16;
    static constexpr int kCompoundButton = 17;
    static constexpr int kHorsePackButton = 18;
    static constexpr int kArrangeButton = 20;
    static constexpr int kFirstPageRadio = 21;

    CNUIItemEx();
    ~CNUIItemEx() override;
    CNUIItemEx(const CNUIItemEx&) = delete;
    CNUIItemEx& operator=(const CNUIItemEx&) = delete;
    static CNUIItemEx* GetInstance();

    int Create();
    int IsCreated() const { return m_bCreated; }
    int IsShown() const { return IsRender(); }
    void ShowWindow(int show) override;
    void Render(LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(int a, int b, int c, int d) override;
    void KeyDown(DWORD key) override { CUIWndDialog::KeyDown(key); }
    void DbClick(DWORD button, LONG x, LONG y) override { Click(button, x, y); }
    void HodKeyLogic() override;

    // A click on a child; 0 when the click came within 500 ms of the last accepted one.
    int OnChildClick(int child, DWORD button);
    // A grid click on cell (x, y) with the shift and control keys as given.
    void OnGridCell(DWORD button, int x, int y, int shift, int ctrl);
    void UseAtCursor(int panel, int x, int y);
    int EquipByUse(SPDItem* item);
    int PutItemToFreeCell(SPDItem* item, int send);
    // Shows page `index` when the page radios can activate it.
    void SelectPage(int index);
    void RefreshAll(int mode);
    void RefreshCell(int panel, int x, int y, int flag);

    int GetPagePanel() const { return m_nPagePanel; }
    int IsHiddenByClose() const { return m_bHiddenByClose; }

private:
    CUICtrlGrid* Grid();
    // Draws one item of the page into its cell (nothing without its icon texture).
    void DrawCell(CUICtrlGrid& grid, SPDItem* item);
    int IsGreyItem(const SPDItem& item) const;
    int EquipWeapon(SPDItem* item, int slot, const SPDItemPos& source);
    void RefreshMoney();

    int m_bCreated = 0;
    int64_t m_n64Money = -1;
    int64_t m_n64Point = -1;
    int m_nTooltipMode = 0;
    int m_bHiddenByClose = 0;
    float m_fNextEquipTime = 0.0f;
    float m_fLastEquipTime = 0.0f;
    int m_bArrangeAllowed = 1;
    DWORD m_dwArrangeTime = 0;
    DWORD m_dwLastClick = 0;
    DWORD m_dwLastGridClick = 0;
    int m_bClicked = 0;
    int m_bGridClicked = 0;
    int m_nPagePanel = 32;
    int m_nPageIndex = 0;
};
