#pragma once
// CNUIHuodongPaihang: the event ranking ("HuoDongDlg"), a modal window: the events offered by
// notice 13523 (74) in a drop list, the chosen event's ranking asked with request 4386, and up
// to ten ranked players of one of two lists (notice 13548), sortable by rank, time or name.

#include <cstdint>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "client/items/boards/NUIPeopleRewardSortDlg.h"
#include "ui/controls/UICtrlDropList.h"
#include "ui/core/UIWndDialog.h"

class CNUIHuodongPaihang : public TDlgSingleton<CNUIHuodongPaihang, CUIWndDialog, EDlgInstance::Latest>,
                           public ctrlDropListEvent
{
public:
    static constexpr DWORD kClose = 4;
    static constexpr DWORD kCloseCaption = 54;
    static constexpr DWORD kListChooser = 7;
    static constexpr DWORD kTimeHeader = 11;
    static constexpr DWORD kRankHeader = 12;
    static constexpr DWORD kNameHeader = 14;
    static constexpr DWORD kFirstRank = 15;
    static constexpr DWORD kFirstTime = 25;
    static constexpr DWORD kFirstName = 35;
    static constexpr DWORD kAscending = 48;
    static constexpr DWORD kDescending = 49;
    static constexpr DWORD kEvents = 53;

    struct SEvent
    {
        uint32_t dwID = 0;
        uint32_t dwNameText = 0;
    };

    CNUIHuodongPaihang() = default;
    ~CNUIHuodongPaihang() override;

    int Create();
    void Click(DWORD button, LONG x, LONG y) override;
    void ShowWindow(int show) override;
    void ChangeDropList(DWORD list) override;

    void OnChildClick(DWORD id);
    // Notice 13523 (74): `count` pairs (event id, name text id), as many as the data holds.
    void SetRankList(int kind, int count, const void* data, int length);
    // Notice 13548 for this window: list 1 first, then list 0.
    void SetRankData(int id, int p1, int p2, int p3, const void* data, int length);
    void Redraw();

    int IsShown() const { return IsRender(); }
    const std::vector<SEvent>& GetEvents() const { return m_Events; }
    int GetCount(int list) const { return list == 0 || list == 1 ? static_cast<int>(m_List[list].size()) : 0; }
    int GetSortColumn() const { return m_nSortColumn; }

private:
    void RequestEvent();

    int m_nRankDir = 1;
    int m_nNameDir = 1;
    int m_nTimeDir = 1;
    std::vector<SEvent> m_Events;
    int m_nShownList = 0;
    int m_nSortColumn = 0;
    int m_nKind = 1;
    std::vector<SRankListEntry> m_List[2];
};
