#pragma once
// CNUISkillTab: the skill tab of the skill window (layout "NUI_SKILL"). It lists the skills of
// player-data panel 4 in nine rows (icon 60 + r, name 69 + r, level 78 + r, wash button 98 + r,
// level-up button 107 + r) by the slot table "g_CustomVersion" chooses, raises and washes their
// levels, uses and picks them up. Each row is also kept as a view record.

#include <cstdint>

#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UICoreTask.h"
#include "ui/core/UIWndDialog.h"
#include "ui/text/SortArray.h"
#include "win32/types.h"

struct SPDItem;
struct UI_ITEM_TOOTIPS_DESC;

// A cool-down clock as a skill item sets it.
struct CSkillClockState
{
    int32_t running = 0;
    DWORD start = 0;   // tick count
    DWORD length = 0;  // milliseconds
    int32_t middleState = 2;
    DWORD bottomColor = 0;
    int32_t colorSet = 0;  // 1 when bottomColor was set
};

// The clock of a skill item at tick count `now` and game time `gameTime` (seconds).
CSkillClockState SkillClockOf(const SPDItem* item, DWORD now, float gameTime);
// 1 when the item may not be used now (no item is blocked).
int IsSkillItemBlocked(const SPDItem* item);
// Uses the skill of panel 4 at the slot.
void UseSkillInSlot(uint8_t slot);
// Shows an icon of the icon library on a picture control (its region of a 256 x 256 texture);
// 0 when the icon is missing. Without a texture manager nothing is drawn.
int SetIconPicture(CUIWndBase* picture, DWORD iconID);

struct SSkillRowView
{
    int32_t slot = -1;  // -1: the row is empty
    int32_t levelUpShown = 0;
    int32_t washShown = 0;
    int32_t levelShown = 0;
    int32_t level = 0;
    DWORD iconID = 0;
};

class CNUISkillTab : public TDlgSingleton<CNUISkillTab, CUIWndDialog>, public ctrlScrollBarEvent, public CUICoreTask
{
public:
    static constexpr int kRows = 9;
    static constexpr int kSlots = 24;

    CNUISkillTab();
    ~CNUISkillTab() override;
    // 1 while the tab is on the UI core's layers.
    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }
    // How often the rows were rebuilt.
    int GetRefreshCount() const { return m_nRefreshed; }

    // 1 when a listed skill of panel 4 can be used on horseback now, or when a usable skill
    // was set by hand.
    int HasUsableSkillItem() const;
    void SetUsableSkillItem(int usable) { m_bUsableSkillItem = usable; }

    // Builds the tab once from its layout: the slot table and the scroll range by
    // "g_CustomVersion"; 0 when the layout is missing.
    int Create();
    int IsBuilt() const { return m_bBuilt; }
    void Refresh();
    // The slot table of a "g_CustomVersion" value and its scroll range (max < 0: hidden).
    static void FillSlotRows(int32_t version, int32_t rows[kSlots], int& scrollMax);
    int GetSlotRow(int slot) const { return slot >= 0 && slot < kSlots ? m_nSlotRow[slot] : -1; }
    int GetScrollMax() const { return m_nScrollMax; }
    int GetScrollPos() const { return m_nScrollPos; }
    void SetScrollPos(int pos);
    // The slot whose row is the row on screen, -1 for none.
    int SlotOfRow(int row) const;
    const SSkillRowView& GetRow(int row) const { return m_Rows[row >= 0 && row < kRows ? row : 0]; }

    // Clicks on a row: the icon (code 1 picks up, 3 uses), the level-up and wash buttons.
    void ClickIcon(int row, int code);
    void ClickLevelUp(int row);
    void ClickWash(int row);
    // Double click on an icon: switches an activatable skill.
    void DbClickIcon(int row);
    // The wheel inside 16..272 x 72..410.
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    using ctrlScrollBarEvent::MouseOn;
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override;
    // The tab key: the other tab.
    void KeyDown(int a, int b, int c, int d) override;
    void ChanageScrollBar() override;
    // A click (1 left, 3 the other) or double click on a child by its layout id.
    void OnChildClick(int child, DWORD button);
    void OnChildDbClick(int child);
    // The wash buttons: the group rule over the first entries of panel 4.
    void UpdateWashButtons();

    // Fills the tooltip of a skill item (title, name with its icon, level, study need, riding,
    // profession, effect, the next level when asked, the description); 0 when nothing was built.
    int BuildSkillTooltip(UI_ITEM_TOOTIPS_DESC* tooltip, SPDItem* item, int slot, const SPDItem* reserved,
                          int withNextLevel);
    // The tooltip icon of a skill by its Excel id: built once from the icon library and kept for
    // the program's life; a missing icon is remembered as 0.
    DWORD GetSkillIconPic(const SPDItem* item);
    // Number of Excel ids the icon cache holds.
    int GetIconCacheCount() const { return m_IconCache.m_nCount; }

private:
    struct SSkillIconPic
    {
        int32_t id = 0;
        DWORD picture = 0;
    };
    void ShowRows();
    // The tooltip of a row's icon, name and level-up button; null clears them.
    void SetRowTips(int row, const UI_ITEM_TOOTIPS_DESC* tip);
    int m_nRefreshed = 0;
    int m_bUsableSkillItem = 0;
    int32_t m_bBuilt = 0;
    int32_t m_nSlotRow[kSlots] = {};
    int m_nScrollMax = 0;
    int m_nScrollPos = 0;
    SSkillRowView m_Rows[kRows];
    CSortArray<SSkillIconPic> m_IconCache;
};
