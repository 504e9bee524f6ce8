#pragma once
// CNUICityBattleInfo: the city-battle window ("CityBattleInfo"): the corps holding the city, the
// time of the next battle, and a scrolled list of up to six attacking corps, each beside one of
// the coming battle times. The notice dispatcher fills its lists and shows or hides it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "client/notices/NoticeRecords.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndDialog.h"

// One battle of the week: minutes since Sunday 00:00.
struct SCityBattleTime
{
    int32_t nStart = 0;
    int32_t nEnd = 0;
};

class CNUICityBattleInfo : public TDlgSingleton<CNUICityBattleInfo, CUIWndDialog, EDlgInstance::Latest>,
                           public ctrlScrollBarEvent
{
public:
    static constexpr DWORD kClose = 3;
    static constexpr DWORD kCloseButton = 8;
    static constexpr DWORD kScrollBar = 23;
    static constexpr DWORD kHolderHeading = 28;
    static constexpr DWORD kHolder = 29;
    static constexpr DWORD kNextBattle = 30;
    static constexpr DWORD kCorpsHeading = 31;
    static constexpr DWORD kFirstCorps = 32;
    static constexpr DWORD kFirstTime = 38;
    static constexpr int kRows = 6;

    CNUICityBattleInfo() = default;
    CNUICityBattleInfo(const CNUICityBattleInfo&) = delete;
    CNUICityBattleInfo& operator=(const CNUICityBattleInfo&) = delete;

    // Loads "CityBattleInfo"; 0 when it cannot be loaded.
    int Create();
    void Click(DWORD button, LONG x, LONG y) override;
    void ChangeScrollBar(DWORD) override { Refresh(); }

    void SetHolder(const SCityBattleItem& item) { m_Holder = item; }
    void ClearCorps() { m_Corps.clear(); }
    void AddCorps(const SCityBattleItem& item) { m_Corps.push_back(item); }
    void ClearSchedule() { m_Schedule.clear(); }
    void AddSchedule(const SCityBattleTime& time) { m_Schedule.push_back(time); }
    void Refresh();
    // The n-th coming battle, counted from the current or next one, as text.
    void FormatBattleTime(char16_t* buffer, size_t size, int n) const;

    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }
    const SCityBattleItem& GetHolder() const { return m_Holder; }
    const std::vector<SCityBattleItem>& GetCorps() const { return m_Corps; }
    const std::vector<SCityBattleTime>& GetSchedule() const { return m_Schedule; }

private:
    std::u16string CorpsText(const SCityBattleItem& item) const;
    std::u16string BattleTimeText(int n) const;

    CUICtrlScrollBar* m_pScrollBar = nullptr;
    std::vector<SCityBattleTime> m_Schedule;
    std::vector<SCityBattleItem> m_Corps;
    SCityBattleItem m_Holder;
};
