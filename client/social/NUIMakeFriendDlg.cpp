#include "client/social/NUIMakeFriendDlg.h"

#include <algorithm>
#include <cstring>

#include "brelix/KVWideStr.h"
#include "client/common/ChatSaveMng.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/NUIQuickBar.h"
#include "client/social/NUICharDlg.h"
#include "client/social/NUIChatSerchWords.h"
#include "client/social/NUILeaveWord.h"
#include "client/social/NUIOtherPlayerMng.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/Combine.h"
#include "quillet/TextRes.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/text/UIMessageBoxDlg.h"

namespace
{
// Kept in the library: every caller reaches the same instance.
CNUIMakeFriendDlg* s_pMakeFriendDlg = nullptr;

constexpr int kQuickBarButton = 36;
constexpr int kBoxDeleteFriend = 4, kBoxDeleteLayfolk = 10, kBoxDeleteEnemy = 16, kBoxDeleteChat = 18;

void InsertSorted(CNUIMakeFriendDlg::List& list, const SLeaveWordHead& entry,
                  int (*compare)(const SLeaveWordHead&, const SLeaveWordHead&))
{
    auto at =
        std::upper_bound(list.begin(), list.end(), entry,
                         [compare](const SLeaveWordHead& a, const SLeaveWordHead& b) { return compare(a, b) < 0; });
    list.insert(at, entry);
}

int CompareName(const SLeaveWordHead& a, const SLeaveWordHead& b)
{
    if (a.strName.empty() || b.strName.empty()) return a.strName.empty() ? (b.strName.empty() ? 0 : -1) : 1;
    return KV_wcsicmp(a.strName.c_str(), b.strName.c_str());
}

void BlinkQuickBar(int blink)
{
    CNUIQuickBar* bar = CNUIQuickBar::GetInstance();
    if (!bar || !bar->IsBuild()) return;
    if (blink)
        bar->BlinkButton(kQuickBarButton, 0xFFFFFFFFu, 0);
    else
        bar->StopBlink(kQuickBarButton);
}
}  // namespace

int CompareGroupEntry(const SLeaveWordHead& a, const SLeaveWordHead& b)
{
    if (a.strName.empty() && b.strName.empty()) return 0;
    if ((a.dwUnread != 0) != (b.dwUnread != 0)) return a.dwUnread ? -1 : 1;
    if ((a.dwOnline != 0) != (b.dwOnline != 0)) return a.dwOnline ? -1 : 1;
    return CompareName(a, b);
}

CNUIMakeFriendDlg::CNUIMakeFriendDlg()
{
    s_pMakeFriendDlg = this;
}

CNUIMakeFriendDlg::~CNUIMakeFriendDlg()
{
    if (s_pMakeFriendDlg == this) s_pMakeFriendDlg = nullptr;
}

CNUIMakeFriendDlg* CNUIMakeFriendDlg::GetInstance()
{
    return s_pMakeFriendDlg;
}

int CNUIMakeFriendDlg::Create()
{
    const int built = InitUIWindow("FriendList");
    if (!IsBuild()) return built;
    for (DWORD id = kFirstRow; id <= kLastRow; ++id) GetLabel(id).ShowWindow(0);
    for (int i = 0; i < 3; ++i)
    {
        GetRadioButton(kPageTabs[i]).SetState(i == m_nPage);
        GetRadioButton(kGroupTabs[i]).SetState(i == m_nGroup);
    }
    GetButton(kRefresh).SetCaption(Quillet_GetStringW(1997));
    GetScrollBar(kScroll).AttachScrollBarEvent(this);
    SetScreenMoveRange();
    UpdatePageControls();
    return built;
}

void CNUIMakeFriendDlg::ResetData()
{
    if (!IsBuild() || !CPlayerData::GetPlayerData()) return;
    for (List& group : m_Groups) group.clear();
    std::fill(std::begin(m_nUnread), std::end(m_nUnread), 0);
    m_nSelected = -1;
    std::fill(std::begin(m_nGroupSelection), std::end(m_nGroupSelection), -1);
    std::fill(std::begin(m_nPageSelection), std::end(m_nPageSelection), -1);
    m_nPage = 0;
    for (int i = 0; i < 3; ++i) GetRadioButton(kPageTabs[i]).SetState(i == 0);
    UpdatePageControls();
    Redraw();
}

void CNUIMakeFriendDlg::OnFriendUpdate(int kind, int indexPlusOne)
{
    if (kind == 0 && indexPlusOne > 0) AnnounceOnlineChange(static_cast<size_t>(indexPlusOne - 1));
    for (List& group : m_Groups) group.clear();
    m_AllContacts.clear();
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (data)
    {
        const SFriendList& lists = data->GetFriendList();
        const SFriendList::SList* sources[3] = {&lists.m_Friend, &lists.m_Layfolk, &lists.m_Enemy};
        for (int g = 0; g < 3; ++g)
        {
            const std::vector<SFriendList_Person>& persons = sources[g]->vecPerson;
            for (size_t i = 0; i < persons.size(); ++i)
            {
                const SFriendList_Person& p = persons[i];
                SLeaveWordHead entry;
                entry.dwSecondId = p.dwValue;
                entry.dwGlobalRoleId = p.dwGlobleID;
                entry.dwOnline = p.dwOnline;
                entry.dwShield = static_cast<uint32_t>(p.nShield);
                entry.dwGroup = static_cast<uint32_t>(g + 1);
                entry.dwIndex = static_cast<uint32_t>(i);
                entry.strName.assign(p.szName, std::char_traits<char16_t>::length(p.szName));
                if (entry.strName.empty()) continue;
                InsertSorted(m_Groups[g], entry, &CompareGroupEntry);
                InsertSorted(m_AllContacts, entry, &CompareName);
                if (CNUIChatSerchWords* words = CNUIChatSerchWords::GetInstance())
                    words->AddName(entry.strName.c_str());
                if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance())
                    chat->AddPrivateName(entry.strName.c_str(), entry.dwSecondId, entry.dwGlobalRoleId);
            }
        }
    }
    m_nFriendCount = static_cast<int>(m_Groups[0].size());
    UpdateScrollRange();
    RefreshOfflineMarks();
    if (m_bShown) Redraw();
    if (m_Groups[0].empty() && m_Groups[1].empty() && m_Groups[2].empty()) return;
    ShowWindow(0);
    BlinkQuickBar(1);
    SwitchPage(2);
}

void CNUIMakeFriendDlg::AnnounceOnlineChange(size_t index)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    const std::vector<SFriendList_Person>& friends = data->GetFriendList().m_Friend.vecPerson;
    if (index >= friends.size()) return;
    const SFriendList_Person& person = friends[index];
    char16_t text[128] = {};
    const char16_t* format = Quillet_GetStringW(person.dwOnline ? 15386 : 15387);
    if (format)
        std::char_traits<char16_t>::copy(text, format,
                                         std::min<size_t>(127, std::char_traits<char16_t>::length(format)));
    Quillet_CombineStringW(text, person.szName, 1);
    if (person.szName[0] && g_pChatSaveMng) g_pChatSaveMng->AddLine(person.szName, person.dwGlobleID, text);
}

void CNUIMakeFriendDlg::OnNotice(int, int, int, int, const void*) {}

CNUIMakeFriendDlg::List& CNUIMakeFriendDlg::CurrentGroup()
{
    if (m_nGroup < 0 || m_nGroup > 2) m_nGroup = 0;
    return m_Groups[m_nGroup];
}

int& CNUIMakeFriendDlg::RememberedGroupSelection(int group)
{
    return m_nGroupSelection[group >= 0 && group < 3 ? group : 0];
}

void CNUIMakeFriendDlg::SwitchPage(int page)
{
    if (page < 0 || page > 2 || page == m_nPage || !IsBuild()) return;
    m_nHover = -1;
    m_nPage = page;
    m_nSelected = page == 2 ? RememberedGroupSelection(m_nGroup) : m_nPageSelection[page];
    for (int i = 0; i < 3; ++i) GetRadioButton(kPageTabs[i]).SetState(i == page);
    UpdatePageControls();
    UpdateScrollRange();
    Redraw();
}

void CNUIMakeFriendDlg::RefreshOfflineMarks()
{
    const List& current = CurrentGroup();
    auto idAt = [&current](int row)
    { return row >= 0 && row < static_cast<int>(current.size()) ? current[row].dwGlobalRoleId : 0xFFFFFFFFu; };
    const uint32_t selectedId = idAt(m_nSelected);
    const uint32_t hoverId = idAt(m_nHover);
    const CNUILeaveWord* leaveWord = CNUILeaveWord::GetInstance();
    for (int g = 0; g < 3; ++g)
    {
        m_nUnread[g] = 0;
        for (SLeaveWordHead& entry : m_Groups[g])
        {
            entry.dwUnread = leaveWord && leaveWord->HasUnreadFrom(entry.dwGlobalRoleId) ? 1 : 0;
            m_nUnread[g] += static_cast<int>(entry.dwUnread);
        }
        // Stable, as the neighbour-swapping sort is.
        std::stable_sort(m_Groups[g].begin(), m_Groups[g].end(),
                         [](const SLeaveWordHead& a, const SLeaveWordHead& b) { return CompareGroupEntry(a, b) < 0; });
    }
    m_nSelected = -1;
    m_nHover = -1;
    for (size_t i = 0; i < current.size(); ++i)
    {
        if (selectedId != 0xFFFFFFFFu && current[i].dwGlobalRoleId == selectedId) m_nSelected = static_cast<int>(i);
        if (hoverId != 0xFFFFFFFFu && current[i].dwGlobalRoleId == hoverId) m_nHover = static_cast<int>(i);
    }
    if (!m_bShown)
        BlinkQuickBar(m_nUnread[0] || m_nUnread[1] || m_nUnread[2]);
    else if (IsBuild())
        Redraw();
}

void CNUIMakeFriendDlg::AddShield(DWORD globalRoleId)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    data->AddShieldByGRID(globalRoleId);
    if (IsBuild()) Redraw();
}

void CNUIMakeFriendDlg::DelShield(DWORD globalRoleId)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    data->DelShieldByGRID(globalRoleId);
    if (IsBuild()) Redraw();
}

int CNUIMakeFriendDlg::IsPlayerShielded(DWORD globalRoleId)
{
    const CPlayerData* data = CPlayerData::GetPlayerData();
    return data ? data->IsShield(globalRoleId) : 0;
}

int CNUIMakeFriendDlg::FindFriendEntry(const List& list, SLeaveWordHead& entry)
{
    static constexpr uint32_t kProbes[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};  // unread, online
    for (const auto& probe : kProbes)
    {
        SLeaveWordHead key = entry;
        key.dwUnread = probe[0];
        key.dwOnline = probe[1];
        auto at = std::lower_bound(list.begin(), list.end(), key,
                                   [](const SLeaveWordHead& a, const SLeaveWordHead& b)
                                   { return CompareGroupEntry(a, b) < 0; });
        if (at != list.end() && CompareGroupEntry(*at, key) == 0)
        {
            entry = *at;
            return 1;
        }
    }
    return 0;
}

void CNUIMakeFriendDlg::UpdatePageControls()
{
    if (!IsBuild()) return;
    for (DWORD id : kGroupTabs) GetRadioButton(id).ShowWindow(m_nPage == 2);
    GetButton(kFriendApply).ShowWindow(m_nPage != 0);
    GetButton(kOtherApply).ShowWindow(m_nPage != 0);
    GetButton(kRefresh).ShowWindow(m_nPage != 2);
}

void CNUIMakeFriendDlg::UpdateScrollRange()
{
    if (!IsBuild()) return;
    const long count = m_nPage == 2 ? static_cast<long>(CurrentGroup().size()) : 0;
    GetScrollBar(kScroll).SetRange(0, count - kRows, kRows);
}

void CNUIMakeFriendDlg::Redraw()
{
    if (!IsBuild()) return;
    if (m_nPage == 2)
    {
        DrawFriendPage();
        return;
    }
    // The nearby pages are filled by the scene walks and team answers.
    for (DWORD id = kFirstRow; id <= kLastRow; ++id)
    {
        CUICtrlLabel& label = GetLabel(id);
        label.SetCaption(u"");
        label.ShowWindow(0);
        label.SetTextColor(kNormal);
        label.SetWndBackColor(0);
    }
}

void CNUIMakeFriendDlg::DrawFriendPage()
{
    const List& list = CurrentGroup();
    const long pos = std::max(0L, GetScrollBar(kScroll).GetPos());
    for (int k = 0; k < kRows; ++k)
    {
        CUICtrlLabel& label = GetLabel(kFirstRow + static_cast<DWORD>(k));
        const long row = pos + k;
        if (row >= static_cast<long>(list.size()))
        {
            label.SetCaption(u"");
            label.ShowWindow(0);
            label.SetTextColor(kNormal);
            label.SetWndBackColor(0);
            continue;
        }
        const SLeaveWordHead& entry = list[static_cast<size_t>(row)];
        if (!entry.strName.empty()) label.SetCaption(entry.strName.c_str());
        label.ShowWindow(1);
        DWORD color = kNormal;
        if (!entry.dwOnline)
            color = kOffline;
        else if (entry.dwShield)
            color = kShielded;
        else if (entry.dwGroup == 1)
            color = kOnlineFriend;
        if (row == m_nHover) color = kHover;
        label.SetTextColor(color);
        label.SetWndBackColor(row == m_nSelected ? kSelectedBack : 0);
    }
}

void CNUIMakeFriendDlg::ShowWindow(int show)
{
    m_bShown = show ? 1 : 0;
    if (m_bShown)
    {
        UpdatePageControls();
        Redraw();
        BlinkQuickBar(0);
    }
    else
        BlinkQuickBar(m_nUnread[0] || m_nUnread[1] || m_nUnread[2]);
    CUIWndDialog::ShowWindow(m_bShown);
}

void CNUIMakeFriendDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(button, static_cast<DWORD>(child));
}

void CNUIMakeFriendDlg::OnChildClick(DWORD button, DWORD id)
{
    for (int i = 0; i < 3; ++i)
        if (id == kPageTabs[i])
        {
            SwitchPage(i);
            return;
        }
    for (int g = 0; g < 3; ++g)
        if (id == kGroupTabs[g])
        {
            if (m_nPage != 2 || g == m_nGroup) return;
            m_nSelected = RememberedGroupSelection(g);
            m_nGroup = g;
            UpdatePageControls();
            UpdateScrollRange();
            Redraw();
            return;
        }
    if (id == kClose)
        ShowWindow(0);
    else if (id >= kFirstRow && id <= kLastRow)
        SelectRow(button,
                  static_cast<int>(id - kFirstRow) + std::max(0L, static_cast<long>(GetScrollBar(kScroll).GetPos())));
    else if (id != kTeamApply && id != kFriendApply && id != kOtherApply && id != kRefresh && id != kScroll)
    {
        m_nSelected = -1;
        Redraw();
    }
}

void CNUIMakeFriendDlg::SelectRow(DWORD, int row)
{
    if (m_nPage != 2)
    {
        m_nSelected = -1;
        m_nPageSelection[m_nPage] = -1;
        Redraw();
        return;
    }
    const List& list = CurrentGroup();
    const bool inside = row >= 0 && row < static_cast<int>(list.size());
    m_nSelected = inside ? row : -1;
    RememberedGroupSelection(m_nGroup) = m_nSelected;
    if (inside && list[static_cast<size_t>(row)].dwGlobalRoleId == 0xFFFFFFFEu)
    {
        // The system contact opens its unread messages and nothing else.
        CNUILeaveWord* leaveWord = CNUILeaveWord::GetInstance();
        if (leaveWord && leaveWord->HasUnreadFrom(0xFFFFFFFEu))
        {
            leaveWord->SetCurrentPerson(0xFFFFFFFEu, list[static_cast<size_t>(row)].strName);
            leaveWord->ShowWindow(1);
        }
        return;
    }
    Redraw();
}

void CNUIMakeFriendDlg::KeyDown(int, int, int reverse, int)
{
    SwitchPage(reverse ? (m_nPage + 2) % 3 : (m_nPage + 1) % 3);
}

void CNUIMakeFriendDlg::MouseOut()
{
    if (m_nHover == -1) return;
    m_nHover = -1;
    Redraw();
}

void CNUIMakeFriendDlg::ClickMenu(int id)
{
    if (m_nSelected < 0)
    {
        ShowMsgBall(Quillet_GetStringW(32976), 0, 0xFFFFFFFFu, nullptr, -1);
        return;
    }
    if (m_nPage != 2) return;
    const List& list = CurrentGroup();
    if (m_nSelected >= static_cast<int>(list.size())) return;
    SLeaveWordHead& entry = m_Groups[m_nGroup][static_cast<size_t>(m_nSelected)];
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    SFriendList& lists = data->GetFriendList();
    SFriendList::SList* sources[3] = {&lists.m_Friend, &lists.m_Layfolk, &lists.m_Enemy};
    std::vector<SFriendList_Person>& persons = sources[m_nGroup]->vecPerson;
    if (entry.dwIndex >= persons.size()) return;
    SFriendList_Person& person = persons[entry.dwIndex];
    switch (id)
    {
        case 0:
        case 6:
        case 12:
        case 5:
            if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance()) chat->BeginWhisper(entry.strName.c_str());
            if (id == 5) ShowWindow(0);
            break;
        case 24:
            if (CNUIOtherPlayerMng* view = CNUIOtherPlayerMng::GetInstance(); view && entry.dwOnline)
            {
                view->Show(0);
                view->SetTargetID(0xFFFFFFFFu, entry.dwGlobalRoleId);
                view->Show(1);
            }
            break;
        case 3:
        case 9:
        case 15:
        {
            const DWORD grid = entry.dwGlobalRoleId;
            if (entry.dwShield)
            {
                entry.dwShield = 0;
                person.nShield = 0;
                DelShield(grid);
            }
            else
            {
                entry.dwShield = 1;
                person.nShield = 1;
                AddShield(grid);
            }
            break;
        }
        case kBoxDeleteFriend:
        case kBoxDeleteLayfolk:
        case kBoxDeleteEnemy:
            m_dwPendingId = entry.dwGlobalRoleId;
            m_dwPendingSecond = entry.dwSecondId;
            if (CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg())
                boxes->MessageBoxA(this, static_cast<uintptr_t>(id), nullptr,
                                   Quillet_GetStringW(id == kBoxDeleteFriend ? 15290 : 15291), nullptr, 0);
            break;
        default:
            break;
    }
}

void CNUIMakeFriendDlg::SendDelete(int listType)
{
    uint8_t body[8];
    std::memcpy(body, &m_dwPendingId, 4);
    std::memcpy(body + 4, &m_dwPendingSecond, 4);
    SYS_Message(4396, 0xFFFF, 0xFFFF, static_cast<WORD>(listType), body, sizeof body);
}

void CNUIMakeFriendDlg::OnMessageBoxOK(CUICtrlMessageBox* box)
{
    if (!box) return;
    const uintptr_t boxId = box->GetData();
    if (boxId == kBoxDeleteChat)
    {
        if (g_pChatSaveMng) g_pChatSaveMng->RemovePerson(m_dwPendingId);
        return;
    }
    int listType = -1;
    if (boxId == kBoxDeleteFriend)
        listType = 0;
    else if (boxId == kBoxDeleteLayfolk)
        listType = 2;
    else if (boxId == kBoxDeleteEnemy)
        listType = 1;
    if (listType < 0) return;
    SendDelete(listType);
    const std::vector<SChatSaveUnit>* lines = g_pChatSaveMng ? g_pChatSaveMng->FindLines(m_dwPendingId) : nullptr;
    if (lines && !lines->empty())
        if (CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg())
            boxes->MessageBoxA(this, kBoxDeleteChat, nullptr, Quillet_GetStringW(15292), nullptr, 0);
}
