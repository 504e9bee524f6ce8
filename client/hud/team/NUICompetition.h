#pragma once
// CNUICompetition: the competition hall ("CompetitionMain"): a page of open arena rooms to join or
// to open the room creation from, a page of the players in the hall with a name search, and a
// page of the week's points by weekday and level band, with the local player's points of the
// day. It keeps no data of its own: it shows the competition data, whose notice handlers call
// its refreshes.

#include <cstdint>

#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlDropList.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndDialog.h"

class CNUICompetition : public TDlgSingleton<CNUICompetition, CUIWndDialog, EDlgInstance::Latest>,
                        public ctrlScrollBarEvent,
                        public ctrlWndDialogEvent,
                        public ctrlEditBoxEvent,
                        public ctrlDropListEvent
{
public:
    enum EPage : int
    {
        PAGE_ROOMS = 0,
        PAGE_PLAYERS = 1,
        PAGE_RANKING = 2,
    };
    static constexpr DWORD kClose = 23;
    static constexpr DWORD kFirstTab = 25;
    static constexpr int kRows = 10;
    // Rooms page.
    static constexpr DWORD kFirstRoomRow = 18;
    static constexpr DWORD kCreateRoom = 88;
    static constexpr DWORD kJoin = 89;
    static constexpr DWORD kRoomScroll = 94;
    static constexpr DWORD kHallCount = 102;
    // Players page.
    static constexpr DWORD kFirstPlayerRow = 24;
    static constexpr DWORD kPlayerScroll = 23;
    static constexpr DWORD kSearch = 100;
    static constexpr DWORD kSearchEdit = 101;
    // Ranking page.
    static constexpr DWORD kFirstRankRow = 35;
    static constexpr DWORD kRankScroll = 24;
    static constexpr DWORD kBandList = 103;
    static constexpr DWORD kDayList = 105;
    // The main dialog's points of the day.
    static constexpr DWORD kDayPoints = 20;
    static constexpr DWORD kDayValue = 17;
    static constexpr DWORD kScore = 18;

    static constexpr DWORD kHighlight = 0x4C00FF80;

    CNUICompetition() = default;
    CNUICompetition(const CNUICompetition&) = delete;
    CNUICompetition& operator=(const CNUICompetition&) = delete;

    // Builds the dialog and its three pages; 0 when the layout cannot be loaded.
    int InitDialog();
    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }

    void Refresh();
    void RefreshPlayerList();
    void RefreshList();
    void RefreshPoints();
    void SetPage(int page);
    int GetPage() const { return m_nCurrentPage; }
    // The page dialog of a tab; null before the build.
    CUIWndDialog* GetPageDialog(int page) const;

    void ShowWindow(int show) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(int a, int b, int shift, int d) override;
    using CUIWndDialog::KeyDown;
    CUIWndBase* NewWndBase(DWORD kind, int number) override;
    // Events of the pages and their controls.
    void Click_Ex(DWORD dialog, int child, DWORD button) override;
    void ChangeScrollBar(DWORD) override;
    void ChangeData() override { m_nSearchFrom = -1; }
    void ChangeDropList(DWORD) override { RefreshList(); }

    // A click on a child of the main dialog by its layout id.
    void OnChildClick(DWORD id);
    void OnRoomsPageClick(int child);
    void OnPlayersPageClick(int child);

    int GetSelectedRoom() const { return m_nSelectedRoom; }
    int GetSelectedPlayer() const { return m_nSelectedPlayer; }
    int GetSearchFrom() const { return m_nSearchFrom; }

private:
    static void SetRowRange(CUICtrlScrollBar* bar, int count);
    void SearchPlayer();

    CUICtrlRadioButtonEx m_Tabs[3];
    int m_nCurrentPage = PAGE_ROOMS;
    int m_bBuilt = 0;
    CUICtrlScrollBar* m_pRoomScroll = nullptr;
    CUICtrlScrollBar* m_pPlayerScroll = nullptr;
    CUICtrlScrollBar* m_pRankScroll = nullptr;
    CUICtrlDropList* m_pBandList = nullptr;
    CUICtrlDropList* m_pDayList = nullptr;
    int m_nSelectedRoom = -1;
    int m_nSelectedPlayer = -1;
    int m_nSearchFrom = -1;
};
