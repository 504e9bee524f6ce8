#include "client/social/chat/ChatLookDlg.h"

#include <string>
#include <vector>

#include "client/common/ClientAccessors.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/social/character/NUIOtherPlayerMng.h"
#include "client/social/chat/ChatRoomDlg.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/social/friends/NUIMakeFriendDlg.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "system/core/SysMessage.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/core/UICore.h"
#include "win32/clock.h"

namespace
{
constexpr uint32_t kLookNone = 0xFFFFFFFFu;
constexpr WORD kLookNoValue = 0xFFFF;

void LookBall(uint32_t text)
{
    ShowMsgBall(Quillet_GetStringW(text), 0, kLookNone, nullptr, -1);
}

uint32_t LookOwnId()
{
    const CSceneObj* player = GetLocalPlayer();
    return player ? player->GetGlobalID() : kLookNone;
}

// The viewed room's list of the tab.
const std::vector<SChatRoomMember>* LookList(int tab)
{
    const CChatRoomDlg* rooms = CChatRoomDlg::GetInstance();
    if (!rooms) return nullptr;
    return tab == 1 ? &rooms->GetViewedRoom().black : &rooms->GetViewedRoom().members;
}

void SendMemberList(uint32_t room)
{
    SYS_Message(4538, kLookNoValue, kLookNoValue, 0, &room, 4);
}
}  // namespace

int CChatLookDlg::Create()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("ChatRoomListDlg")) return 0;
    m_bCreated = 1;
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    CUICtrlRadioButton& members = GetRadioButton(kMembersTab);
    CUICtrlRadioButton& black = GetRadioButton(kBlackTab);
    members.SetCaption(Quillet_GetStringW(18450));
    black.SetCaption(Quillet_GetStringW(35488));
    members.AddChild(&black);
    members.SetTab(0);
    black.SetTab(1);
    members.ActiveTab(0);
    for (DWORD id : {50u, 51u})
    {
        CUIWndBase& label = GetLabel(id);
        label.SetCaption(Quillet_GetStringW(7287));
        label.RegistryWindow();
        label.SetWindowActive(1);
    }
    for (int i = 0; i < kRows; ++i)
    {
        CUIWndBase& row = GetLabel(kFirstRow + static_cast<DWORD>(i));
        row.RegistryWindow();
        row.SetWindowActive(1);
        row.SetBasePlusData(kLookNone);
    }
    GetScrollBar(kScroll).AttachScrollBarEvent(this);
    GetButton(kBack).SetCaption(Quillet_GetStringW(7218));
    m_Menu.InitCtrl(nullptr, 0, 0);
    m_Menu.AttachMenuEvent(this);
    return 1;
}

void CChatLookDlg::ClearData()
{
    m_dwSelected = m_dwHovered = kLookNone;
    m_dwSaved[0] = m_dwSaved[1] = kLookNone;
    m_nTab = 0;
    if (!m_bCreated) return;
    GetRadioButton(kMembersTab).ActiveTab(0);
    for (int i = 0; i < kRows; ++i)
    {
        CUICtrlLabel& row = GetLabel(kFirstRow + static_cast<DWORD>(i));
        row.SetLabelString(u"");
        row.SetBasePlusData(kLookNone);
    }
}

void CChatLookDlg::MarkRow(CUIWndBase& wnd, uint32_t id)
{
    CUICtrlLabel* row = dynamic_cast<CUICtrlLabel*>(&wnd);
    if (!row) return;
    const bool used = id != kLookNone;
    row->SetTextBkColor(used && id == m_dwSelected ? kSelectedBack : 0);
    row->SetTextColor(used && id == m_dwHovered ? kHoverColor : kNormalColor);
}

void CChatLookDlg::RefreshMembers()
{
    if (!m_bCreated) return;
    const std::vector<SChatRoomMember>* list = LookList(m_nTab);
    const long count = list ? static_cast<long>(list->size()) : 0;
    CUICtrlScrollBar& bar = GetScrollBar(kScroll);
    const long pos = bar.GetPos();
    bar.SetRange(0, count > kRows ? count - kRows : 0, kRows);
    bar.SetPos(pos);
    const long first = bar.GetPos() > 0 ? bar.GetPos() : 0;
    for (int i = 0; i < kRows; ++i)
    {
        CUICtrlLabel& row = GetLabel(kFirstRow + static_cast<DWORD>(i));
        const long at = first + i;
        if (list && at < count)
        {
            const SChatRoomMember& member = (*list)[static_cast<size_t>(at)];
            row.SetLabelString(member.name.c_str());
            row.SetBasePlusData(member.id);
            MarkRow(row, member.id);
        }
        else
        {
            row.SetLabelString(u"");
            row.SetBasePlusData(kLookNone);
            MarkRow(row, kLookNone);
        }
    }
}

void CChatLookDlg::RefreshMarks()
{
    if (!m_bCreated) return;
    for (int i = 0; i < kRows; ++i)
    {
        CUICtrlLabel& row = GetLabel(kFirstRow + static_cast<DWORD>(i));
        MarkRow(row, row.GetBasePlusData());
    }
}

void CChatLookDlg::SelectTab(int tab)
{
    m_nTab = tab == 1 ? 1 : 0;
    m_dwSelected = m_dwSaved[m_nTab];
    if (m_bCreated) GetRadioButton(kMembersTab).ActiveTab(m_nTab);
    RefreshMembers();
}

void CChatLookDlg::LookAtRoom(uint32_t room)
{
    CChatRoomDlg* rooms = CChatRoomDlg::GetInstance();
    if (!rooms || rooms->GetWaitState() != CChatRoomDlg::kWaitIdle) return;
    const std::u16string text = Quillet_GetStringW(35496) ? Quillet_GetStringW(35496) : u"";
    if (!rooms->SetWaitState(CChatRoomDlg::kWaitMembers, 1, &room, 4, text.c_str())) return;
    SendMemberList(room);
    const uint32_t now = GetTickCount();
    for (SChatRoomDetail* detail : {&rooms->ViewedRoom(), rooms->FindOwnRoom(room)})
    {
        if (!detail) continue;
        detail->id = room;
        detail->requestTime = now;
        detail->members.clear();
        detail->black.clear();
        detail->received = 0;
    }
    RefreshMembers();
}

void CChatLookDlg::ShowWindow(int show)
{
    CChatRoomDlg* rooms = CChatRoomDlg::GetInstance();
    if (show)
    {
        if (!rooms || rooms->GetRoomID() == -1) return;
        LookAtRoom(static_cast<uint32_t>(rooms->GetRoomID()));
        const SChatRoomDetail& viewed = rooms->GetViewedRoom();
        SetCaption(viewed.name.c_str());
        SetCaptionColor(viewed.kind == 0 ? 0xFFE7CD7Eu : viewed.kind == 1 ? 0xFFFFFF00u : 0xFFFFFFFFu, 0);
    }
    m_bShown = show ? 1 : 0;
    CUIWndBase* tooltip = CUIWndBase::GetTooltipsWnd();
    CUIWndDialog::ShowWindow(m_bShown);
    if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance()) chat->UpdateRoomButtonTip();
    // The pointer elsewhere keeps the tooltip it had.
    const LONG mx = CUICore::s_info.x, my = CUICore::s_info.y;
    const bool over = mx >= GetX() && mx < GetX() + static_cast<LONG>(GetWindowWidth()) && my >= GetY() &&
                      my < GetY() + static_cast<LONG>(GetWindowHeight());
    if (!over) CUIWndBase::SetTooltipsWnd(tooltip);
}

void CChatLookDlg::OpenMemberMenu()
{
    const uint32_t member = m_dwSelected;
    if (member == kLookNone || member == LookOwnId()) return;
    CChatRoomDlg* rooms = CChatRoomDlg::GetInstance();
    m_Menu.DelAllMenuItem();
    if (rooms && rooms->FindOwnRoom(static_cast<uint32_t>(rooms->GetRoomID())))
    {
        if (m_nTab == 1)
            m_Menu.AddMenuItem(Quillet_GetStringW(35535), 2);
        else
        {
            m_Menu.AddMenuItem(Quillet_GetStringW(35533), 0);
            m_Menu.AddMenuItem(Quillet_GetStringW(35534), 1);
        }
    }
    m_Menu.AddMenuItem(Quillet_GetStringW(4937), 3);
    const CPlayerData* data = CPlayerData::GetPlayerData();
    if (data && data->IsShield(member))
        m_Menu.AddMenuItem(Quillet_GetStringW(7267), 5);
    else
        m_Menu.AddMenuItem(Quillet_GetStringW(7262), 4);
    m_Menu.AddMenuItem(Quillet_GetStringW(7161), 6);
    m_Menu.AddMenuItem(Quillet_GetStringW(30729), 8);
    m_Menu.ShowWindow(1);
}

void CChatLookDlg::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    CChatRoomDlg* rooms = CChatRoomDlg::GetInstance();
    if (!rooms || rooms->GetWaitState() != CChatRoomDlg::kWaitIdle) return;
    const uint32_t now = GetTickCount();
    SChatRoomDetail& viewed = rooms->ViewedRoom();
    if (now - viewed.requestTime <= 120000u) return;
    const uint32_t room = static_cast<uint32_t>(rooms->GetRoomID());
    SendMemberList(room);
    viewed.requestTime = now;
    viewed.received = 0;
    if (SChatRoomDetail* own = rooms->FindOwnRoom(room))
    {
        own->requestTime = now;
        own->received = 0;
    }
}

void CChatLookDlg::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    if (!m_bCreated) return;
    uint32_t hovered = kLookNone;
    for (int i = 0; i < kRows; ++i)
    {
        const CUIWndBase& row = GetLabel(kFirstRow + static_cast<DWORD>(i));
        if (x >= row.Left() && x < row.Right() && y >= row.Top() && y < row.Bottom())
        {
            hovered = row.GetBasePlusData();
            break;
        }
    }
    if (hovered == m_dwHovered) return;
    m_dwHovered = hovered;
    RefreshMarks();
}

void CChatLookDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(button, static_cast<DWORD>(child));
}

void CChatLookDlg::OnChildClick(DWORD button, DWORD id)
{
    if (id == kClose)
        ShowWindow(0);
    else if (id == kBack)
    {
        ShowWindow(0);
        if (CChatRoomDlg* rooms = CChatRoomDlg::GetInstance()) rooms->ShowRoomList(1);
    }
    else if (id == kMembersTab || id == kBlackTab)
        SelectTab(GetRadioButton(id).GetTab());
    else if (id >= kFirstRow && id < kFirstRow + kRows)
    {
        m_dwSelected = GetLabel(id).GetBasePlusData();
        m_dwSaved[m_nTab] = m_dwSelected;
        RefreshMarks();
    }
    if (button == 3 && m_dwSelected != kLookNone) OpenMemberMenu();
}

void CChatLookDlg::KeyDown(int, int, int, int)
{
    if (!m_bCreated) return;
    SelectTab(GetRadioButton(kMembersTab).GetNextActiveTab(m_nTab));
}

void CChatLookDlg::ClickMenu(int command)
{
    CChatRoomDlg* rooms = CChatRoomDlg::GetInstance();
    const uint32_t member = m_dwSelected;
    if (!rooms || !GetLocalPlayer() || rooms->GetRoomID() == -1 || member == kLookNone) return;
    const uint32_t room = static_cast<uint32_t>(rooms->GetRoomID());
    if (command >= 0 && command <= 2)
    {
        if (member == LookOwnId())
        {
            LookBall(35492);
            return;
        }
        if (command < 2 && m_nTab == 1)
        {
            LookBall(command == 0 ? 35536 : 35537);
            return;
        }
        if (command == 2 && m_nTab == 0)
        {
            LookBall(35538);
            return;
        }
        if (rooms->GetWaitState() != CChatRoomDlg::kWaitIdle) return;
        const uint32_t body[2] = {room, member};
        SYS_Message(4534, static_cast<WORD>(command + 1), kLookNoValue, kLookNoValue, body, sizeof body);
        return;
    }
    std::u16string name = rooms->GetMemberName(room, member);
    if (name.empty()) name = rooms->GetBlackName(room, member);
    switch (command)
    {
        case 3:
            if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance())
            {
                chat->AddPrivateName(name.c_str(), kLookNone, member);
                chat->BeginWhisper(name.c_str());
            }
            break;
        case 4:
            if (CNUIMakeFriendDlg* friends = CNUIMakeFriendDlg::GetInstance()) friends->AddShield(member);
            break;
        case 5:
            if (CNUIMakeFriendDlg* friends = CNUIMakeFriendDlg::GetInstance()) friends->DelShield(member);
            break;
        case 6:
            if (CNUIOtherPlayerMng* view = CNUIOtherPlayerMng::GetInstance())
            {
                view->Show(0);
                view->SetTargetID(kLookNone, member);
                view->Show(1);
            }
            break;
        case 7:
        case 8:
            if (CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg())
                shell->ApplyToPlayer(member, -1, command == 7 ? 0 : 3, name.c_str());
            break;
        default:
            break;
    }
}
