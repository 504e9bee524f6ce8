#pragma once
// CNUIPKPrepare: the lobby of one arena room ("PKRoomPrepareDlg"): the room's map, mode, team count,
// level range and name, one team panel per team ("PKTeamInfoDlg", up to 7 members each) and the
// players waiting without a team. From it a player joins or leaves a team, gets ready, leaves the
// room, and the room's leader changes the settings; when the match starts it counts 10 seconds
// down and closes.

#include <cstdint>

#include "client/common/DlgCallLog.h"
#include "client/player/CompetitionData.h"
#include "ui/controls/NUICtrlListBoxEx.h"
#include "ui/controls/UICtrlMenu.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndDialog.h"

class CNUIPKPrepare : public TDlgSingleton<CNUIPKPrepare, CUIWndDialog, EDlgInstance::Latest>,
                      public ctrlScrollBarEvent,
                      public ctrlMenuEvent,
                      public ctrlListBoxExEvent
{
public:
    static constexpr int kTeamSize = 7;
    static constexpr int kWaitingRows = 23;
    static constexpr DWORD kFirstWaitingRow = 171;
    static constexpr DWORD kWaitingScroll = 348;
    static constexpr DWORD kTeamScroll = 347;
    static constexpr DWORD kTeamList = 365;
    static constexpr DWORD kCountdown = 366;
    static constexpr DWORD kNameEdit = 342;
    static constexpr DWORD kTeamsEdit = 343;
    static constexpr DWORD kMinLevelEdit = 344;
    static constexpr DWORD kMaxLevelEdit = 345;
    static constexpr DWORD kModeName = 346;
    static constexpr DWORD kChangeSettings = 359;
    static constexpr DWORD kReady = 362;
    static constexpr DWORD kLeaveRoom = 363;
    // On a team panel.
    static constexpr DWORD kJoinTeam = 34;
    static constexpr DWORD kFirstMember = 48;
    static constexpr DWORD kReadyColor = 0xFF80C000;
    static constexpr DWORD kMemberColor = 0xFFE7CD7E;

    CNUIPKPrepare() = default;
    ~CNUIPKPrepare() override;

    // Builds the dialog; 0 when the layout cannot be loaded.
    int InitDialog();
    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }

    // The room shown: its id is kept and the room loaded.
    void SetRoom(uint32_t roomID);
    uint32_t GetTeamID() const { return m_Room.dwTeamID; }
    void LoadRoom();
    void RefreshTeamList();

    void Render(LONG x, LONG y) override;
    void Click(DWORD button, LONG x, LONG y) override;
    CUIWndBase* NewWndBase(DWORD kind, int number) override;
    void ChangeScrollBar(DWORD) override { RefreshWaitingList(); }
    // The team panels.
    void UpdataListBox(DWORD list, CUIWndDialog* row, int index) override;
    void ClearListItem(DWORD list, CUIWndDialog* row) override;
    void Click_Ex(DWORD dialog, int child, DWORD button) override;

    // A click on a child by its layout id; a click on a team panel's child.
    void OnChildClick(DWORD id);
    void OnTeamPanelClick(CUIWndDialog& panel, int child);

    CNUICtrlListBoxEx& GetTeamList() { return m_TeamList; }
    int IsCountingDown() const { return m_bCountdownRunning; }
    float GetCountdownSeconds() const { return m_fCountdownSeconds; }
    int GetModeIndex() const { return m_nModeIndex; }

private:
    void RefreshWaitingList();
    void ShowModeName();
    void StepEdit(DWORD edit, int delta, int least, int most);
    void ChangeSettings();
    // Players of the room in a team (state 3 to 5) with team index t.
    int TeamMembers(uint32_t team) const;

    CUICtrlMenu m_Menus[2];
    CNUICtrlListBoxEx m_TeamList;
    CUICtrlScrollBar* m_pWaitingScroll = nullptr;
    SCompetitionTeam m_Room;
    SCompetitionScene m_Scene;
    int m_nModeIndex = 0;
    int m_bCountdownRunning = 0;
    float m_fCountdownSeconds = 10.0f;
    int m_bBuilt = 0;
};
