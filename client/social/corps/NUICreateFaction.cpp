#include "client/social/corps/NUICreateFaction.h"

#include "client/common/ClientAccessors.h"
#include "client/hud/team/NUITeammate.h"
#include "client/modules/CreateNameFilter.h"
#include "client/social/corps/CorpsText.h"
#include "client/social/corps/NUICorps.h"
#include "client/social/corps/NUIListFaction.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/core/UICore.h"

int CNUICreateFaction::Create()
{
    if (IsBuild() && GetChildNumb() > 0) return 1;
    if (!InitUIWindow("CreateFactionDlg") || GetChildNumb() <= kCreate) return 0;
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    CUICtrlEditBox& name = GetEditBox(kName);
    name.SetInputRange(0, 16, 0);
    name.SetInputType(5);
    SetWindowFocus(name.GetWindowHandle());
    GetButton(kCreate).SetCaption(CorpsText(18354).c_str());
    GetLabel(11).SetCaption(CorpsText(18355).c_str());
    GetLabel(22).SetCaption(CorpsText(18356).c_str());
    GetLabel(12).SetCaptionStyle(0);
    m_wIcon = 0;
    ShowIcon();
    return 1;
}

void CNUICreateFaction::ShowWindow(int show)
{
    m_bShown = show ? 1 : 0;
    // The name box takes the keys while the dialog is shown, never while it is hidden.
    CUIWndBase* name = GetChild(kName);
    if (show && name)
        CUIWndBase::SetCurEditBox(name);
    else if (name && CUIWndBase::GetCurEditBox() == name)
        CUIWndBase::SetCurEditBox(nullptr);
    CUIWndDialog::ShowWindow(m_bShown);
}

void CNUICreateFaction::ShowIcon()
{
    for (int k = 0; k < 5; ++k)
        if (CUIWndBase* icon = GetChild(kFirstIcon + k)) icon->SetRenderState(k == m_wIcon ? 1 : 0);
}

void CNUICreateFaction::ClealLogicData()
{
    GetLabel(12).SetCaption(u"");
    GetButton(kCreate).SetWindowActive(1);
    if (CUICore* core = CUICore::GetUICore()) core->DelTask(this);
}

void CNUICreateFaction::Box(const std::u16string& text)
{
    ShowMessageBox(text.c_str());
}

int CNUICreateFaction::CanCreateCorps(int show)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || !GetLocalPlayer()) return 0;
    auto refuse = [&](const std::u16string& text)
    {
        if (show) Box(text);
        return 0;
    };
    const CNUICorps* corps = CNUICorps::GetInstance();
    if (corps && corps->GetOwnInfo().dwFactionID != 0xFFFFFFFFu)
        return refuse(CorpsFormat(CorpsText(26601), {int64_t{corps->GetOwnInfo().dwFactionID}}));
    const CNUITeammate* team = CNUITeammate::GetInstance();
    const int members = team ? team->GetMemberCount() : 0;
    if (members <= 0) return refuse(CorpsText(26597));
    if (members < 4) return refuse(CorpsText(26598));
    if (gFormulaParaSet.CreateFactionNeedItemID != -1 && data->GetNumbFactionItem() > 0) return 1;
    if (data->GetLevel() < gFormulaParaSet.CreateFactionNeedLevel)
        return refuse(CorpsFormat(CorpsText(26599), {int64_t{gFormulaParaSet.CreateFactionNeedLevel}}));
    if (static_cast<int64_t>(data->GetMoney()) < gFormulaParaSet.CreateFactionNeedMoney)
        return refuse(CorpsFormat(CorpsText(26600), {int64_t{gFormulaParaSet.CreateFactionNeedMoney}}));
    return 1;
}

void CNUICreateFaction::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (button == 1 && child >= 0) OnChildClick(child);
}

void CNUICreateFaction::OnChildClick(int id)
{
    const uint16_t before = m_wIcon;
    if (id == kClose)
    {
        ShowWindow(0);
        if (CNUIListFaction* list = CNUIListFaction::GetInstance()) list->ShowWindow(1);
    }
    else if (id == kCreate)
    {
        SendCreate();
        ShowWindow(0);
    }
    else if (id == kNextIcon)
        m_wIcon = static_cast<uint16_t>(m_wIcon >= 4 ? 0 : m_wIcon + 1);
    else if (id == kPrevIcon)
        m_wIcon = static_cast<uint16_t>(m_wIcon == 0 ? 4 : m_wIcon - 1);
    if (m_wIcon != before) ShowIcon();
}

void CNUICreateFaction::SendCreate()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    CSceneObj* player = GetLocalPlayer();
    if (!data || !player || !CanCreateCorps(1)) return;
    const char16_t* typed = GetEditBox(kName).GetText().GetString();
    const std::u16string name = typed ? typed : u"";
    if (name.empty())
    {
        Box(CorpsText(26602));
        return;
    }
    if (CheckForbiddenWords(name.c_str(), 0))
    {
        Box(CorpsText(26603));
        return;
    }
    if (name.size() >= 20)
    {
        Box(CorpsFormat(CorpsText(26604), {int64_t{20}}));
        return;
    }
    uint8_t record[102] = {};
    CorpsPutWide(record + 4, 20, name);
    CorpsPutU32(record + 44, static_cast<uint32_t>(data->GetGlobleID()));
    CorpsPutU16(record + 48, m_wIcon);
    const char16_t* own = player->GetNameText();
    CorpsPutWide(record + 54, 20, own ? own : u"");
    CNUICorps::Send(0, record, sizeof record);
}
