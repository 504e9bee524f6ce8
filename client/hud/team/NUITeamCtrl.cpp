#include "client/hud/team/NUITeamCtrl.h"

#include <string>

#include "brelix/WordFilter.h"
#include "client/common/ClientAccessors.h"
#include "client/data/GlbData.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlEditBox.h"

int CNUITeamCtrl::InitDialog()
{
    if (m_bBuilt) return 1;
    if (!InitUIWindow("NewTeamName")) return 0;
    SetFillSize(GetWindowWidth(), GetWindowHeight());
    SetWindowPosition(UI_WNDPOS_CENTER);
    GetButton(2).SetCaption(Quillet_GetStringW(15285));
    GetButton(3).SetCaption(Quillet_GetStringW(2131));
    CUICtrlEditBox& edit = GetEditBox(1);
    edit.SetInputType(5);
    edit.SetInputRange(0, 8, 0);
    edit.SetWndBackColor(0xFF000000u);
    SetShowEditBox(1);
    m_bBuilt = 1;
    return 1;
}

void CNUITeamCtrl::ShowWindow(int show)
{
    // Each opening starts with an empty name, not the one typed the time before.
    if (show && !m_bShown && m_bBuilt) GetEditBox(1).SetText(u"", -1);
    m_bShown = show ? 1 : 0;
    if (m_bBuilt) CUIWndDialog::ShowWindow(m_bShown);
}

void CNUITeamCtrl::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(child);
}

void CNUITeamCtrl::KeyDown(DWORD key)
{
    if (key == 27)
        ShowWindow(0);
    else if (key == 13)
        SubmitName();
}

void CNUITeamCtrl::OnChildClick(int id)
{
    if (id == 2)
        SubmitName();
    else if (id == 3)
        ShowWindow(0);
}

void CNUITeamCtrl::SubmitName()
{
    if (!m_bBuilt) return;
    CUICtrlEditBox& edit = GetEditBox(1);
    const std::u16string name = edit.GetText().GetString() ? edit.GetText().GetString() : u"";
    if (name.empty()) return;
    IWordFilter* filter = g_pGlbData ? g_pGlbData->m_pWordFilter : nullptr;
    if (filter)
    {
        // The filter writes up to 256 units; what goes back to the box keeps to 20 bytes.
        char16_t cleaned[256] = {};
        int length = static_cast<int>(name.size() * 2);
        if (filter->CheckText(name.c_str(), &length, cleaned) == 2)
        {
            cleaned[kFilteredBytes / 2 - 1] = 0;
            edit.SetText(cleaned, -1);
            if (const char16_t* text = Quillet_GetStringW(26768)) ShowMsgBall(text, 0, 0xFFFFFFFFu, nullptr, 0);
            return;
        }
    }
    if (CPlayerData* data = CPlayerData::GetPlayerData()) data->SendSetTeamNameToServer(name.c_str());
    ShowWindow(0);
}
