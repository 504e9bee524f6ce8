#pragma once
// CPackItemTipsDlg: the borderless grid ("PackTipsDlg") that shows the items inside a named
// pack of the game shop while the mouse rests on the pack's name. The items are packed into
// the smallest near-square grid; the window hides itself when the mouse leaves both it and
// the hover rectangle of its target.

#include <cstdint>
#include <vector>

#include "ui/core/UICoreTask.h"
#include "ui/core/UIWndDialog.h"

class CUICtrlGrid;

class CPackItemTipsDlg : public CUIWndDialog, public CUICoreTask
{
public:
    static constexpr int kMaxItems = 100;
    static constexpr int kMapSize = 512;
    static constexpr int kCellPixels = 24;

    // One item to place: its size in cells (its cell once placed), its index in the pack.
    struct SPlacement
    {
        int w = 0, h = 0;
        int x = -1, y = -1;
        int index = 0;
        uint32_t itemID = 0;
    };
    // Lays the placements out in list order; the bounding size in cells.
    static void PackPlacements(std::vector<SPlacement>& list, int& width, int& height);
    // Inserts before the first placement of a smaller width x (height + 1); equal keys keep their order.
    static void InsertPlacement(std::vector<SPlacement>& list, const SPlacement& p);

    CPackItemTipsDlg() = default;
    ~CPackItemTipsDlg() override;

    // Builds the window once; 1 (also when already built), 0 when the layout cannot be built.
    int Create();
    void SetPreviewRect(CUIWndBase* target, int x, int y, int width, int height);
    void SetPackItems(int count, const uint32_t* ids);
    void task_after_render_window() override;
    void KeyDown(int a, int b, int c, int d) override;
    void KeyDown(DWORD key) override { CUIWndDialog::KeyDown(key); }
    // Showing runs the hover check every frame; a hide request is ignored (see Hide).
    void ShowWindow(int show) override;
    void Hide();
    int IsShown() const { return IsRender(); }

    // The cell of the pack's item `index`, (-1, -1) when it has none.
    void GetItemCell(int index, int& x, int& y) const;
    int GetRebuildCount() const { return m_nRebuilds; }
    CUIWndBase* GetTarget() const { return m_pTarget; }

private:
    CUICtrlGrid* m_pGrid = nullptr;
    std::vector<uint32_t> m_Items;
    std::vector<SPlacement> m_Placed;
    CUIWndBase* m_pTarget = nullptr;
    int m_Rect[4] = {};
    int m_bCreatedDlg = 0;
    int m_nRebuilds = 0;
};
