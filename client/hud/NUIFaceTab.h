#pragma once
// CNUIFaceTab: the action tab of the skill window. It lists the player's actions (player-data
// panel 57) by the table "g_CustomVersion" chooses and performs one on request. Its window is
// still to come: the operations are kept, in order, with what they received.

#include <cstdint>

#include "client/common/DlgCallLog.h"

class CNUIFaceTab : public TDlgSingleton<CNUIFaceTab>
{
public:
    static constexpr int kActions = 17;
    static constexpr int kIcons = 16;

    // Builds the tab: the action table and the scroll range by "g_CustomVersion".
    int Create();
    int IsBuilt() const { return m_bBuilt; }
    void Refresh() { Record("Refresh"); }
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
    int32_t m_bBuilt = 0;
    int32_t m_nActionPos[kActions] = {};
    int m_nScrollMax = 0;
    int m_nScrollPos = 0;
};

// Shows the suicide dialog.
void ShowSuicideDialog();
