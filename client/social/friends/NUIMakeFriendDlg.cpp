#include "client/social/friends/NUIMakeFriendDlg.h"

#include <algorithm>
#include <cstring>

#include "brelix/KVWideStr.h"
#include "client/common/CaptionTexts.h"
#include "client/common/ChatSaveMng.h"
#include "client/common/ClientAccessors.h"
#include "client/common/TableLookups.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/team/NUITeammate.h"
#include "client/social/SocialCaptionTexts.h"
#include "client/social/character/NUIOtherPlayerMng.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/social/chat/NUIChatSerchWords.h"
#include "client/social/chat/NUILookChat.h"
#include "client/social/friends/NUILeaveWord.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/Combine.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/command/CRIDTable.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/render/UIGfxMng.h"
#include "ui/text/UICtrlItemTootips.h"
#include "ui/text/UIMessageBoxDlg.h"

namespace
{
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

int CompareNames(const std::u16string& a, const std::u16string& b)
{
    if (a.empty() || b.empty()) return a.empty() ? (b.empty() ? 0 : -1) : 1;
    return KV_wcsicmp(a.c_str(), b.c_str());
}

int CompareTeams(const SNearbyTeam& a, const SNearbyTeam& b)
{
    if (const int byName = CompareNames(a.strTeam, b.strTeam)) return byName;
    return static_cast<int>(a.dwTeamId - b.dwTeamId);
}

std::u16string FriendText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

void FriendReplace(std::u16string& text, const char16_t* mark, const std::u16string& with)
{
    for (size_t at = text.find(mark); at != std::u16string::npos; at = text.find(mark, at + with.size()))
        text.replace(at, 4, with);
}

void FriendBall(const std::u16string& text)
{
    ShowMsgBall(text.c_str(), 0, 0xFFFFFFFFu, nullptr, -1);
}

// A wide text of `units` units, ended by its first 0.
std::u16string FriendField(const uint8_t* p, size_t units)
{
    std::u16string out;
    for (size_t i = 0; i < units; ++i)
    {
        char16_t c;
        std::memcpy(&c, p + i * 2, 2);
        if (!c) break;
        out.push_back(c);
    }
    return out;
}

// Every other player object in the local player's scene.
template <class Fn>
void ForEachNearbyPlayer(Fn&& fn)
{
    CSceneObj* self = GetLocalPlayer();
    CScene* scene = self ? self->GetScene() : nullptr;
    if (!scene) return;
    std::vector<CSceneObj*> seen;
    scene->ForEachObj(
        [&](CSceneObj* obj)
        {
            if (obj == self || !obj->IsPlayerObj() || obj->GetGlobalID() == self->GetGlobalID()) return;
            if (std::find(seen.begin(), seen.end(), obj) != seen.end()) return;
            seen.push_back(obj);
            fn(*obj);
        });
}

std::u16string FriendNumber(uint32_t n)
{
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

// The lines of a team row's tooltip.
void BuildTeamTips(const SNearbyTeam& team, UI_ITEM_TOOTIPS_DESC& tips)
{
    constexpr DWORD kTipColor = 0xFFE7CD7Eu;
    auto line = [&tips](const std::u16string& text) { tips.AddString(text.c_str(), kTipColor, 0, 0, 0, 0); };
    if (team.dwTeamId == 0xFFFFFFFFu)
    {
        line(FriendText(35007));
        return;
    }
    line(FriendText(34838) + team.strLeader);
    line(FriendText(34837) + FriendNumber(team.dwNumbers[0]));
    line(FriendText(34839) + FriendNumber(team.dwNumbers[1]));
    line(FriendText(1993) + FriendNumber(team.dwNumbers[2]));
    if (team.dwFirst == 0xFFFFFFFFu) return;
    const int value = GetExcelTable28Value(static_cast<int>(team.dwFirst));
    if (value != -1) line(FriendText(35176) + FriendText(static_cast<uint32_t>(value)));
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
    for (DWORD id = kFirstRow; id <= kLastRow; ++id)
    {
        GetLabel(id).RegistryWindow();
        GetLabel(id).SetTootips(Quillet_GetStringW(32975));
    }
    CUICtrlRadioButton& firstPage = GetRadioButton(kPageTabs[0]);
    CUICtrlRadioButton& enemies = GetRadioButton(kGroupTabs[2]);
    for (int i = 0; i < 3; ++i)
    {
        CUICtrlRadioButton& page = GetRadioButton(kPageTabs[i]);
        if (i) firstPage.GetEnd()->AddChild(&page);
        page.SetTab(i);
        page.SetTootips(Quillet_GetStringW(i == 0 ? 34852u : i == 1 ? 26594u : 26595u));
        CUICtrlRadioButton& group = GetRadioButton(kGroupTabs[i]);
        if (i < 2) enemies.GetEnd()->AddChild(&group);
        group.SetTab(i);
        group.SetTootips(Quillet_GetStringW(i == 0 ? 7146u : i == 1 ? 7145u : 15288u));
        group.SetButtonGfx(117, 0, 0);
    }
    GetRadioButton(kPageTabs[2]).SetButtonGfx(116, 0, 0);
    GetButton(kTeamApply).SetTootips(Quillet_GetStringW(16120));
    GetButton(kFriendApply).SetTootips(Quillet_GetStringW(16118));
    GetButton(kOtherApply).SetTootips(Quillet_GetStringW(16119));
    m_Menu.InitCtrl(nullptr, 0, 0);
    m_Menu.AttachMenuEvent(this);
    GetScrollBar(kScroll).AttachScrollBarEvent(this);
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    SetAlphaFillFlag(1);
    const DWORD w = GetWindowWidth(), h = GetWindowHeight();
    SetFillSize(w > 20 ? w - 20 : 0, h > 60 ? h - 60 : 0);
    SetFillOffset(10, 40);
    UpdatePageControls();
    return built;
}

void CNUIMakeFriendDlg::ResetData()
{
    if (!IsBuild() || !CPlayerData::GetPlayerData()) return;
    for (List& group : m_Groups) group.clear();
    m_Nearby.clear();
    m_Teams.clear();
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
    // A person at the window keeps it: a friend deleted or coming online changes its rows only.
    if (m_bShown) return;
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

void CNUIMakeFriendDlg::OnNotice(int id, int, int, int, const void* data, int length)
{
    if (id != 13720 || !data || length < 115) return;
    const uint8_t* b = static_cast<const uint8_t*>(data);
    SNearbyTeam team;
    std::memcpy(&team.dwFirst, b, 4);
    std::memcpy(&team.dwTeamId, b + 4, 4);
    team.strLeader = FriendField(b + 8, 20);
    team.strTeam = FriendField(b + 48, 32);
    for (int i = 0; i < 3; ++i) team.dwNumbers[i] = b[112 + i];
    auto same = [&team](const SNearbyTeam& t) { return CompareTeams(t, team) == 0; };
    if (auto it = std::find_if(m_Teams.begin(), m_Teams.end(), same); it != m_Teams.end())
        *it = team;
    else
    {
        const int remembered = m_nPageSelection[0];
        const bool had = remembered >= 0 && remembered < static_cast<int>(m_Teams.size());
        const SNearbyTeam pointed = had ? m_Teams[static_cast<size_t>(remembered)] : SNearbyTeam();
        m_Teams.insert(
            std::upper_bound(m_Teams.begin(), m_Teams.end(), team,
                             [](const SNearbyTeam& a, const SNearbyTeam& b) { return CompareTeams(a, b) < 0; }),
            team);
        if (had)
            for (size_t i = 0; i < m_Teams.size(); ++i)
                if (CompareTeams(m_Teams[i], pointed) == 0) m_nPageSelection[0] = static_cast<int>(i);
        if (m_nPage == 0)
        {
            m_nSelected = m_nPageSelection[0];
            UpdateScrollRange();
        }
    }
    if (m_nPage == 0 && IsBuild()) Redraw();
}

void CNUIMakeFriendDlg::FillNearbyPlayers()
{
    m_Nearby.clear();
    ForEachNearbyPlayer(
        [this](CSceneObj& obj)
        {
            SNearbyPlayer entry;
            entry.dwCRID = obj.GetCRID();
            entry.dwPlayerId = obj.GetGlobalID();
            const char16_t* name = obj.GetNameText();
            entry.strName = name ? name : u"";
            auto at = std::lower_bound(m_Nearby.begin(), m_Nearby.end(), entry,
                                       [](const SNearbyPlayer& a, const SNearbyPlayer& b)
                                       { return CompareNames(a.strName, b.strName) < 0; });
            if (at != m_Nearby.end() && CompareNames(at->strName, entry.strName) == 0) return;
            m_Nearby.insert(at, std::move(entry));
        });
    if (!IsBuild()) return;
    GetScrollBar(kScroll).SetRange(0, static_cast<long>(m_Nearby.size()) - kRows, kRows);
    Redraw();
}

void CNUIMakeFriendDlg::RequestNearbyTeams()
{
    if (!IsBuild()) return;
    m_Teams.clear();
    const CSoldier* self = dynamic_cast<const CSoldier*>(GetLocalPlayer());
    const std::u16string ownTeam = self && self->GetTeamNameText() ? self->GetTeamNameText() : u"";
    const CNUITeammate* panel = CNUITeammate::GetInstance();
    ForEachNearbyPlayer(
        [&](CSceneObj& obj)
        {
            const CSoldier* other = dynamic_cast<const CSoldier*>(&obj);
            const char16_t* team = other ? other->GetTeamNameText() : nullptr;
            if (!team || !team[0]) return;
            const uint32_t id = obj.GetGlobalID();
            if (!ownTeam.empty() && ownTeam == team && panel && panel->HasMember(id)) return;
            SYS_Message(4517, 0xFFFF, 0xFFFF, 0xFFFF, &id, 4);
        });
    GetScrollBar(kScroll).SetRange(0, -kRows, kRows);
    Redraw();
}

const SNearbyPlayer* CNUIMakeFriendDlg::FindNearbyByName(const std::u16string& name) const
{
    for (const SNearbyPlayer& p : m_Nearby)
        if (CompareNames(p.strName, name) == 0) return &p;
    return nullptr;
}

void CNUIMakeFriendDlg::BuildMenu()
{
    m_Menu.DelAllMenuItem();
    std::vector<std::pair<uint32_t, int>> items;
    if (m_nPage == 0)
        items = {{7148, 22}, {16120, 19}};
    else if (m_nPage == 1)
        items = {{7148, 22}, {7149, 21}, {7150, 23}, {7151, 24}, {16120, 19}, {16119, 20}};
    else
    {
        const int base = (m_nGroup >= 0 && m_nGroup < 3 ? m_nGroup : 0) * 6;
        items = {{7148, base}, {7156, base + 1}, {7157, base + 2}, {7158, base + 3}, {7160, base + 4}, {7161, 24}};
        if (base == 0 && gFormulaParaSet.g_CustomVersion > 2) items.push_back({7162, 5});
    }
    for (const auto& [text, id] : items) m_Menu.AddMenuItem(Quillet_GetStringW(text), id);
}

void CNUIMakeFriendDlg::RefreshButtonTips()
{
    if (!IsBuild() || !g_pOpenSystemButtons) return;
    static constexpr std::pair<int, DWORD> kCopies[3] = {{11, kOtherApply}, {13, kFriendApply}, {12, kTeamApply}};
    for (const auto& [slot, button] : kCopies)
    {
        const SSystemButtonSlot* from = g_pOpenSystemButtons->GetSlot(slot);
        const CUIWndBase* source = from ? from->closedButton : nullptr;
        if (!source) continue;
        CUIWndBase& target = GetButton(button);
        if (source->GetItemTips())
            target.SetItemTips(source->GetItemTips(), UI_TIPSPOS_5);
        else
            target.SetTootips(source->GetTootips());
    }
}

void CNUIMakeFriendDlg::UpdateBlink()
{
    if (!IsBuild()) return;
    CUICtrlButton& friendsTab = GetRadioButton(kPageTabs[2]);
    if (!m_nUnread[0] && !m_nUnread[1] && !m_nUnread[2])
    {
        friendsTab.StopPalyGfx();
        return;
    }
    if (m_nPage != 2)
    {
        friendsTab.PlayGfxEx(0xFFFFFFFFu, 1);
        return;
    }
    friendsTab.StopPalyGfx();
    for (int g = 0; g < 3; ++g)
    {
        CUICtrlButton& tab = GetRadioButton(kGroupTabs[g]);
        if (g == m_nGroup)
            tab.StopPalyGfx();
        else
            tab.PlayGfxEx(0xFFFFFFFFu, m_nUnread[g] != 0);
    }
}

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
    if (page == 0) RequestNearbyTeams();
    if (page == 1) FillNearbyPlayers();
    UpdateBlink();
    UpdatePageControls();
    UpdateScrollRange();
    BuildMenu();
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
    const long count = m_nPage == 2   ? static_cast<long>(CurrentGroup().size())
                       : m_nPage == 1 ? static_cast<long>(m_Nearby.size())
                                      : static_cast<long>(m_Teams.size());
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
    if (m_nPage == 1)
        DrawNearbyPage();
    else
        DrawTeamPage();
}

void CNUIMakeFriendDlg::DrawNearbyPage()
{
    const long pos = std::max(0L, GetScrollBar(kScroll).GetPos());
    for (int k = 0; k < kRows; ++k)
    {
        CUICtrlLabel& label = GetLabel(kFirstRow + static_cast<DWORD>(k));
        const long row = pos + k;
        const bool used = row < static_cast<long>(m_Nearby.size());
        label.SetCaption(used ? m_Nearby[static_cast<size_t>(row)].strName.c_str() : u"");
        label.ShowWindow(used);
        label.SetTextColor(used && row == m_nHover ? kHover : kNormal);
        label.SetWndBackColor(used && row == m_nSelected ? kSelectedBack : 0);
    }
}

void CNUIMakeFriendDlg::DrawTeamPage()
{
    const long pos = std::max(0L, GetScrollBar(kScroll).GetPos());
    for (int k = 0; k < kRows; ++k)
    {
        CUICtrlLabel& label = GetLabel(kFirstRow + static_cast<DWORD>(k));
        const long row = pos + k;
        const bool used = row < static_cast<long>(m_Teams.size());
        const SNearbyTeam* team = used ? &m_Teams[static_cast<size_t>(row)] : nullptr;
        label.SetCaption(team ? team->strTeam.c_str() : u"");
        label.ShowWindow(used);
        DWORD color = team && team->dwTeamId == 0xFFFFFFFFu ? kOffline : kNormal;
        if (used && row == m_nHover) color = kHover;
        label.SetTextColor(color);
        label.SetWndBackColor(used && row == m_nSelected ? kSelectedBack : 0);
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
        if (m_nPage == 0) RequestNearbyTeams();
        if (m_nPage == 1) FillNearbyPlayers();
        UpdateBlink();
        UpdatePageControls();
        Redraw();
        BuildMenu();
        BlinkQuickBar(0);
    }
    else
    {
        BlinkQuickBar(m_nUnread[0] || m_nUnread[1] || m_nUnread[2]);
        m_Menu.ShowWindow(0);
    }
    if (g_pOpenSystemButtons) g_pOpenSystemButtons->SetDialogHidden(18, m_bShown ? 0 : 1);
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
            UpdateBlink();
            UpdatePageControls();
            UpdateScrollRange();
            BuildMenu();
            Redraw();
            return;
        }
    if (id == kClose)
        ShowWindow(0);
    else if (id >= kFirstRow && id <= kLastRow)
        SelectRow(button,
                  static_cast<int>(id - kFirstRow) + std::max(0L, static_cast<long>(GetScrollBar(kScroll).GetPos())));
    else if (id == kRefresh)
    {
        if (m_nPage == 0)
            RequestNearbyTeams();
        else
            FillNearbyPlayers();
    }
    else if (id == kTeamApply || id == kFriendApply || id == kOtherApply)
    {
        if (m_nSelected >= 0)
            ClickMenu(id == kTeamApply ? 19 : id == kFriendApply ? 21 : 20);
        else if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance())
        {
            if (id == kTeamApply)
                bar->StartAskTeamMode();
            else if (id == kFriendApply)
                bar->StartAddFriendMode();
            else
                bar->StartPlayerCmdMode43();
        }
    }
    else if (id != kScroll)
    {
        m_nSelected = -1;
        Redraw();
    }
}

void CNUIMakeFriendDlg::SelectRow(DWORD button, int row)
{
    if (m_nPage != 2)
    {
        const long count = m_nPage == 0 ? static_cast<long>(m_Teams.size()) : static_cast<long>(m_Nearby.size());
        m_nSelected = row >= 0 && row < count ? row : -1;
        m_nPageSelection[m_nPage] = m_nSelected;
        const bool offlineTeam =
            m_nPage == 0 && m_nSelected >= 0 && m_Teams[static_cast<size_t>(m_nSelected)].dwTeamId == 0xFFFFFFFFu;
        if (button == 3 && m_nSelected >= 0 && !offlineTeam) m_Menu.ShowWindow(1);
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
    if (button == 3 && inside)
    {
        const int shieldItem = (m_nGroup >= 0 && m_nGroup < 3 ? m_nGroup : 0) * 6 + 3;
        m_Menu.SetMenuName(Quillet_GetStringW(list[static_cast<size_t>(row)].dwShield ? 7159 : 7158), shieldItem);
        m_Menu.ShowWindow(1);
    }
    Redraw();
}

void CNUIMakeFriendDlg::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    if (m_nPage != 2 || !IsBuild()) return;
    const CNUILeaveWord* leaveWord = CNUILeaveWord::GetInstance();
    const bool reading = leaveWord && leaveWord->IsShown();
    const List& list = CurrentGroup();
    const long pos = std::max(0L, GetScrollBar(kScroll).GetPos());
    for (int k = 0; k < kRows; ++k)
    {
        CUICtrlLabel& label = GetLabel(kFirstRow + static_cast<DWORD>(k));
        DWORD alpha = 0xFF;
        if (!reading)
        {
            const long row = pos + k;
            if (!label.IsRender() || row >= static_cast<long>(list.size()) || !list[static_cast<size_t>(row)].dwUnread)
                continue;
            UI_LogicFlick(m_nFlickOn[k], m_dwFlickTime[k], m_dwFlickAlpha[k], 800000, 1, 380);
            alpha = m_dwFlickAlpha[k] & 0xFF;
        }
        label.SetTextColor((label.GetTextColor() & 0x00FFFFFFu) | (alpha << 24));
    }
}

void CNUIMakeFriendDlg::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    if (!IsBuild()) return;
    const long pos = std::max(0L, GetScrollBar(kScroll).GetPos());
    int hover = -1;
    for (DWORD id = kFirstRow; id <= kLastRow; ++id)
    {
        const CUIWndBase& row = GetLabel(id);
        if (row.IsRender() && x >= row.Left() && x < row.Right() && y >= row.Top() && y < row.Bottom())
            hover = static_cast<int>(pos + static_cast<long>(id - kFirstRow));
    }
    if (wheel != 0)
    {
        CUICtrlScrollBar& bar = GetScrollBar(kScroll);
        bar.SetPos(bar.GetPos() + (wheel < 0 ? 1 : -1));
    }
    if (wheel != 0 || hover != m_nHover)
    {
        m_nHover = hover;
        Redraw();
    }
    // While a command waits for its target, a nearby player under the pointer is pointed at.
    if (CChecker* checker = CChecker::GetChecker(); checker && m_nPage == 1)
    {
        DWORD pointed = 0xFFFFFFFFu;
        if (checker->IsAbsCmd() && m_nHover >= 0 && m_nHover < static_cast<int>(m_Nearby.size()))
        {
            const SNearbyPlayer& p = m_Nearby[static_cast<size_t>(m_nHover)];
            if (IsTeamMemberInRange(p.dwCRID, p.dwPlayerId, 48.0f)) pointed = p.dwCRID;
        }
        checker->SetUIBeActiveUnitCRID(pointed);
    }
    const long first = std::max(0L, GetScrollBar(kScroll).GetPos());
    if (m_nHover < first || m_nHover >= first + kRows) return;
    CUICtrlLabel& label = GetLabel(kFirstRow + static_cast<DWORD>(m_nHover - first));
    if (m_nPage == 0 && m_nHover < static_cast<int>(m_Teams.size()))
    {
        UI_ITEM_TOOTIPS_DESC tips(0, nullptr);
        BuildTeamTips(m_Teams[static_cast<size_t>(m_nHover)], tips);
        label.SetItemTips(&tips, UI_TIPSPOS_5);
    }
    else if (m_nPage != 0)
        label.SetItemTipsPoint(nullptr);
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
    const size_t at = static_cast<size_t>(m_nSelected);
    // The person the selected row stands for.
    uint32_t personId = 0xFFFFFFFFu, crid = 0xFFFFFFFFu;
    int online = 1;
    std::u16string name;
    SLeaveWordHead* entry = nullptr;
    SFriendList_Person* person = nullptr;
    if (m_nPage == 0)
    {
        if (at >= m_Teams.size()) return;
        personId = m_Teams[at].dwTeamId;
        name = m_Teams[at].strLeader;
    }
    else if (m_nPage == 1)
    {
        if (at >= m_Nearby.size()) return;
        crid = m_Nearby[at].dwCRID;
        personId = m_Nearby[at].dwPlayerId;
        name = m_Nearby[at].strName;
    }
    else
    {
        if (at >= CurrentGroup().size()) return;
        entry = &m_Groups[m_nGroup][at];
        CPlayerData* data = CPlayerData::GetPlayerData();
        if (!data) return;
        SFriendList& lists = data->GetFriendList();
        SFriendList::SList* sources[3] = {&lists.m_Friend, &lists.m_Layfolk, &lists.m_Enemy};
        std::vector<SFriendList_Person>& persons = sources[m_nGroup]->vecPerson;
        if (entry->dwIndex >= persons.size()) return;
        person = &persons[entry->dwIndex];
        personId = entry->dwGlobalRoleId;
        online = entry->dwOnline ? 1 : 0;
        name = entry->strName;
    }
    CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance();
    switch (id)
    {
        case 0:
        case 6:
        case 12:
        case 5:
            if (chat) chat->BeginWhisper(name.c_str());
            if (id == 5) ShowWindow(0);
            break;
        case 22:
            if (chat)
            {
                chat->AddPrivateName(name.c_str(), crid, personId);
                chat->BeginWhisper(name.c_str());
            }
            break;
        case 1:
        case 7:
        case 13:
            if (CNUILookChat* record = CNUILookChat::GetInstance()) record->ShowChatRecord(personId);
            break;
        case 2:
        case 8:
        case 14:
            if (CNUILeaveWord* leaveWord = CNUILeaveWord::GetInstance();
                leaveWord && leaveWord->HasUnreadFrom(personId))
            {
                leaveWord->SetCurrentPerson(personId, name);
                leaveWord->ShowWindow(1);
                ShowWindow(0);
            }
            break;
        case 3:
        case 9:
        case 15:
            if (!entry || !person) break;
            if (entry->dwShield)
            {
                entry->dwShield = 0;
                person->nShield = 0;
                DelShield(personId);
            }
            else
            {
                entry->dwShield = 1;
                person->nShield = 1;
                AddShield(personId);
            }
            break;
        case kBoxDeleteFriend:
        case kBoxDeleteLayfolk:
        case kBoxDeleteEnemy:
            if (!entry) break;
            m_dwPendingId = entry->dwGlobalRoleId;
            m_dwPendingSecond = entry->dwSecondId;
            if (CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg())
            {
                // The question names the person it is about.
                std::u16string question = FriendText(id == kBoxDeleteFriend ? 15290 : 15291);
                FriendReplace(question, u"&001", name);
                boxes->MessageBoxA(this, static_cast<uintptr_t>(id), nullptr, question.c_str(), nullptr, 0);
            }
            break;
        case 19:
        case 20:
        case 21:
        {
            CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg();
            const int kind = id == 19 ? 0 : id == 20 ? 2 : 3;
            if (m_nPage == 0 && id != 19) break;
            if (m_nPage != 2)
            {
                const CScene* scene = GetActiveScene();
                if (id == 19 && scene && scene->IsForbidPlayerName())
                {
                    FriendBall(CaptionText(kCaptionNoTeamHere, u"此场景禁止组队"));
                    break;
                }
                if (shell) shell->ApplyToPlayer(personId, static_cast<int>(crid), kind, name.c_str());
                break;
            }
            const SNearbyPlayer* nearby = FindNearbyByName(name);
            if (!nearby)
            {
                std::u16string text = FriendText(32977);
                FriendReplace(text, u"&001", name);
                FriendReplace(text, u"&002", FriendText(id == 19 ? 16120 : id == 20 ? 16119 : 32978));
                FriendBall(text);
                break;
            }
            if (id == 21 && entry->dwGroup == 1)
            {
                std::u16string text = FriendText(32979);
                FriendReplace(text, u"&001", name);
                FriendBall(text);
                break;
            }
            if (shell) shell->ApplyToPlayer(personId, static_cast<int>(nearby->dwCRID), kind, name.c_str());
            break;
        }
        case 24:
        {
            CNUIOtherPlayerMng* view = CNUIOtherPlayerMng::GetInstance();
            if (m_nPage == 2)
            {
                if (!view || !online) break;
                view->Show(0);
                view->SetTargetID(0xFFFFFFFFu, personId);
                view->Show(1);
            }
            else if (m_nPage == 1)
            {
                ShowWindow(0);
                if (!view) break;
                const CSceneObj* obj = dynamic_cast<const CSceneObj*>(g_CRTable.GetCmdReceiver(crid));
                if (obj && obj->IsPlayerObj() && obj->GetGlobalID() == personId)
                    view->SetTargetObj(crid);
                else
                    view->SetTargetID(crid, personId);
                view->Show(1);
            }
            break;
        }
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
