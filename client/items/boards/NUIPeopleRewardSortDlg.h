#pragma once
// CNUIPeopleRewardSortDlg: the ranking of the sort tasks ("TaskSortDlg"), page 6 of the
// reward-task window: for the task chosen in one drop list, up to ten ranked players of one of
// three lists chosen in the other, asked with request 4386 and answered by notice 13548.

#include <cstddef>
#include <cstdint>
#include <string>

#include "client/common/DlgCallLog.h"
#include "client/notices/NoticeRecords.h"
#include "ui/controls/UICtrlDropList.h"
#include "ui/core/UIWndDialog.h"

#pragma pack(push, 1)
// One ranked player of notice 13548 (60 bytes, little-endian).
struct SRankListEntry
{
    int32_t nGlobalID = 0;
    int32_t nNation = 0;
    int64_t nTime = 0;
    char16_t szName[20] = {};  // the server may leave it unterminated
    uint16_t wKillCount = 0;
    uint8_t byProfession = 0;
    uint8_t byLevel = 0;

    // The name, at most 20 units.
    std::u16string Name() const;
};
#pragma pack(pop)
static_assert(sizeof(SRankListEntry) == 60);
static_assert(offsetof(SRankListEntry, nTime) == 8 && offsetof(SRankListEntry, szName) == 16);

// "%0.2d-%0.2d-%0.2d  %0.2d:%0.2d" of the local time (0, 0, 0, -1, -1 when it cannot be
// converted).
std::u16string FormatRankTime(int64_t time);

struct UI_ITEM_TOOTIPS_DESC;
// The tooltip lines of a ranked player: name, id, nation, profession, level, kills and date.
void BuildRankTooltip(const SRankListEntry& entry, UI_ITEM_TOOTIPS_DESC& desc);

class CNUIPeopleRewardSortDlg : public TDlgSingleton<CNUIPeopleRewardSortDlg, CUIWndDialog, EDlgInstance::Latest>,
                                public ctrlDropListEvent
{
public:
    static constexpr DWORD kClose = 2;
    static constexpr DWORD kTabHead = 13;
    static constexpr DWORD kRankTab = 21;
    static constexpr DWORD kKindList = 57;
    static constexpr DWORD kTaskList = 58;
    static constexpr DWORD kFirstName = 60;
    static constexpr DWORD kFirstDate = 71;
    static constexpr int kRows = 10;
    static constexpr uint32_t kRequestGapMs = 2000;

    CNUIPeopleRewardSortDlg() = default;
    ~CNUIPeopleRewardSortDlg() override;

    int Create();
    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(int a, int b, int c, int d) override;
    void ShowWindow(int show) override;
    void ChangeDropList(DWORD list) override;

    void OnChildClick(DWORD id);
    void FillDropLists();
    void SelectReward(int key);
    void ShowTab(int tab, int show);
    void ShowAndRequest(int show);
    void RequestRanking();
    void OnSortData(int id, int p1, int p2, int p3, const void* data, int length);
    // The ranking record of another notice; kept as it came.
    void SetRankList(const SRewardRankList& list) { m_RankList = list; }
    void Refresh();

    int IsShown() const { return IsRender(); }
    int GetCount(int kind) const { return kind >= 0 && kind < 3 ? m_nCount[kind] : 0; }
    const SRankListEntry& GetEntry(int kind, int i) const { return m_List[kind][i]; }
    uint32_t GetSortTask() const { return m_dwSortTask; }
    // The program-wide time stamp of the last request made on opening.
    static uint32_t& RequestStamp();

private:
    void SendRequest(uint32_t task);

    SRankListEntry m_List[3][kRows] = {};
    int m_nCount[3] = {};
    uint32_t m_dwSortTask = 0xFFFFFFFFu;
    int m_nGroupKey = -1;
    SRewardRankList m_RankList;
};
