#include "client/hud/team/NUICompetition.h"

#include <algorithm>
#include <ctime>
#include <iterator>
#include <string>
#include <vector>

#include "client/common/CheckedFormatW.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/HudCaptionTexts.h"
#include "client/hud/team/NUIPKRoomCreate.h"
#include "client/notices/UIWindowMng.h"
#include "client/player/CompetitionData.h"
#include "quillet/TextRes.h"
#include "system/core/SysMessage.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlFrame.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlLine.h"
#include "ui/controls/UICtrlPic.h"
#include "win32/clock.h"

namespace
{
const char16_t* HallText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

const char16_t* HallGroupText(uint32_t group)
{
    return group <= 2 ? HallText(15573 + group) : u"";
}

const char16_t* HallProfessionText(uint32_t profession)
{
    const char16_t* text = GetProfessionText(profession, 0);
    return text ? text : u"";
}

std::u16string HallNumber(int64_t value)
{
    return FormatCheckedW(u"%I64d", {FmtInt64(value)});
}

void HallCaption(CUIWndDialog& page, DWORD id, const char16_t* text)
{
    page.GetLabel(id).SetCaption(text);
}

void ClickableRows(CUIWndDialog& page, DWORD first, int count)
{
    for (DWORD id = first; id < first + static_cast<DWORD>(count); ++id)
    {
        CUICtrlLabel& row = page.GetLabel(id);
        row.RegistryWindow();
        row.SetWindowActive(1);
    }
}

// The row (0..9) of a row label or of one of its six columns (+10 .. +60); -1 for other ids.
int RowOfCell(int child, DWORD firstRow)
{
    const int at = child - static_cast<int>(firstRow);
    return at >= 0 && at < 70 ? at % 10 : -1;
}

bool IsRoomMember(const SCompetitionPlayer& player)
{
    return CCompetitionData::IsWaitingState(player);
}

int RoomMembers(const CCompetitionData& data, uint32_t roomID)
{
    int n = 0;
    for (const SCompetitionPlayer& p : data.GetPlayers())
        if (p.dwTeamID == roomID && IsRoomMember(p)) ++n;
    return n;
}

const char16_t* const kHallDayRows[] = {u"本周排名", u"星期日", u"星期一", u"星期二",
                                        u"星期三",   u"星期四", u"星期五", u"星期六"};
const char16_t* const kHallBandRows[] = {u"全部",      u"1-20级",    u"21-40级",   u"41-60级",
                                         u"61-80级",   u"81-100级",  u"101-120级", u"121-140级",
                                         u"141-160级", u"161-180级", u"181-200级"};
}  // namespace

CUIWndBase* CNUICompetition::NewWndBase(DWORD kind, int number)
{
    if (kind == 4 && number >= static_cast<int>(kFirstTab) && number < static_cast<int>(kFirstTab) + 3)
        return &m_Tabs[number - static_cast<int>(kFirstTab)];
    return CUIWndDialog::NewWndBase(kind, number);
}

CUIWndDialog* CNUICompetition::GetPageDialog(int page) const
{
    return page >= 0 && page < 3 ? m_Tabs[page].GetAttachDialog() : nullptr;
}

int CNUICompetition::InitDialog()
{
    if (m_bBuilt) return 1;
    if (!InitUIWindow("CompetitionMain")) return 0;
    static const char* const kPages[3] = {"Competition_Room", "Competition_Player", "Competition_Place"};
    static const int kPageX[3] = {10, -138, -286};
    const bool ownTabs = GetChild(static_cast<int>(kFirstTab)) == &m_Tabs[0] &&
                         GetChild(static_cast<int>(kFirstTab) + 1) == &m_Tabs[1] &&
                         GetChild(static_cast<int>(kFirstTab) + 2) == &m_Tabs[2];
    for (int t = 0; t < 3 && ownTabs; ++t)
    {
        m_Tabs[t].AttachDialog(kPages[t], kPageX[t], 38);
        if (CUIWndDialog* page = m_Tabs[t].GetAttachDialog()) page->AttachDialogEvent(this);
        m_Tabs[t].SetTab(t);
        m_Tabs[t].SetCaption(HallText(7218 + static_cast<uint32_t>(t)));
    }
    if (ownTabs)
    {
        m_Tabs[0].AddChild(&m_Tabs[2]);
        m_Tabs[0].AddChild(&m_Tabs[1]);
        m_Tabs[0].SetCurState(1);
    }
    GetButton(kClose).SetCaption(HallText(18574));
    GetLabel(22).SetCaption(CaptionText(kHudCaptionTodayPoints, u"今日积分"));
    GetLabel(15).SetCaption(CaptionText(kHudCaptionTodayRank, u"今日排名"));
    GetLabel(16).SetCaption(HallText(7245));
    SetScreenMoveRange();
    SetWindowPosition(UI_WNDPOS_CENTER);

    if (CUIWndDialog* rooms = GetPageDialog(PAGE_ROOMS))
    {
        // The headings name the columns below them: the mode column's heading is the mode's word (7279), not the
        // name's (7224), which the room dialogs' name boxes carry.
        for (DWORD id = 12; id <= 17; ++id) HallCaption(*rooms, id, HallText(id == 15 ? 7279 : 7221 + (id - 12)));
        HallCaption(*rooms, 101, HallText(7239));
        rooms->GetButton(kCreateRoom).SetCaption(HallText(7073));
        rooms->GetButton(kJoin).SetCaption(HallText(7240));
        rooms->GetButton(90).SetCaption(HallText(7241));
        rooms->GetButton(91).SetCaption(HallText(7242));
        rooms->GetButton(90).DisableWindow(1);
        rooms->GetButton(91).DisableWindow(1);
        rooms->GetStaticPic(110).ShowWindow(0);
        rooms->GetStaticPic(109).ShowWindow(0);
        m_pRoomScroll = &rooms->GetScrollBar(kRoomScroll);
        m_pRoomScroll->AttachScrollBarEvent(this);
        rooms->SetChildWndBackColor(1, 0xFF000000);
        ClickableRows(*rooms, kFirstRoomRow, kRows);
    }
    if (CUIWndDialog* players = GetPageDialog(PAGE_PLAYERS))
    {
        const struct
        {
            DWORD id;
            uint32_t text;
        } heads[] = {{94, 7252}, {95, 7253}, {96, 18388}, {97, 18389}, {98, 7243}, {99, 7254}};
        for (const auto& h : heads) HallCaption(*players, h.id, HallText(h.text));
        players->GetButton(kSearch).SetCaption(HallText(7255));
        m_pPlayerScroll = &players->GetScrollBar(kPlayerScroll);
        m_pPlayerScroll->AttachScrollBarEvent(this);
        CUICtrlEditBox& search = players->GetEditBox(kSearchEdit);
        search.AttachEditBoxEvent(this);
        players->SetChildWndBackColor(kSearchEdit, 0xFF000000);
        players->SetChildWndBackColor(1, 0xFF000000);
        ClickableRows(*players, kFirstPlayerRow, kRows);
    }
    if (CUIWndDialog* ranking = GetPageDialog(PAGE_RANKING))
    {
        const struct
        {
            DWORD id;
            uint32_t text;
        } heads[] = {{96, 7268}, {97, 7252}, {98, 7254}, {99, 18389}, {100, 18388}, {101, 7243}};
        for (const auto& h : heads) HallCaption(*ranking, h.id, HallText(h.text));
        HallCaption(*ranking, 95, CaptionText(kHudCaptionOnlineOnly, u"仅显示在线玩家"));
        ranking->GetLabel(95).ShowWindow(0);
        ranking->GetCheckBox(107).SetState(0);
        ranking->GetCheckBox(107).ShowWindow(0);
        ranking->GetStaticPic(106).ShowWindow(0);
        ranking->GetLine(0).ShowWindow(0);
        m_pRankScroll = &ranking->GetScrollBar(kRankScroll);
        m_pRankScroll->AttachScrollBarEvent(this);
        m_pDayList = &ranking->GetDropList(kDayList);
        m_pDayList->Empty();
        for (uint32_t row = 0; row < std::size(kHallDayRows); ++row)
            m_pDayList->AddString(
                CaptionText(row == 0 ? kHudCaptionWeekRanking : kHudCaptionSunday + row - 1, kHallDayRows[row]));
        m_pDayList->SetCurSelect(0);
        m_pDayList->AttachDropListEvent(this);
        m_pBandList = &ranking->GetDropList(kBandList);
        m_pBandList->Empty();
        for (uint32_t row = 0; row < std::size(kHallBandRows); ++row)
            m_pBandList->AddString(CaptionText(kHudCaptionAllLevels + row, kHallBandRows[row]));
        m_pBandList->SetCurSelect(0);
        m_pBandList->AttachDropListEvent(this);
        ranking->SetChildWndBackColor(2, 0xFF000000);
    }
    m_bBuilt = 1;
    return 1;
}

void CNUICompetition::SetRowRange(CUICtrlScrollBar* bar, int count)
{
    if (bar && count - kRows > 0 && count - kRows != bar->GetMaxVal()) bar->SetRange(0, count - kRows);
}

void CNUICompetition::Refresh()
{
    CUIWndDialog* page = GetPageDialog(PAGE_ROOMS);
    if (!m_bBuilt || !page) return;
    CCompetitionData& data = GetCompetitionData();
    const std::vector<SCompetitionTeam>& rooms = data.GetTeams();
    const int count = static_cast<int>(rooms.size());
    SetRowRange(m_pRoomScroll, count);
    const int from = m_pRoomScroll ? static_cast<int>(m_pRoomScroll->GetPos()) : 0;
    for (int r = 0; r < kRows; ++r)
    {
        const int index = from + r;
        const DWORD row = kFirstRoomRow + static_cast<DWORD>(r);
        const bool valid = index >= 0 && index < count;
        page->GetLabel(row).SetWndBackColor(valid && index == m_nSelectedRoom ? kHighlight : 0);
        if (!valid)
        {
            for (DWORD c = 0; c <= 60; c += 10) page->GetLabel(row + c).SetCaption(u"");
            continue;
        }
        const SCompetitionTeam& room = rooms[static_cast<size_t>(index)];
        const SCompetitionScene* scene = data.FindScene(room.dwSceneID);
        page->GetLabel(row + 10).SetCaption(room.szName);
        page->GetLabel(row + 20).SetCaption(scene ? HallText(scene->dwNameTextID) : u"");
        page->GetLabel(row + 30).SetCaption(FormatCheckedW(u"%d-%d", {FmtInt(static_cast<int32_t>(room.MinLevel())),
                                                                      FmtInt(static_cast<int32_t>(room.MaxLevel()))})
                                                .c_str());
        const uint32_t mode = room.ModeIndex();
        page->GetLabel(row + 40).SetCaption(mode == 0   ? HallText(7205)
                                            : mode == 1 ? HallText(7206)
                                                        : CaptionText(kHudCaptionUnknown, u"未知"));
        page->GetLabel(row + 50).SetCaption(room.RoomState() <= 1 ? HallText(7208)
                                                                  : CaptionText(kHudCaptionUnknown, u"未知"));
        page->GetLabel(row + 60).SetCaption(HallNumber(RoomMembers(data, room.dwTeamID)).c_str());
    }
    CSceneObj* player = GetLocalPlayer();
    const bool selected = m_nSelectedRoom >= 0 && m_nSelectedRoom < count;
    if (!player) return;
    const auto level = player->GetLevel();
    bool canJoin = false;
    if (selected)
    {
        const SCompetitionTeam& room = rooms[static_cast<size_t>(m_nSelectedRoom)];
        canJoin = level >= room.MinLevel() && level <= room.MaxLevel();
    }
    page->GetButton(kJoin).DisableWindow(canJoin ? 0 : 1);
    int members = 0;
    for (const SCompetitionPlayer& p : data.GetPlayers())
        if (IsRoomMember(p) && data.FindTeam(p.dwTeamID)) ++members;
    page->GetLabel(kHallCount).SetCaption(HallNumber(members).c_str());
}

void CNUICompetition::RefreshPlayerList()
{
    CUIWndDialog* page = GetPageDialog(PAGE_PLAYERS);
    if (!m_bBuilt || !page) return;
    CCompetitionData& data = GetCompetitionData();
    const std::vector<SCompetitionPlayer>& players = data.GetPlayers();
    const int count = static_cast<int>(players.size());
    SetRowRange(m_pPlayerScroll, count);
    const int from = m_pPlayerScroll ? static_cast<int>(m_pPlayerScroll->GetPos()) : 0;
    for (int r = 0; r < kRows; ++r)
    {
        const int index = from + r;
        const DWORD row = kFirstPlayerRow + static_cast<DWORD>(r);
        const bool valid = index >= 0 && index < count;
        page->GetLabel(row).SetWndBackColor(valid && index == m_nSelectedPlayer ? kHighlight : 0);
        if (!valid)
        {
            for (DWORD c = 0; c <= 60; c += 10) page->GetLabel(row + c).SetCaption(u"");
            continue;
        }
        const SCompetitionPlayer& p = players[static_cast<size_t>(index)];
        const SCompetitionTeam* room = data.FindTeam(p.dwTeamID);
        page->GetLabel(row + 10).SetCaption(p.szName);
        page->GetLabel(row + 20).SetCaption(room ? room->szName : u"");
        page->GetLabel(row + 30).SetCaption(HallNumber(p.Level()).c_str());
        page->GetLabel(row + 40).SetCaption(HallProfessionText(p.Profession()));
        page->GetLabel(row + 50).SetCaption(HallGroupText(p.Group()));
        page->GetLabel(row + 60).SetCaption(HallNumber(p.Score()).c_str());
    }
}

void CNUICompetition::RefreshList()
{
    CUIWndDialog* page = GetPageDialog(PAGE_RANKING);
    if (!m_bBuilt || !page) return;
    const std::vector<SCompetitionWeekPoint>& weeks = GetCompetitionData().GetWeekPoints();
    const int band = m_pBandList ? m_pBandList->GetSelectIndex() : 0;
    const int day = m_pDayList ? m_pDayList->GetSelectIndex() : 0;
    std::vector<const SCompetitionWeekPoint*> shown;
    for (const SCompetitionWeekPoint& w : weeks)
    {
        if (band >= 1 && band <= 10 &&
            (w.Level() < static_cast<uint32_t>(20 * (band - 1) + 1) || w.Level() > static_cast<uint32_t>(20 * band)))
            continue;
        if (day >= 1 && day <= 7 && w.dwWeekday != static_cast<uint32_t>(day - 1)) continue;
        shown.push_back(&w);
    }
    std::stable_sort(shown.begin(), shown.end(),
                     [](const SCompetitionWeekPoint* a, const SCompetitionWeekPoint* b)
                     { return a->dwPoints > b->dwPoints; });
    SetRowRange(m_pRankScroll, static_cast<int>(weeks.size()));
    const int from = m_pRankScroll ? static_cast<int>(m_pRankScroll->GetPos()) : 0;
    for (int r = 0; r < kRows; ++r)
    {
        const int p = from + r;
        const DWORD row = kFirstRankRow + static_cast<DWORD>(r);
        if (p < 0 || p >= static_cast<int>(shown.size()))
        {
            for (DWORD c = 0; c <= 50; c += 10) page->GetLabel(row + c).SetCaption(u"");
            continue;
        }
        const SCompetitionWeekPoint& w = *shown[static_cast<size_t>(p)];
        page->GetLabel(row).SetCaption(HallNumber(p + 1).c_str());
        page->GetLabel(row + 10).SetCaption(w.szName);
        page->GetLabel(row + 20).SetCaption(HallNumber(w.dwPoints).c_str());
        page->GetLabel(row + 30).SetCaption(HallProfessionText(w.Profession()));
        page->GetLabel(row + 40).SetCaption(HallNumber(w.Level()).c_str());
        page->GetLabel(row + 50).SetCaption(HallGroupText(w.Group()));
    }
}

void CNUICompetition::RefreshPoints()
{
    if (!m_bBuilt) return;
    std::tm local{};
    if (!plat::LocalTime(plat::Time(), &local)) return;
    CCompetitionData& data = GetCompetitionData();
    if (const SCompetitionWeekPoint* week = data.FindLocalWeekInfo(static_cast<uint32_t>(local.tm_wday)))
    {
        GetLabel(kDayPoints).SetCaption(HallNumber(week->dwPoints).c_str());
        GetLabel(kDayValue).SetCaption(HallNumber(week->dwPosition).c_str());
    }
    if (const SCompetitionPlayer* self = data.FindLocalPlayer())
        GetLabel(kScore).SetCaption(HallNumber(self->Score()).c_str());
}

void CNUICompetition::SetPage(int page)
{
    if (page < 0 || page > 2) return;
    if (m_bBuilt) m_Tabs[page].SetCurState(1);
    m_nCurrentPage = page;
    if (page == PAGE_ROOMS)
        Refresh();
    else if (page == PAGE_PLAYERS)
        RefreshPlayerList();
    else
        RefreshList();
}

void CNUICompetition::ShowWindow(int show)
{
    if (m_bBuilt) m_Tabs[0].SetCurState(1);
    m_nCurrentPage = PAGE_ROOMS;
    Refresh();
    CUIWndDialog::ShowWindow(show);
}

void CNUICompetition::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(static_cast<DWORD>(child));
}

void CNUICompetition::OnChildClick(DWORD id)
{
    if (id == 1 || id == kClose)
    {
        SYS_Message(4543, 10, 0xFFFF, 0xFFFF, nullptr, 0);
        GetCompetitionData().ClearPlayers();
        CUIWndDialog::ShowWindow(0);
    }
    else if (id >= kFirstTab && id < kFirstTab + 3)
        SetPage(static_cast<int>(id - kFirstTab));
}

void CNUICompetition::KeyDown(int, int, int shift, int)
{
    if (!m_bBuilt) return;
    const int tab = shift ? m_Tabs[0].GetLastActiveTab(m_nCurrentPage) : m_Tabs[0].GetNextActiveTab(m_nCurrentPage);
    if (tab >= 0) SetPage(tab);
}

void CNUICompetition::Click_Ex(DWORD dialog, int child, DWORD)
{
    if (child < 0) return;
    for (int page = 0; page < 3; ++page)
    {
        const CUIWndDialog* d = GetPageDialog(page);
        if (!d || d->GetWindowHandle() != dialog) continue;
        if (page == PAGE_ROOMS)
            OnRoomsPageClick(child);
        else if (page == PAGE_PLAYERS)
            OnPlayersPageClick(child);
        return;
    }
}

void CNUICompetition::ChangeScrollBar(DWORD)
{
    if (m_nCurrentPage == PAGE_ROOMS)
        Refresh();
    else if (m_nCurrentPage == PAGE_PLAYERS)
        RefreshPlayerList();
    else
        RefreshList();
}

void CNUICompetition::OnRoomsPageClick(int child)
{
    CUIWndDialog* page = GetPageDialog(PAGE_ROOMS);
    if (!page) return;
    const std::vector<SCompetitionTeam>& rooms = GetCompetitionData().GetTeams();
    const int count = static_cast<int>(rooms.size());
    // A row's columns (+10 .. +60) lie over it and take its clicks: any of them picks the row.
    const int row = RowOfCell(child, kFirstRoomRow);
    if (row >= 0)
    {
        const int index = (m_pRoomScroll ? static_cast<int>(m_pRoomScroll->GetPos()) : 0) + row;
        if (index < 0 || index >= count) return;
        m_nSelectedRoom = index;
        Refresh();
    }
    else if (child == static_cast<int>(kCreateRoom))
    {
        // Without a competition map no room can be made: the hall says so.
        if (GetCompetitionData().GetScenes().empty())
            ShowPlainMsgBall(CaptionText(kHudCaptionNoArenaMap, u"没有可以开新房间的比赛地图"));
        else if (CNUIPKRoomCreate* create = CNUIPKRoomCreate::GetInstance())
            create->ShowWindow(1);
    }
    else if (child == static_cast<int>(kJoin))
    {
        if (m_nSelectedRoom < 0 || m_nSelectedRoom >= count || page->GetButton(kJoin).IsDisableWindow()) return;
        const uint32_t id = rooms[static_cast<size_t>(m_nSelectedRoom)].dwTeamID;
        SYS_Message(4543, 2, 0xFFFF, 0xFFFF, &id, sizeof(id));
    }
}

void CNUICompetition::OnPlayersPageClick(int child)
{
    const int count = static_cast<int>(GetCompetitionData().GetPlayers().size());
    const int row = RowOfCell(child, kFirstPlayerRow);
    if (row >= 0)
    {
        const int index = (m_pPlayerScroll ? static_cast<int>(m_pPlayerScroll->GetPos()) : 0) + row;
        if (index < 0 || index >= count) return;
        m_nSelectedPlayer = index;
        RefreshPlayerList();
    }
    else if (child == static_cast<int>(kSearch))
        SearchPlayer();
}

void CNUICompetition::SearchPlayer()
{
    CUIWndDialog* page = GetPageDialog(PAGE_PLAYERS);
    if (!page) return;
    const std::u16string text = PKEditTrimmed(page->GetEditBox(kSearchEdit));
    if (text.empty()) return;
    const std::vector<SCompetitionPlayer>& players = GetCompetitionData().GetPlayers();
    for (int i = m_nSearchFrom + 1; i < static_cast<int>(players.size()); ++i)
    {
        const std::u16string name(players[static_cast<size_t>(i)].szName);
        if (name.find(text) == std::u16string::npos) continue;
        m_nSearchFrom = i;
        m_nSelectedPlayer = i;
        if (m_pPlayerScroll) m_pPlayerScroll->SetPos(i);
        RefreshPlayerList();
        return;
    }
    m_nSearchFrom = -1;
    ShowPlainMsgBall(CaptionText(kHudCaptionSearchDone, u"已经搜索完整个玩家列表"));
}
