#pragma once
// CNUIFuWenPage: what the three rune pages share: the page tabs (12 inlay, 13 upgrade, 14
// summon) and the close button (0), the slot pictures of the page's item panel with their
// labels, the highlight of the slot under a held item and the item moves into and out of the
// slots. The inlay, upgrade and summon pages add their own buttons, labels and rules.

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/core/UIWndDialog.h"
#include "ui/render/UIGfxMng.h"

class CNUIFuWenGroup;
class CSoldier;
class CUICtrlPicTreasure;
class CPlayerData;
struct SPDItem;

class CNUIFuWenPage : public CUIWndDialog
{
public:
    static constexpr int kTabInlay = 12;
    static constexpr int kTabUpgrade = 13;
    static constexpr int kTabSummon = 14;
    static constexpr int kClose = 0;
    static constexpr DWORD kAcceptColor = 0x404AA8A9u;
    static constexpr DWORD kRefuseColor = 0x40C90606u;

    struct SSlotDef
    {
        int picture;
        int label;
    };

    CNUIFuWenPage(const char* layout, int page, int panel, std::vector<SSlotDef> slots);
    ~CNUIFuWenPage() override;

    // Builds the page for `group` once; 1 when built, 0 without a group or a control.
    int Create(CNUIFuWenGroup* group);
    int IsCreated() const { return m_bCreatedDlg; }
    int IsShown() const { return IsRender(); }
    void ShowWindow(int show) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void Click(DWORD button, LONG x, LONG y) override;
    CUIWndBase* NewWndBase(DWORD kind, int number) override;

    // Redraws slot `slot` from the item panel at (slot, y).
    void RefreshSlot(int slot, int y);
    void RefreshAllSlots();
    virtual void RefreshLabels() {}

    int GetSlotCount() const { return static_cast<int>(m_Slots.size()); }
    CUICtrlPicTreasure* GetSlotPicture(int slot) const;
    int GetPanel() const { return m_nPanel; }
    // The slot of a layout child; -1 for none.
    int SlotOfChild(int child) const;
    int GetSlotPictureID(int slot) const { return m_Slots[static_cast<size_t>(slot)].picture; }
    const UIGfxInstance& GetEffect(int i) const { return m_Effects[i]; }

protected:
    virtual int OnCreated() { return 1; }
    // Whether the held item may go into `slot` beyond the panel's own rule.
    virtual bool SlotAccepts(int, SPDItem*) { return true; }
    // A click handled before the player checks; true when it was.
    virtual bool EarlyClick(int) { return false; }
    virtual void PageClick(int child, CPlayerData* data, CSoldier* player);
    virtual void OnHover() {}
    virtual bool ShowsGemCount() const { return false; }
    // Puts the held item into the slot, or takes the slot's item up; the labels follow.
    void MoveSlotItem(int slot, CPlayerData* data);
    void ClearHighlights();
    static CSoldier* CurrentSoldier();
    // The day of the year now, local time.
    static int LocalDay();
    // The page's three UI effects: asked for with their size, or given back.
    void QueryEffects();
    void ReleaseEffects();
    // The upgrade page asks for its effects again each time it shows.
    virtual bool QueriesEffectsOnShow() const { return false; }

    CNUIFuWenGroup* m_pGroup = nullptr;
    int m_bCreatedDlg = 0;

private:
    const char* m_pLayout;
    int m_nPage;
    int m_nPanel;
    std::vector<SSlotDef> m_Slots;
    std::vector<std::unique_ptr<CUICtrlPicTreasure>> m_Pictures;
    UIGfxInstance m_Effects[3];
};
