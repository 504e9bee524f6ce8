#include "client/social/chat/NUIChatMenu.h"

#include "client/common/ClientAccessors.h"
#include "client/hud/team/NUITeammate.h"
#include "client/social/chat/ChatRoomDlg.h"
#include "client/social/chat/NUICharDlg.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/scene/Scene.h"
#include "system/sceneobj/SceneObj.h"

void CNUIChatMenu::SelectChannel(int channel)
{
    if (channel >= 14 && channel <= 16) channel = 3;
    if (channel == m_nChannel && !m_Rows.empty()) return;
    m_nChannel = channel;
    m_Rows.clear();
    for (int c : {3, 4, 13, 12, 2, 17, 5, 1})
        if (c != channel && static_cast<int>(m_Rows.size()) < kRows) m_Rows.push_back(c);
}

int CNUIChatMenu::IsChannelEnabled(int channel) const
{
    const int level = m_pOwner ? m_pOwner->GetPrestigeLevel() : 0;
    const CPlayerData* data = CPlayerData::GetPlayerData();
    switch (channel)
    {
        case 2:
        {
            const CNUITeammate* team = CNUITeammate::GetInstance();
            return team && team->GetMemberCount() > 0 ? 1 : 0;
        }
        case 3:
            if (level >= gFormulaParaSet.WorldCallPraisePrestigeLevel[0]) return 1;
            return data && (data->GetNumbChatItem_Gate() > 0 || data->GetNumbChatItem_Zone() > 0 ||
                            data->GetNumbChatItem_Enounce() > 0)
                       ? 1
                       : 0;
        case 4:
            return level >= gFormulaParaSet.WorldCallPraisePrestigeLevel[0] ? 1 : 0;
        case 12:
        {
            if (level < gFormulaParaSet.SceneCallPraisePrestigeLevel[0]) return 0;
            CScene* scene = GetActiveScene();
            CSceneObj* self = GetLocalPlayer();
            if (scene && IsNewPlayerBirthScene(scene->GetSceneID())) return 1;
            return self && static_cast<int>(self->GetLevel()) >= gFormulaParaSet.SceneChatMinLevel ? 1 : 0;
        }
        case 17:
        {
            const CChatRoomDlg* room = CChatRoomDlg::GetInstance();
            return room && room->GetRoomID() != -1 ? 1 : 0;
        }
        default:
            return 1;
    }
}

void CNUIChatMenu::RightClickRow(int row)
{
    if (!m_pOwner || row < 0 || row >= static_cast<int>(m_Rows.size())) return;
    const int channel = m_Rows[static_cast<size_t>(row)];
    CChatDataMng& chat = m_pOwner->GetChatData();
    const int show = chat.GetShowFlag(channel) ? 0 : 1;
    chat.SetShowFlag(channel, show);
    if (channel == 1 || channel == 17) return;
    if (CPlayerData* data = CPlayerData::GetPlayerData()) data->SendChangeChatChannelToServer(1, channel, show, 0);
}

void CNUIChatMenu::ClickRow(int row)
{
    if (!m_pOwner || row < 0 || row >= static_cast<int>(m_Rows.size())) return;
    const int channel = m_Rows[static_cast<size_t>(row)];
    if (!IsChannelEnabled(channel))
    {
        // A channel closed to the player says why, and the menu goes.
        m_pOwner->GetChatData().CanSendOnChannel(channel);
        ShowMenu(0);
        return;
    }
    m_pOwner->GetChatData().SetChannel(channel);
    SelectChannel(channel);
}

int CNUIChatMenu::Create(int x, int y)
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("NUI_TALK_MENU")) return 0;
    m_bCreated = 1;
    SetWindowPosition(x, y);
    for (int mark = 8; mark <= 14; ++mark) SetChildWndRenderState(mark, 0);
    if (m_pOwner) SelectChannel(m_pOwner->GetChatData().GetCurChannel());
    return 1;
}

void CNUIChatMenu::ShowMenu(int show)
{
    m_bShown = show ? 1 : 0;
    ShowWindow(m_bShown);
}

int CNUIChatMenu::ChannelOfChild(int child)
{
    // Children 0-7 are the buttons of channels 1, 5, 17, 12, 2, 13, 4, 3.
    constexpr int kChannels[8] = {1, 5, 17, 12, 2, 13, 4, 3};
    return child >= 0 && child < 8 ? kChannels[child] : -1;
}

void CNUIChatMenu::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex(), button);
}

void CNUIChatMenu::OnChildClick(int child, DWORD button)
{
    const int channel = ChannelOfChild(child);
    if (channel < 0) return;
    for (size_t row = 0; row < m_Rows.size(); ++row)
    {
        if (m_Rows[row] != channel) continue;
        if (button == 3)
            RightClickRow(static_cast<int>(row));
        else
        {
            ClickRow(static_cast<int>(row));
            if (m_nChannel == channel) ShowMenu(0);
        }
        return;
    }
}

void CNUIChatMenu::ResetChannelClocks()
{
    if (m_pOwner) m_pOwner->RestartAllClocks();
}
