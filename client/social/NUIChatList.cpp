#include "client/social/NUIChatList.h"

#include <algorithm>

#include "client/common/ClientAccessors.h"
#include "client/hud/NUIShellDlg.h"
#include "client/hud/NUITeammate.h"
#include "client/social/NUICharDlg.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/Convert.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/text/UIHyperlinkMng.h"
#include "win32/shell.h"

int CNUIChatList::Create(int x, int y, int layoutWidth, int layoutHeight)
{
    if (!m_pOwner) return 0;
    m_nX = x;
    m_nWidth = layoutWidth;
    m_nHeight = kMinHeight;
    m_nY = y + layoutHeight - kMinHeight;
    return 1;
}

void CNUIChatList::MoveWindowEvent(int event, int dx, int dy)
{
    if (event != 6 || m_bSizeLocked) return;
    const int width = std::clamp(m_nWidth + dx, kMinWidth, kMaxWidth);
    const int height = std::clamp(m_nHeight - dy, kMinHeight, kMaxHeight);
    m_nY += m_nHeight - height;
    m_nWidth = width;
    m_nHeight = height;
}

void CNUIChatList::ResizeKeepBottom(int width, int height)
{
    m_nY += m_nHeight - height;
    m_nWidth = width;
    m_nHeight = height;
}

void CNUIChatList::ClickLabel(int channel)
{
    if (m_pOwner) m_pOwner->GetChatData().SetChannel(channel);
}

void CNUIChatList::ClickLink(DWORD linkId, int button, int ctrl)
{
    CUIHyperlinkMng* links = CUIHyperlinkMng::GetUIHyperlinkMng();
    if (!m_pOwner || !links || !links->IsValid(linkId)) return;
    const UIHyperlinkDesc* desc = links->GetHyperlinkDesc(linkId);
    if (!desc) return;
    const std::u16string text(desc->strPlusData.GetString() ? desc->strPlusData.GetString() : u"",
                              static_cast<size_t>(std::max(desc->strPlusData.GetLength(), 0)));
    switch (desc->nType)
    {
        case 4:
        case 5:
        {
            if (ctrl || text.size() >= 128) return;
            char address[512] = {};
            Quillet_WcsToMbcs(text.c_str(), address, sizeof address);
            ShellExecuteA(nullptr, "open", address, nullptr, nullptr, 1);  // shown normally
            return;
        }
        case 8:
        {
            const std::u16string name = text.substr(0, 64);
            if (button == 3)
                PopupPlayerMenu(name.c_str());
            else
                m_pOwner->BeginWhisper(name.c_str());
            return;
        }
        default:
            return;
    }
}

void CNUIChatList::PopupPlayerMenu(const char16_t* name)
{
    m_MenuItems.clear();
    if (!m_pOwner || !name) return;
    const DWORD id = m_pOwner->FindPrivateId(name);
    CSceneObj* self = GetLocalPlayer();
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (id == 0xFFFFFFFFu || !self || !data || id == self->GetGlobalID()) return;
    m_dwMenuId = id;
    m_dwMenuObject = 0xFFFFFFFFu;
    m_strMenuName = name;
    const CNUITeammate* team = CNUITeammate::GetInstance();
    m_MenuItems.push_back(5);
    m_MenuItems.push_back(6);
    if (!team || !team->GetMemberName(id)) m_MenuItems.push_back(7);
    if (m_dwMenuObject != 0xFFFFFFFFu) m_MenuItems.push_back(8);
    if (data->FindFriendByGlobleID(id) < 0) m_MenuItems.push_back(9);
    m_MenuItems.push_back(data->IsShield(id) ? 12 : 11);
}

void CNUIChatList::ClickMenu(int item)
{
    if (!m_pOwner) return;
    CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg();
    CPlayerData* data = CPlayerData::GetPlayerData();
    const int object = static_cast<int>(m_dwMenuObject);
    switch (item)
    {
        case 5:
            m_pOwner->BeginWhisper(m_strMenuName.c_str());
            break;
        case 7:
        case 8:
        case 9:
            if (shell)
                shell->ApplyToPlayer(m_dwMenuId, object, item == 7 ? 0 : item == 8 ? 2 : 3, m_strMenuName.c_str());
            break;
        case 11:
            if (data) data->AddShieldByGRID(m_dwMenuId);
            break;
        case 12:
            if (data) data->DelShieldByGRID(m_dwMenuId);
            break;
        default:
            break;
    }
    m_MenuItems.clear();
}
