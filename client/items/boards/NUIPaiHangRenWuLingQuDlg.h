#pragma once
// CNUIPaiHangRenWuLingQuDlg: the ranking-task awards waiting to be taken
// ("PaiHangRenWuLingQuDlg"): notice 13566 lists them, ten rows at a time with a scroll bar and
// a tooltip per row; taking one or all of them is confirmed and sent as request 4363.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndDialog.h"

#pragma pack(push, 1)
// One award: the first 28 bytes are the entry of notice 13566, the rest filled by Format.
struct SRankTaskAward
{
    static constexpr size_t kWireBytes = 28;

    uint32_t dwTaskID = 0;
    int64_t nTime = 0;
    uint8_t byRank = 0;
    uint8_t byOldRank = 0;
    uint8_t byKind = 0;
    uint8_t byEnd = 0;
    uint32_t dwMoney = 0;
    uint32_t dwPrestige = 0;
    uint32_t dwItemID = 0;
    char16_t szName[20] = {};
    uint32_t dwColumn4 = 0;
    uint32_t dwColumn5 = 0;
    char16_t szDate[11] = {};

    // Name, columns 4 and 5 from the sort-task table ("invalid task" without a row) and the
    // date "%04d-%02d-%02d" of the award time ("00-00-00" when it cannot be converted).
    void Format();
};
#pragma pack(pop)
static_assert(sizeof(SRankTaskAward) == 98);
static_assert(offsetof(SRankTaskAward, nTime) == 4 && offsetof(SRankTaskAward, szName) == 28 &&
              offsetof(SRankTaskAward, szDate) == 76);

class CNUIPaiHangRenWuLingQuDlg : public TDlgSingleton<CNUIPaiHangRenWuLingQuDlg, CUIWndDialog, EDlgInstance::Latest>,
                                  public ctrlScrollBarEvent,
                                  public ctrlMessageBoxEvent
{
public:
    static constexpr DWORD kClose = 13;
    static constexpr DWORD kTakeAll = 23;
    static constexpr DWORD kFirstRow = 24;
    static constexpr DWORD kFirstName = 34;
    static constexpr DWORD kFirstColumns = 44;
    static constexpr DWORD kFirstPlace = 54;
    static constexpr DWORD kFirstDate = 64;
    static constexpr DWORD kScroll = 74;
    static constexpr int kMaxAwards = 512;

    CNUIPaiHangRenWuLingQuDlg() = default;
    ~CNUIPaiHangRenWuLingQuDlg() override;

    int Create();
    void ClearData();
    void OnNotice(int id, int p1, int p2, int p3, const void* data, int length);
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    using ctrlScrollBarEvent::MouseOn;
    void Click(DWORD button, LONG x, LONG y) override;
    void ShowWindow(int show) override;
    void ChanageScrollBar() override { RefreshRows(); }
    void OnMessageBoxOK(CUICtrlMessageBox* box) override;
    void OnMessageBoxCancel(CUICtrlMessageBox* box) override;

    void OnChildClick(DWORD id);
    // The row under the mouse (its label's id) is highlighted when it shows an award.
    void HoverRow(DWORD id);
    void RefreshRows();

    int IsShown() const { return IsRender(); }
    const std::vector<SRankTaskAward>& GetAwards() const { return m_Awards; }
    int IsTakeAllPending() const { return m_bTakeAll; }
    int GetPendingAward() const { return m_nPending; }

private:
    void SetRowTooltip(const SRankTaskAward& award, DWORD label);
    void SendTake(const SRankTaskAward& award);
    void TellTaken();

    int m_nRowsPerPage = 10;
    std::vector<SRankTaskAward> m_Awards;
    int m_bTakeAll = 0;
    int m_nPending = -1;  // the index of the award waiting for a single take
    // Takes sent whose answers (the list again) are awaited, and the awards listed when they went:
    // the last answer tells in words how many were taken.
    int m_nTakesAwaited = 0;
    int m_nListedBefore = 0;
};
