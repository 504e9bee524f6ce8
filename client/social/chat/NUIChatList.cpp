#include "client/social/chat/NUIChatList.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/records/ItemWholeInfo.h"
#include "base/scene/SceneLib.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/team/NUITeammate.h"
#include "client/items/tooltips/ItemColors.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "client/notices/UIWindowMng.h"
#include "client/social/character/NUIOtherPlayerMng.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/social/friends/NUIMakeFriendDlg.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/Convert.h"
#include "quillet/TextRes.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/core/UICore.h"
#include "ui/text/UIHyperlinkMng.h"
#include "ui/text/UIMessageBallMng.h"
#include "win32/shell.h"

namespace
{
std::u16string ChatListText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}
}  // namespace

CNUIChatList::~CNUIChatList()
{
    if (m_bTask)
        if (CUICore* core = CUICore::GetUICore()) core->DelTask(this);
}

int CNUIChatList::Create(int x, int y)
{
    if (m_bCreated) return 1;
    if (!m_pOwner || !InitUIWindow("NUI_TALK_LIST")) return 0;
    m_bCreated = 1;
    SetWindowPosition(x, y);
    if (CUICtrlListBox* list = GetList())
    {
        CUICtrlScrollBar& bar = GetScrollBar(kScrollChild);
        if (GetChild(kScrollChild) == &bar) list->AttachScrollBar(&bar);
        list->AttachListBoxEvent(this);
        // Only whole lines show: a line the box's edge would cut is left out.
        list->SetKeenCutGfxState(1);
    }
    m_PlayerMenu.InitCtrl(nullptr, 0, 0);
    m_PlayerMenu.AttachMenuEvent(this);
    ResizeKeepBottom(static_cast<int>(GetWindowWidth()), kMinHeight);
    if (CUICore* core = CUICore::GetUICore())
    {
        core->AddTask(this);
        m_bTask = 1;
    }
    return 1;
}

CUICtrlListBox* CNUIChatList::GetList()
{
    if (!m_bCreated) return nullptr;
    CUICtrlListBox& list = GetListBox(kListChild);
    return GetChild(kListChild) == &list ? &list : nullptr;
}

void CNUIChatList::MoveWindowEvent(int event, LONG dx, LONG dy)
{
    if (event != 6 || m_bSizeLocked) return;
    const int width = std::clamp(GetWidth() + static_cast<int>(dx), kMinWidth, kMaxWidth);
    const int height = std::clamp(GetHeight() - static_cast<int>(dy), kMinHeight, kMaxHeight);
    ResizeKeepBottom(width, height);
}

void CNUIChatList::ResizeKeepBottom(int width, int height)
{
    const LONG bottom = Bottom();
    ReSetWindowSize(static_cast<DWORD>(width), static_cast<DWORD>(height));
    SetWindowSize(static_cast<DWORD>(width), static_cast<DWORD>(height));
    SetWindowPosition(GetX(), bottom - height);
}

int CNUIChatList::AddLine(const char16_t* text, DWORD color, DWORD bkColor, DWORD frame, int flash, int itemData)
{
    CUICtrlListBox* list = GetList();
    if (!list || !text) return -1;
    if (list->GetCount() > CChatDataMng::kLineLimit) list->DelString(0);
    const int row = list->AddString(text);
    if (row < 0) return -1;
    list->SetItemData(row, static_cast<DWORD>(itemData));
    list->SetItemTxtColor(row, color);
    list->SetItemTxtBkColor(row, bkColor);
    list->SetItemTxtFrameColor(row, frame);
    list->SetItemFlash(row, flash);
    list->SetShowLastLine();
    return row;
}

void CNUIChatList::ClearList()
{
    if (CUICtrlListBox* list = GetList()) list->Empty();
}

void CNUIChatList::ClearAllLines()
{
    CUICtrlListBox* list = GetList();
    if (!list) return;
    if (CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg)
        for (int row = 0; row < list->GetCount(); ++row)
            if (const char16_t* text = list->GetString(row)) balls->DelMsgBall(text);
    list->Empty();
}

void CNUIChatList::ShowWindow(int show)
{
    m_bShown = show ? 1 : 0;
    if (!m_bShown)
    {
        if (CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg) balls->CloseReciveListBox();
        m_nHoveredLine = -1;
    }
    CUIWndDialog::ShowWindow(m_bShown);
    g_OpenSystemButtons.SetDialogHidden(28, m_bShown ? 0 : 1);
    if (!m_pOwner) return;
    // The manager menu's show/hide item follows.
    if (m_bShown)
        m_pOwner->GetMenu().ModifyMenuA(0, ChatListText(15977).c_str(), 1);
    else
        m_pOwner->GetMenu().ModifyMenuA(1, ChatListText(15978).c_str(), 0);
}

void CNUIChatList::MouseOut()
{
    CUIWndDialog::MouseOut();
    m_nHoveredLine = -1;
}

void CNUIChatList::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    m_nHoveredLine = -1;
    CUICtrlListBox* list = GetList();
    if (!list || GetActiveChildWndIndex() != kListChild || list->GetCurKeenActiveRect() >= 0) return;
    m_nHoveredLine = LabelChannelAt(list->GetKeenIndex(), static_cast<int>(x) - list->GetX());
}

int CNUIChatList::LabelChannelAt(int row, int x) const
{
    CUICtrlListBox* list = const_cast<CNUIChatList*>(this)->GetList();
    if (!list || !m_pOwner || row < 0 || row >= list->GetCount() || x < 0) return -1;
    const CChatDataMng& chat = m_pOwner->GetChatData();
    if (x > chat.GetLabelWidth()) return -1;
    const char16_t* text = list->GetString(row);
    if (!text) return -1;
    const std::u16string line(text);
    // Behind the 11-character colour code.
    const size_t end = line.size() > 11 ? line.find(u"]&199", 11) : std::u16string::npos;
    if (end == std::u16string::npos) return -1;
    const std::u16string label = line.substr(0, end + 5);
    const auto& labels = chat.GetLabels();
    if (std::find(labels.begin(), labels.end(), label) == labels.end()) return -1;
    if (x > CChatDataMng::LabelPixelWidth(label)) return -1;
    return static_cast<int>(list->GetItemData(row));
}

namespace
{
int ChatCtrlHeld()
{
    CModuleMng* mng = CModuleMng::GetModuleMng();
    return mng && mng->GetKBMng()->GetKeyState(17) >= 16 ? 1 : 0;
}
}  // namespace

void CNUIChatList::ClickListBox()
{
    CUICtrlListBox* list = GetList();
    if (!list) return;
    const DWORD link = list->GetCurKeenHyperlinkHandle();
    if (link)
        ClickLink(link, 1, ChatCtrlHeld());
    else if (m_nHoveredLine > 0 && m_nHoveredLine < kChatChannelCount)
        ClickLabel(m_nHoveredLine);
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

namespace
{
constexpr size_t kItemLinkHead = 10;  // item id, unique id, record byte count
constexpr size_t kItemLinkRecord = 512;

// The item of an item link's data (522 bytes): false when the record does not load.
bool ItemOfLink(const UIHyperlinkDesc& desc, SPDItem& item)
{
    const uint8_t* data = static_cast<const uint8_t*>(desc.GetPlusData());
    if (!data || desc.GetMemSizeByType(desc.nType) < static_cast<int>(kItemLinkHead + kItemLinkRecord)) return false;
    uint16_t count = 0;
    std::memcpy(&count, data + 8, 2);
    SSTOCUpdateItemWholeInfo info;
    if (info.LoadFromBuffer(data + kItemLinkHead, std::min<unsigned>(count, kItemLinkRecord)) < 1) return false;
    item.Init(info);
    return item.IsValid();
}
}  // namespace

void CNUIChatList::ClickLink(DWORD linkId, int button, int ctrl, const char16_t* linkText)
{
    m_Tooltip.clear();
    m_ItemTip.ClearString();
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
        case 1:
        case 2:
        {
            SPDItem item;
            if (!ItemOfLink(*desc, item)) return;
            BuildItemTooltip(&item, &m_ItemTip, 0, 0, nullptr);
            if (ctrl)
            {
                const char16_t* name = GetItemNameText(static_cast<int32_t>(item.m_dwExcelID));
                m_pOwner->InsertLink(linkId, name ? name : u"");
            }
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

namespace
{
// The unit of a player among those in the local player's scene; -1 when none.
DWORD FindPlayerObjectId(DWORD playerId)
{
    CSceneObj* self = GetLocalPlayer();
    const CScene* scene = self ? self->GetScene() : nullptr;
    DWORD found = 0xFFFFFFFFu;
    if (scene)
        scene->ForEachObj(
            [&](CSceneObj* obj)
            {
                if (found == 0xFFFFFFFFu && obj != self && obj->IsPlayerObj() && obj->GetGlobalID() == playerId)
                    found = obj->GetCRID();
            });
    return found;
}
}  // namespace

void CNUIChatList::PopupPlayerMenu(const char16_t* name)
{
    if (!m_pOwner || !name) return;
    const DWORD id = m_pOwner->FindPrivateId(name);
    CSceneObj* self = GetLocalPlayer();
    if (id == 0xFFFFFFFFu || !self || id == self->GetGlobalID()) return;
    m_dwMenuId = id;
    m_dwMenuObject = FindPlayerObjectId(id);
    m_strMenuName = name;
    FillPlayerMenu();
    if (m_PlayerMenu.GetItemCount() > 0) m_PlayerMenu.ShowWindow(1);
}

void CNUIChatList::FillPlayerMenu()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!GetLocalPlayer() || !data || m_dwMenuId == 0xFFFFFFFFu) return;
    m_PlayerMenu.DelAllMenuItem();
    const CNUITeammate* team = CNUITeammate::GetInstance();
    auto add = [this](uint32_t text, int id) { m_PlayerMenu.AddMenuItem(ChatListText(text).c_str(), id); };
    add(7148, 5);
    add(7151, 6);
    if (!team || !team->GetMemberName(m_dwMenuId)) add(16120, 7);
    if (m_dwMenuObject != 0xFFFFFFFFu) add(16119, 8);
    if (data->FindFriendByGlobleID(m_dwMenuId) < 0) add(32978, 9);
    if (data->IsShield(m_dwMenuId))
        add(7159, 12);
    else
        add(7158, 11);
}

std::vector<int> CNUIChatList::GetMenuItems() const
{
    std::vector<int> ids;
    for (int i = 0; i < m_PlayerMenu.GetItemCount(); ++i) ids.push_back(m_PlayerMenu.GetMenuID(i));
    return ids;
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
        case 6:
            if (CNUIOtherPlayerMng* view = CNUIOtherPlayerMng::GetInstance())
            {
                view->SetTargetID(m_dwMenuObject, m_dwMenuId);
                view->Show(1);
            }
            break;
        case 7:
        case 8:
        case 9:
            if (shell)
                shell->ApplyToPlayer(m_dwMenuId, object, item == 7 ? 0 : item == 8 ? 2 : 3, m_strMenuName.c_str());
            break;
        case 10:
            m_PlayerMenu.ShowWindow(0);
            break;
        case 11:
            if (CNUIMakeFriendDlg* friends = CNUIMakeFriendDlg::GetInstance())
                friends->AddShield(m_dwMenuId);
            else if (data)
                data->AddShieldByGRID(m_dwMenuId);
            break;
        case 12:
            if (CNUIMakeFriendDlg* friends = CNUIMakeFriendDlg::GetInstance())
                friends->DelShield(m_dwMenuId);
            else if (data)
                data->DelShieldByGRID(m_dwMenuId);
            break;
        default:
            break;
    }
}
