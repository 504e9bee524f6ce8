#include "client/social/NUIChatList.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/scene/SceneLib.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/ItemColors.h"
#include "client/hud/NUIShellDlg.h"
#include "client/hud/NUITeammate.h"
#include "client/notices/UIWindowMng.h"
#include "client/social/NUICharDlg.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/Convert.h"
#include "quillet/TextRes.h"
#include "system/core/SysGlobals.h"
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

void CNUIChatList::uicore_task()
{
    if (m_pOwner) m_pOwner->GetChatData().CheckPendingWhispers();
}

namespace
{
std::u16string ChatListNumber(int value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string ChatListText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

// The seven lines of a player card: name, profession, level, scene, country, corps, PK value.
std::vector<std::u16string> PlayerCardLines(const uint8_t* data, const char16_t* name)
{
    uint16_t words[5] = {};
    std::memcpy(words, data + 4, sizeof words);
    char16_t corps[25] = {};
    std::memcpy(corps, data + 14, 48);
    const SSceneAttrib* scene = g_SysGobals.pSceneLib ? g_SysGobals.pSceneLib->GetSceneAttrib(words[2]) : nullptr;
    const char16_t* profession = GetProfessionText(words[0], 0);
    const char16_t* country = GetCharGroupText(words[3]);
    return {ChatListText(4865) + u"：" + (name ? name : u""),
            ChatListText(18123) + (profession ? profession : u""),
            ChatListText(18122) + ChatListNumber(words[1]),
            ChatListText(18127) + (scene ? ChatListText(scene->m_dwNameTextID) : ChatListText(19127)),
            ChatListText(30685) + (country ? country : u""),
            ChatListText(30686) + corps,
            ChatListText(30687) + ChatListNumber(static_cast<int16_t>(words[4]))};
}
}  // namespace

void CNUIChatList::ClickLink(DWORD linkId, int button, int ctrl, const char16_t* linkText)
{
    m_Tooltip.clear();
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
        case 3:
        {
            const void* data = links->GetLinkData(linkId);
            if (!data) return;
            m_Tooltip = PlayerCardLines(static_cast<const uint8_t*>(data), linkText);
            if (ctrl) m_pOwner->InsertLink(linkId, linkText);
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
