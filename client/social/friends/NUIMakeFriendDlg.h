#pragma once
// CNUIMakeFriendDlg: the social list (layout "FriendList"). Three pages: nearby teams, nearby
// players and the contacts (friends, layfolk, enemies, one group tab each). Rows are ten labels
// drawn from the scroll position; the contact groups are rebuilt from the player data.

#include <cstdint>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlMenu.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndDialog.h"

// One person of a contact group (the offline-message window fills it too).
struct SLeaveWordHead
{
    uint32_t dwSecondId = 0xFFFFFFFFu;
    uint32_t dwGlobalRoleId = 0xFFFFFFFFu;
    uint32_t dwOnline = 0;
    uint32_t dwShield = 1;
    uint32_t dwGroup = 0xFFFFFFFFu;  // 1 friends, 2 layfolk, 3 enemies
    uint32_t dwIndex = 0xFFFFFFFFu;  // index in the player data's list of the group
    uint32_t dwUnread = 0;
    std::u16string strName;
};

// A player around the local player.
struct SNearbyPlayer
{
    uint32_t dwCRID = 0xFFFFFFFFu;
    uint32_t dwPlayerId = 0xFFFFFFFFu;
    std::u16string strName;
};

// A team around the local player, as the server describes it.
struct SNearbyTeam
{
    uint32_t dwFirst = 0xFFFFFFFFu;
    uint32_t dwTeamId = 0xFFFFFFFFu;
    uint32_t dwThird = 0xFFFFFFFFu;
    std::u16string strLeader;
    std::u16string strTeam;
    uint32_t dwNumbers[3] = {0, 0, 0};
};

// Group order: unread first, then online, then an empty name, then names without regard to case.
int CompareGroupEntry(const SLeaveWordHead& a, const SLeaveWordHead& b);

class CNUIMakeFriendDlg : public TDlgSingleton<CNUIMakeFriendDlg, CUIWndDialog, EDlgInstance::Latest>,
                          public ctrlScrollBarEvent,
                          public ctrlMenuEvent,
                          public ctrlMessageBoxEvent
{
public:
    static constexpr DWORD kClose = 0, kFirstRow = 20, kLastRow = 29, kScroll = 31, kTeamApply = 35, kFriendApply = 36,
                           kOtherApply = 37, kRefresh = 41;
    static constexpr DWORD kPageTabs[3] = {38, 39, 40};
    static constexpr DWORD kGroupTabs[3] = {9, 33, 34};
    static constexpr int kRows = 10;
    static constexpr DWORD kNormal = 0xFFE7CD7Eu, kOffline = 0xFF808080u, kHover = 0xFFFFFFFFu, kShielded = 0xFFFF0000u,
                           kOnlineFriend = 0xFF75A5FFu, kSelectedBack = 0x4C00FF80u;

    using List = std::vector<SLeaveWordHead>;

    CNUIMakeFriendDlg() = default;
    CNUIMakeFriendDlg(const CNUIMakeFriendDlg&) = delete;
    CNUIMakeFriendDlg& operator=(const CNUIMakeFriendDlg&) = delete;

    int Create();
    void ResetData();
    // Panel-63 refresh: kind 0 with index + 1 > 0 announces a friend's online change.
    void OnFriendUpdate(int kind, int indexPlusOne);
    // 13720: a 115-byte team record; shorter records are ignored.
    void OnNotice(int id, int p1, int p2, int p3, const void* data, int length);
    void SwitchPage(int page);
    void RefreshOfflineMarks();
    void AddShield(DWORD globalRoleId);
    void DelShield(DWORD globalRoleId);
    static int IsPlayerShielded(DWORD globalRoleId);
    // Looks the entry's name up in a group list; on a hit the entry takes the listed one, 1.
    static int FindFriendEntry(const List& list, SLeaveWordHead& entry);
    void SelectRow(DWORD button, int row);
    void Redraw();
    // Page 1: the other players around the local player, by name.
    void FillNearbyPlayers();
    // Page 0: one request per player around who leads to a team; the answers fill the list.
    void RequestNearbyTeams();
    void BuildMenu();
    void UpdateBlink();
    // Buttons 37, 36 and 35 take the tooltips of system buttons 11, 13 and 12.
    void RefreshButtonTips();
    const SNearbyPlayer* FindNearbyByName(const std::u16string& name) const;

    // The number of friends in the list.
    int GetFriendCount() const { return m_nFriendCount; }
    void SetFriendCount(int count) { m_nFriendCount = count; }

    const List& GetGroupList(int group) const { return m_Groups[group >= 0 && group < 3 ? group : 0]; }
    const List& GetAllContacts() const { return m_AllContacts; }
    int GetPage() const { return m_nPage; }
    int GetGroup() const { return m_nGroup; }
    int GetSelected() const { return m_nSelected; }
    int GetUnreadCount(int group) const { return m_nUnread[group >= 0 && group < 3 ? group : 0]; }
    int IsShown() const { return m_bShown; }
    int GetHover() const { return m_nHover; }
    const std::vector<SNearbyPlayer>& GetNearbyPlayers() const { return m_Nearby; }
    const std::vector<SNearbyTeam>& GetNearbyTeams() const { return m_Teams; }
    CUICtrlMenu& GetMenu() { return m_Menu; }

    void ShowWindow(int show) override;
    void Click(DWORD button, LONG x, LONG y) override;
    // The window's other gesture (a right click in one mouse mode, a double click in the other)
    // opens a row's menu as its tooltip says, in both modes.
    void DbClick(DWORD, LONG x, LONG y) override { Click(3, x, y); }
    void KeyDown(int a, int b, int reverse, int d) override;
    using CUIWndDialog::KeyDown;
    void MouseOut() override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    using ctrlScrollBarEvent::MouseOn;
    void Render(LONG x, LONG y) override;
    void ChanageScrollBar() override { Redraw(); }
    void ClickMenu(int id) override;
    void OnMessageBoxOK(CUICtrlMessageBox* box) override;

private:
    // Saves the friend's online or offline line to the friend's chat.
    void AnnounceOnlineChange(size_t index);
    void OnChildClick(DWORD button, DWORD id);
    void UpdatePageControls();
    void UpdateScrollRange();
    void DrawFriendPage();
    void DrawNearbyPage();
    void DrawTeamPage();
    void Apply(int kind, uint32_t textOfAction);
    void SendDelete(int listType);
    List& CurrentGroup();
    int& RememberedGroupSelection(int group);

    List m_Groups[3];
    List m_AllContacts;
    int m_nGroup = 0;
    int m_nUnread[3] = {0, 0, 0};
    int m_nSelected = -1;
    int m_nHover = -1;
    int m_nGroupSelection[3] = {-1, -1, -1};  // friends, layfolk, enemies
    uint32_t m_dwPendingId = 0xFFFFFFFFu;
    uint32_t m_dwPendingSecond = 0xFFFFFFFFu;
    int m_nPageSelection[2] = {-1, -1};
    std::vector<SNearbyPlayer> m_Nearby;
    std::vector<SNearbyTeam> m_Teams;
    CUICtrlMenu m_Menu;
    // Flicker of the ten rows: on/off, timer, alpha.
    int m_nFlickOn[kRows] = {};
    DWORD m_dwFlickTime[kRows] = {};
    DWORD m_dwFlickAlpha[kRows] = {};
    int m_nPage = 0;
    int m_bShown = 0;
    int m_nFriendCount = 0;
};
