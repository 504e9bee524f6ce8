#pragma once
// CNUICompoundDlg: the compound window ("UICompoundWin"). Items dropped into its 5 by 4 grid lie
// in item panel 12 of the player data; the server answers each change with whether the grid
// makes a compound, and the compound button asks for it after a confirmation box.

#include <cstdint>

#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

class CUICtrlGrid;
struct SPDItem;

// The number of items in panel 12 (0 without player data).
int GetCompoundItemCount();

class CNUICompoundDlg : public CUIWndDialog
{
public:
    static constexpr int kGridChild = 7;
    static constexpr int kCompoundButton = 4;
    static constexpr int kReturnButton = 5;
    static constexpr int kCloseButton = 6;

    CNUICompoundDlg();
    ~CNUICompoundDlg() override;
    CNUICompoundDlg(const CNUICompoundDlg&) = delete;
    CNUICompoundDlg& operator=(const CNUICompoundDlg&) = delete;
    static CNUICompoundDlg* GetInstance();

    int Create();
    int IsCreated() const { return m_bCreated; }
    int IsShown() const { return IsRender(); }
    void ShowWindow(int show) override;
    void Render(LONG x, LONG y) override;
    void MouseOn(LONG, LONG, LONG) override {}
    void MouseUp(DWORD, LONG, LONG) override {}
    void Click(DWORD button, LONG x, LONG y) override;

    // A click on one child (1 the left button).
    void OnChildClick(int child, DWORD button);
    // A left click on the grid at the cell (x, y) that the mouse position gives.
    void OnGridCell(int x, int y);
    void RefreshAll();
    void RefreshCell(int panel, int x, int y);
    int SetCellItem(SPDItem* item);
    void UpdateButtons();
    void OnNotice(int result, int kind, int third);
    // Whether a server's notice `result` answers something open: a placement's answer (70,
    // 41-43) while the window is shown, any other only as the answer to the compound asked.
    int TakeAnswer(int result);
    void AskCompound();
    void SendCompound();
    void ReturnItems();

    int GetEffectState() const { return m_nEffectState; }
    int CanCompound() const { return m_bCanCompound; }
    uint16_t GetCompoundKind() const { return m_wCompoundKind; }
    int IsButtonActive(int child);

private:
    void SetButtonActive(int child, int active);
    CUICtrlGrid* Grid();

    int m_bCreated = 0;
    uint16_t m_wCompoundKind = 0;
    int m_nEffectState = 0;
    int m_bCanCompound = 0;
    int m_bCompoundAsked = 0;  // a compound sent and not yet answered
};
