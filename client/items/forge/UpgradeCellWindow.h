#pragma once
// CUpgradeCellWindow: what the enchant-book, magic-treasure and general-soul windows share: the
// item cells of one item panel, each with a caption label hidden while the cell is filled, the
// highlight of the cell under a held item, the layout and control checks of the create step,
// showing with the cells redrawn and the guarded click of the treasure and soul windows.

#include <memory>
#include <span>
#include <vector>

#include "client/hud/prizes/UICtrlPicTreasure.h"
#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

struct SPDItem;

class CUpgradeCellWindow : public CUIWndDialog
{
public:
    static constexpr int kCloseButton = 1;

    struct SConfig
    {
        const char* layout;
        int panel;
        std::span<const int> cells;    // picture ids of slots 0, 1, ...
        std::span<const int> labels;   // caption label ids of slots 0, 1, ...
        int action;                    // the action button
        std::span<const int> texts{};  // further labels the create step requires
        bool checkControls = true;     // false: a missing control is the library's stand-in
        // true: the dialog's own MouseOn first, always; false: only after a cell was coloured.
        bool baseMouseOnFirst = false;
        bool baseMouseOut = true;
    };

    explicit CUpgradeCellWindow(const SConfig& config);
    ~CUpgradeCellWindow() override;
    CUpgradeCellWindow(const CUpgradeCellWindow&) = delete;
    CUpgradeCellWindow& operator=(const CUpgradeCellWindow&) = delete;

    int IsCreated() const { return m_bCreated; }
    int IsShown() const { return IsRender(); }
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void ShowWindow(int show) override;
    // The click of the magic-treasure and general-soul windows: the shared click time, close, the
    // soul guards on the children IsGuardedChild names, the action, and a cell's item put or taken
    // with the information redrawn.
    void Click(DWORD button, LONG x, LONG y) override;
    CUIWndBase* NewWndBase(DWORD kind, int number) override;

    // Redraws the cell of slot x from the item panel at (x, y).
    void RefreshSlots(int x, int y);
    // The window's information after its items changed.
    virtual void RefreshInfo() {}

    CUICtrlPicTreasure& GetCell(int slot) { return *m_Cells[static_cast<size_t>(slot)]; }

protected:
    // Opens the layout, places the window, checks the controls and readies the cells; 0 when
    // the layout or a checked control is missing.
    int OpenLayout();
    // Marks the window built and hides it.
    void FinishCreate();
    // "升级" on the action button, "道具" over cell 0 and "材料" over the others; the first two
    // captions get window numbers, the first also item panel 203.
    void CaptionUpgradeControls();
    virtual bool IsGuardedChild(int child) const;
    virtual void OnAction() {}
    // After RefreshSlots drew slot x with its item (null when empty).
    virtual void OnSlotRefreshed(int, const SPDItem*) {}
    // The slot of a layout child; -1 for none.
    int SlotOfChild(int child) const;
    void ClearHighlights();

    int m_bCreated = 0;

private:
    SConfig m_Config;
    std::vector<std::unique_ptr<CUICtrlPicTreasure>> m_Cells;
};
