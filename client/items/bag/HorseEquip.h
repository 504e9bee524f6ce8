#pragma once
// CHorseEquip: the horse equipment page of the equipment window ("NUI_HorseEquip"), showing item
// panel 13: the items fitted to the horse worn in equipment slot 9.

#include <cstdint>

#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

class CNUIEquip;
struct SPDItem;

class CHorseEquip : public CUIWndDialog
{
public:
    static constexpr int kSlots = 9;

    CHorseEquip();
    ~CHorseEquip() override;
    CHorseEquip(const CHorseEquip&) = delete;
    CHorseEquip& operator=(const CHorseEquip&) = delete;
    static CHorseEquip* GetInstance();

    int Create(CNUIEquip* owner);
    int IsCreated() const { return m_bCreated; }
    int IsShown() const { return IsRender(); }
    void ShowWindow(int show) override;
    void Render(LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void MouseUp(DWORD, LONG, LONG) override {}
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override { Click(button, x, y); }
    void KeyDown(DWORD key) override { CUIWndDialog::KeyDown(key); }
    void KeyDown(int a, int b, int c, int d) override;
    void OnChildClick(int child, DWORD button);
    void RefreshSlot(int x, int y, int bulk);
    void RefreshAll();
    // Rebuilds the item tooltips of the horse slots in the page's tooltip mode.
    void UpdateSlotTooltips();
    // The tooltip mode of the page's slots; the repair price of the horse's items that need
    // repair, and whether any is worn down.
    void SetTooltipMode(int mode)
    {
        m_nTooltipMode = mode;
        UpdateSlotTooltips();
    }
    int GetTooltipMode() const { return m_nTooltipMode; }
    int64_t GetRepairTotal() const;
    int HasWornItems() const;
    void RefreshUnusableMark(int x, int y);
    // The broken and worn warnings of a slot, each once per state.
    void CheckSlotWear(int x);
    int GetWarnState(int x) const { return x >= 0 && x < kSlots ? m_nWarnState[x] : 0; }
    float GetBlinkTime() const { return m_fBlinkTime; }

    // The picture and the unusable mark of a horse slot (-1 for none); the slot of a picture.
    static int SlotPicture(int slot);
    static int SlotMark(int slot);
    static int SlotOfPicture(int child);

    // The drag highlight of the slot picture `child` for the item in the hand.
    void UpdateDragHighlight(int child);

private:
    void PutOrTakeSlot(int slot);

    int m_bCreated = 0;
    int m_nTooltipMode = 0;
    CNUIEquip* m_pOwner = nullptr;
    int m_nWarnState[kSlots] = {};
    float m_fBlinkTime = 0.0f;
};
