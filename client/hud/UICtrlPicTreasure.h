#pragma once
// CUICtrlPicTreasure: a picture that shows one item of an item panel (a rune slot): the item
// it shows, its slot number and the highlight colour laid over it while an item is held above.

#include <cstdint>

#include "ui/controls/UICtrlPic.h"

struct SPDItem;

class CUICtrlPicTreasure : public CUICtrlPic
{
public:
    // Shows `item` (its icon when `show` is set); null clears.
    void SetItem(SPDItem* item, int show)
    {
        m_pItem = item;
        m_bShowItem = item && show ? 1 : 0;
    }
    void Clear() { SetItem(nullptr, 0); }
    SPDItem* GetItem() const { return m_pItem; }
    int IsShowItem() const { return m_bShowItem; }
    void SetSlot(int slot) { m_nSlot = slot; }
    int GetSlot() const { return m_nSlot; }
    void SetHighlightColor(DWORD color) { m_dwHighlight = color; }
    DWORD GetHighlightColor() const { return m_dwHighlight; }

private:
    SPDItem* m_pItem = nullptr;
    int m_bShowItem = 0;
    int m_nSlot = -1;
    DWORD m_dwHighlight = 0;
};
