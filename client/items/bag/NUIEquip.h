#pragma once
// CNUIEquip: the equipment window ("NUI_EQUIP_MAN"). It shows item panel 3 of the player data
// in its slot pictures, puts items on and takes them off through the player data, switches
// the weapon set, warns about worn, broken and nearly used-up equipment, and hosts the horse
// and soldier-soul pages, which share its screen place and are chosen with the page radios.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "ui/core/UICoreTask.h"
#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

class CSceneObj;
class CUICtrlPic;
struct SPDItem;

// The item kind: id / 10000 with 49 as 41, 58 as 43 and 59 as 42; 0 for the ids 0 and -1.
int GetItemKindByID(DWORD id);
// 1 for ids whose id / 10000 is 21-27, 34-40, 43 or 58.
int IsTwoHandedWeaponID(DWORD id);
// The refusal sound of the item windows (UI sound 570).
void PlayItemSound();
// 1 when the ids of `first` (0xFFFFFFFF skipped) match entries of `second` exactly 3 times.
int HasThreeCommonIDs(const DWORD first[6], const DWORD second[6]);
// The repair cost of the worn items that need repair; whether any worn item is below its maximum.
int GetEquipRepairCost();
int IsAnyEquipWorn();
// Moves an item into the main bag, showing the bag first; 1 on success.
int MoveItemToBag(SPDItem* item, int send);
// The shortcut functions 106 and 107.
void OnSwitchWeaponHotKey();
// The five page radios of the equipment window and of its horse and soldier-soul pages, pages 0-4 in order:
// each numbered with its page, captioned in black (pages 0-3 with their texts), the first leading the group,
// the pages `disabled` locked in their disabled picture and disabled; pages 1 and 4 leave the row of tabs and
// the radio of page `selected` is selected. Radios the layout lacks are left out.
void SetupEquipPageRadios(CUIWndDialog& dialog, const int (&radios)[5], std::initializer_list<int> disabled,
                          int selected);
// Selects the radio `id` of a dialog, when it has one.
void SelectEquipPageRadio(CUIWndDialog& dialog, int id);
// Sets an item's icon (from the UI texture library, on a 256 by 256 grid) into a slot
// picture; no item or no icon clears it. 1 when an icon was set.
int ShowItemIconOnPic(CUICtrlPic* pic, const SPDItem* item);

class CNUIEquip : public CUIWndDialog, public CUICoreTask
{
public:
    static constexpr int kSlots = 18;
    static constexpr DWORD kAllowColor = 0x404AA8A9u;
    static constexpr DWORD kRefuseColor = 0x40C90606u;

    CNUIEquip();
    ~CNUIEquip() override;
    CNUIEquip(const CNUIEquip&) = delete;
    CNUIEquip& operator=(const CNUIEquip&) = delete;
    // The one instance (null when none exists).
    static CNUIEquip* GetInstance();

    // The window group: the dialog with its horse and soldier-soul pages.
    int CreateAll();
    int Create(CNUIEquip* owner);
    void Destroy();
    void Open(int show);
    void SelectTab(int page);
    // Whether the window group is open.
    int IsShown() const { return m_nOpen; }
    // The pages store the open flag of the group when they are shown or hidden.
    void SetOpenFlag(int open) { m_nOpen = open ? 1 : 0; }
    int GetCurPage() const { return m_nCurPage; }
    int IsCreated() const { return m_bCreated; }

    void Render(LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override { Click(button, x, y); }
    void KeyDown(DWORD key) override { CUIWndDialog::KeyDown(key); }
    void KeyDown(int a, int b, int c, int d) override;
    void ShowWindow(int show) override;
    void ClealLogicData() override;
    void uicore_task() override;

    // The click of one child with a mouse button (1 left, 3 right).
    void OnChildClick(int child, DWORD button);
    // Recomputes the drag highlight as when the mouse is over `child`.
    void OnChildMouseOn(int child);

    void RefreshSlot(int slot, int y, int bulk);
    void RefreshAll();
    void RefreshEmptySlotPics();
    void RefreshUnusableMarks(int slot, int y);
    void UpdateSlotTooltips();
    void SetTooltipMode(int mode);
    // The repair price of the worn equipment that needs repair, and whether any is worn down.
    int64_t GetRepairTotal() const;
    int HasWornItems() const;
    void UpdateWeaponState();
    void CheckSlotWear(int slot);
    void SwitchWeapon();
    void CheckRideWeapons();
    // Applies the player data's weapon set to the buttons and the weapon groups.
    void ApplyWeaponSet();

    int GetWarnState(int slot) const { return slot >= 0 && slot < kSlots ? m_nWarnState[slot] : 0; }
    int IsTwoHandedDrawn() const { return m_bTwoHanded; }
    const std::u16string& GetAmmoText() const { return m_strAmmo; }
    int IsHorseChanged() const { return m_bHorseChanged; }
    void SetHorseChanged(int on) { m_bHorseChanged = on; }

    // A weapon that lies in slot 5 and stands for slot 4 too.
    static int IsTwoSlotWeapon(DWORD id) { return IsTwoHandedWeaponID(id); }
    // The picture of a slot (-1 for none) and the slot of a picture (-1 for none).
    static int SlotPicture(int slot);
    static int SlotOfPicture(int child);

private:
    CUICtrlPic* Pic(int child);
    void ShowChild(int child, int show);
    void DrawSlotPicture(int child, SPDItem* item);
    void PutFromHand(int slot);
    void TakeToBag(SPDItem* item);
    void ClickWeaponSlot(int slot, DWORD button);
    void ClickSlot(int slot, DWORD button);
    void PlaceWeaponGroups(int set);

    int m_bCreated = 0;
    int m_bTwoHanded = 0;
    CSceneObj* m_pCurPlayer = nullptr;
    int m_nWeaponSetCache = -1;
    int m_nTooltipMode = 0;
    float m_fNextSwitchTime = 0.0f;
    int m_AnchorX[4] = {};
    int m_AnchorY[4] = {};
    int m_nWarnState[kSlots] = {};
    float m_fBlinkCheckTime = 0.0f;
    std::u16string m_strAmmo;
    int m_bHorseChanged = 0;
    CNUIEquip* m_pOwner = nullptr;
    int m_nOpen = 0;
    int m_nCurPage = 0;
};
