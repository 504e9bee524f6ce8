#pragma once
// CNUIEquipForgePage: what the five forge pages share: the page tabs and the close button, the
// item cells of the page's item panel with their placeholder labels, the highlight of the cell
// under a held item, the click guards (click rate, pending request, dead player, trades), the
// item moves into and out of the cells, the action button's active state, and the progress
// and success effects of the refine and decompose pages.

#include <memory>
#include <vector>

#include "client/items/forge/UpgradeWindowFuncs.h"
#include "ui/core/UIWndDialog.h"
#include "ui/render/UIGfxMng.h"
#include "win32/types.h"

class CNUIEquipForgeGroup;
class CPlayerData;
class CSoldier;
class CUICtrlPicTreasure;
struct SPDItem;

// The 500 ms click rate of the forge windows: a click less than 500 ms after the last accepted
// one is ignored. Pass answers 1 for a click to accept (and stores its time), 0 for one to ignore.
struct SForgeClickRate
{
    static constexpr DWORD kInterval = 500;
    DWORD dwLast = 0;
    int bAny = 0;

    int Pass();
};

// The click time shared by the scroll page and the magic-treasure and general-soul windows;
// ForgeSharedClickPassed is 1 when their click may go on.
SForgeClickRate& ForgeSharedClickRate();
int ForgeSharedClickPassed();

// Whether the bag can take an area of width by height cells; when not, the rolling message
// and the box that ask to clear the bag.
bool ForgeBagHasRoom(int width, int height);
class CNUIEquipForgePage : public CUIWndDialog
{
public:
    static constexpr int kClose = 1;

    // How the page calls the dialog's own MouseOn.
    enum EBaseMouseOn
    {
        kBaseMouseOnFirst,
        kBaseMouseOnAfterColour,
        kBaseMouseOnNever,
    };

    struct SConfig
    {
        const char* layout;
        int page;
        int panel;
        std::vector<int> cells;         // picture ids of slots 0, 1, ...
        std::vector<int> placeholders;  // label ids of slots 0, 1, ...
        int tabs[5];                    // the radio of each page
        int action;
        SUpgradeGuardTexts guards;
        SForgeClickRate* clickRate = nullptr;
        int pending = 0;  // 1: a sent request blocks the page
        int effects = 0;  // 1: the progress and success effects
        EBaseMouseOn baseMouseOn = kBaseMouseOnNever;
        int baseMouseOut = 0;
    };

    explicit CNUIEquipForgePage(SConfig config);
    ~CNUIEquipForgePage() override;

    // Builds the page once for `group`; 1 when built, 0 without a group or a control.
    int Create(CNUIEquipForgeGroup* group);
    int IsCreated() const { return m_bCreatedDlg; }
    int IsShown() const { return IsRender(); }
    void ShowWindow(int show) override;
    void Render(LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override { Click(button, x, y); }
    CUIWndBase* NewWndBase(DWORD kind, int number) override;

    // Redraws the cell of slot x from the item panel at (x, y).
    void RefreshSlots(int x, int y);
    // The page's information after its items changed.
    virtual void RefreshInfo() {}

    int GetPage() const { return m_Config.page; }
    int GetPanel() const { return m_Config.panel; }
    int GetSlotCount() const { return static_cast<int>(m_Config.cells.size()); }
    // The slot of a layout child; -1 for none.
    int SlotOfChild(int child) const;
    CUICtrlPicTreasure* GetCell(int slot) const;
    int GetRequestState() const { return m_nRequestState; }
    // The gfx id drawn by the last render; 0 for none.
    DWORD GetDrawnGfx() const { return m_dwDrawnGfx; }
    int IsActionActive();

protected:
    // Captions, texts and lists of the page after its controls were found; 0 fails the build.
    virtual int OnCreated() { return 1; }
    virtual void OnAction() {}
    // A click on a child other than tabs, close, action and cells, before the cells; true
    // when handled (nothing further).
    virtual bool OnOtherClick(int) { return false; }
    // Before and after a click on a cell puts or takes an item.
    virtual void BeforeCellClicked(int) {}
    virtual void OnCellClicked(int) {}
    // Whether a cell click passes the dialog's own click on once before the held item goes in.
    virtual bool ForwardsBeforePut(const SPDItem*) const { return false; }
    // Whether a child is one the dead and trade guards cover.
    virtual bool IsGuarded(int child) const;
    // Whether slot x shows the gem count of its item on its cell.
    virtual bool ShowsGemCount(int) const { return false; }
    virtual void AfterRefreshSlot(int) {}

    // The tab, close, pending and player guards; true when the click goes on to the page.
    bool PassCommonGuards(int child, DWORD button, LONG x, LONG y);
    // The dead, player-trade and NPC-trade guards on a guarded child; true when passed.
    bool PassPlayerGuards(int child, CSoldier* player);
    // Puts the held item into the slot, or takes the slot's item up.
    void MoveCellItem(int slot, CPlayerData* data, bool allowPut = true);
    void SetActionActive(int active);
    void SelectOwnTab();
    void HideGroup();
    void ClearHighlights();
    void RefreshAllSlots();
    void QueryEffects();
    void ReleaseEffects();
    SPDItem* Slot(int x) const;

    CNUIEquipForgeGroup* m_pGroup = nullptr;
    int m_bCreatedDlg = 0;
    int m_nRequestState = 0;
    SConfig m_Config;

private:
    std::vector<std::unique_ptr<CUICtrlPicTreasure>> m_Cells;
    UIGfxInstance m_Effects[3];
    DWORD m_dwDrawnGfx = 0;
};
