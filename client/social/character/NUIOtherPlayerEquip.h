#pragma once
// CNUIOtherPlayerEquip: the equipment tab of the other player's view ("NUI_LOOK", or
// "NUI_LOOK_Womman" for professions 0, 2 and 5): thirteen pictures from the look entries, and
// each slot's full item record asked for on the first hover of a showing.

#include <cstdint>
#include <memory>

#include "ui/core/UIWndDialog.h"

class CNUIOtherPlayerMng;
struct SPDItem;

class CNUIOtherPlayerEquip : public CUIWndDialog
{
public:
    static constexpr int kSlots = 17;
    static constexpr int kClose = 5, kRadioBasic = 43, kRadioEquip = 42, kWhisper = 38, kApply3 = 39, kApply0 = 40;
    static constexpr int kFrame16 = 47;
    static constexpr WORD kItemRequest = 4375;

    CNUIOtherPlayerEquip();
    ~CNUIOtherPlayerEquip() override;

    int Create(CNUIOtherPlayerMng* manager);
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(int a, int b, int c, int d) override;
    using CUIWndBase::KeyDown;
    void ShowWindow(int show) override;
    void OnChildClick(int child);
    // A hover over child `child`: the slots it shows are asked for once a showing.
    void OnHoverChild(int child);

    void ClearData();
    void SetPicByExcelID(int picture, DWORD excelID);
    void RefreshFromLook();
    void SetSlotItem(const SPDItem* item, int slot, int y);
    SPDItem* GetPDItem(int slot);
    void FreeItems();
    void OnItemRecord(int slot, const void* record, int length);
    // After a layout change: slot 16 shows only while the soldier soul is switched on.
    void ApplyZhanHunSwitch();

    static int SlotPicture(int slot);
    int IsCreated() const { return m_bCreated; }
    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }
    int IsRequested(int slot) const { return slot >= 0 && slot < kSlots ? m_bRequested[slot] : 0; }

private:
    int m_bCreated = 0;
    CNUIOtherPlayerMng* m_pMng = nullptr;
    std::unique_ptr<SPDItem[]> m_pItems;
    int m_bRequested[kSlots] = {};
};
