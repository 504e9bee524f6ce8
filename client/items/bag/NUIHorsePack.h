#pragma once
// CNUIHorsePack: the horse bag ("UIHorsePack"), a 5 x 4 item grid that mirrors item panel 15.
// Items are put, swapped, merged, split and taken up through the player data; the panel is
// open only while the window shows.

#include "ui/controls/UICtrlGrid.h"
#include "ui/core/UIWndDialog.h"

class CNUIHorsePack : public CUIWndDialog, public ctrlGridEvent
{
public:
    static constexpr int kCloseButton = 3;
    static constexpr int kGridChild = 4;
    static constexpr int kColumns = 5;
    static constexpr int kRows = 4;
    static constexpr int kPanel = 15;

    CNUIHorsePack();
    ~CNUIHorsePack() override;
    CNUIHorsePack(const CNUIHorsePack&) = delete;
    CNUIHorsePack& operator=(const CNUIHorsePack&) = delete;
    // The one instance (null when none exists).
    static CNUIHorsePack* GetInstance();

    // Builds the window once; 1 (also when already built), 0 when the layout cannot be loaded.
    int Create();
    int IsCreated() const { return m_bCreated; }
    int IsShown() const { return IsRender(); }
    void ShowWindow(int show) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void RefreshCell(int x, int y);
    // A click on the grid at a point in window coordinates.
    void OnGridClick(int x, int y);
    CUICtrlGrid* GetGrid() const { return m_pGrid; }

private:
    int m_bCreated = 0;
    CUICtrlGrid* m_pGrid = nullptr;
};
