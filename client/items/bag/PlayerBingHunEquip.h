#pragma once
// CPlayerBingHunEquip: the soldier-soul page of the equipment window ("NUI_BINGHUN_DLG"). The
// even cells 0-10 of item panel 37 hold the souls, the even cells 12-22 the soul sets that
// belong to the soul twelve cells below; the player works through the upper row.

#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

class CNUIEquip;
struct SPDItem;

// The text id (column 12) of the first "JingLianJingJie" row keyed by value; -1 for none.
int GetJingLianTextID(int value);

class CPlayerBingHunEquip : public CUIWndDialog
{
public:
    CPlayerBingHunEquip();
    ~CPlayerBingHunEquip() override;
    CPlayerBingHunEquip(const CPlayerBingHunEquip&) = delete;
    CPlayerBingHunEquip& operator=(const CPlayerBingHunEquip&) = delete;
    static CPlayerBingHunEquip* GetInstance();

    int Create(CNUIEquip* owner);
    int IsCreated() const { return m_bCreated; }
    int IsShown() const { return IsRender(); }
    void ShowWindow(int show) override;
    void Render(LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override { Click(button, x, y); }
    void OnChildClick(int child, DWORD button);
    void RefreshSlot(int cell, int y, int bulk);
    void RefreshAll();
    // Labels 18 and 19: the suit bonuses of the worn souls (4 or 5 of a suit, 6 of a suit).
    void RefreshSuitInfo();
    // The tooltips of the upper cells: the soul's, with its set's on the right.
    void UpdateCellTooltips();
    // The drag highlight of the soul cells for the item in the hand over picture `child`.
    void UpdateDragHighlight(int child);

    // The picture of a cell (-1 for none) and the cell of a picture (-1 for none).
    static int CellPicture(int cell);
    static int CellOfPicture(int child);
    // The soul cell of an upper cell: cell - 12 for 14-22, 0 otherwise.
    static int GetSoulCellOfCell(int cell);

private:
    void OnLeftCell(int cell);
    void ShowNumerals();

    int m_bCreated = 0;
    int m_nTooltipMode = 0;
    CNUIEquip* m_pOwner = nullptr;
};
