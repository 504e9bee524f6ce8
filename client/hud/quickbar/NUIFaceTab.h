#pragma once
// CNUIFaceTab: the action tab of the skill window (layout "NUI_ACTION"): icons 33..48 and
// names 65..80 in rows of two, the skill tab's button 88. It lists the player's actions
// (player-data panel 57) by the table "g_CustomVersion" chooses and performs one on request.

#include <cstdint>

#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndDialog.h"

struct SPDItem;
struct UI_ITEM_TOOTIPS_DESC;

class CNUIFaceTab : public TDlgSingleton<CNUIFaceTab, CUIWndDialog>, public ctrlScrollBarEvent
{
public:
    static constexpr int kActions = 17;
    static constexpr int kIcons = 16;

    // 1 while the tab is on the UI core's layers.
    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }

    // Builds the tab once from its layout: the action table and the scroll range by
    // "g_CustomVersion"; 0 when the layout is missing.
    int Create();
    int IsBuilt() const { return m_bBuilt; }
    // Writes the names of the listed actions on screen.
    void Refresh();
    // The tooltip of an action item: the item title and the ExpressionIcon row's tooltip text;
    // 0 when there is none.
    static int BuildActionTooltip(UI_ITEM_TOOTIPS_DESC* tooltip, SPDItem* item, const SPDItem* reserved);
    int GetRefreshCount() const { return m_nRefreshed; }
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override { Click(button, x, y); }
    // The tab key: the other tab.
    void KeyDown(int a, int b, int c, int d) override;
    void ChanageScrollBar() override;
    // A click (1 left, 3 the other) on a child by its layout id.
    void OnChildClick(int child, DWORD button);
    // The action table of a "g_CustomVersion" value; the scroll maximum ((n + 1) / 2 - 8).
    static int FillActionPos(int32_t version, int32_t pos[kActions]);
    int GetActionPos(int slot) const { return slot >= 0 && slot < kActions ? m_nActionPos[slot] : -1; }
    int GetScrollMax() const { return m_nScrollMax; }
    // The player action code of an action index, -1 for none (13, 15 and 16 are no codes).
    static int ActionCode(int index);
    // Performs the action of panel 57 at the slot.
    void DoAction(int slot);
    // The suicide action: asks first.
    void AskSuicide();
    // Clicks on an icon: code 1 picks up, 3 performs (refused while riding or lying).
    void ClickIcon(int icon, int code);

private:
    int m_nRefreshed = 0;
    int32_t m_bBuilt = 0;
    int32_t m_nActionPos[kActions] = {};
    int m_nScrollMax = 0;
    int m_nScrollPos = 0;
};

// Shows the suicide dialog.
void ShowSuicideDialog();
