#include "client/hud/team/NUICityBattleInfo.h"

#include <ctime>

#include "client/common/CheckedFormatW.h"
#include "client/hud/HudCaptionTexts.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "win32/clock.h"

namespace
{
constexpr int kMinutesPerDay = 24 * 60;

const char16_t* const kBattleDayNames[] = {u"星期日", u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六"};

const char16_t* BattleDayName(int day)
{
    return CaptionText(kHudCaptionSunday + static_cast<uint32_t>(day), kBattleDayNames[day]);
}

// Minutes since Sunday 00:00 of the local time now.
int MinutesIntoWeek()
{
    std::tm local{};
    if (!plat::LocalTime(plat::Time(), &local)) return 0;
    return local.tm_wday * kMinutesPerDay + local.tm_hour * 60 + local.tm_min;
}
}  // namespace

int CNUICityBattleInfo::Create()
{
    if (!InitUIWindow("CityBattleInfo")) return 0;
    GetLabel(kHolderHeading).SetCaption(CaptionText(kHudCaptionDefenders, u"守城方"));
    GetLabel(kCorpsHeading).SetCaption(CaptionText(kHudCaptionAttackers, u"攻城方"));
    GetButton(kCloseButton).SetCaption(CaptionText(kHudCaptionClose, u"关闭"));
    for (DWORD id : {kHolderHeading, kCorpsHeading, kHolder}) GetLabel(id).SetCaptionStyle(0);
    for (DWORD id = kFirstCorps; id < kFirstCorps + kRows; ++id) GetLabel(id).SetCaptionStyle(0);
    m_pScrollBar = &GetScrollBar(kScrollBar);
    m_pScrollBar->AttachScrollBarEvent(this);
    m_pScrollBar->SetRange(0, static_cast<long>(m_Corps.size()) - kRows);
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    return 1;
}

void CNUICityBattleInfo::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child == static_cast<int>(kClose) || child == static_cast<int>(kCloseButton)) ShowWindow(0);
}

void CNUICityBattleInfo::FormatBattleTime(char16_t* buffer, size_t size, int n) const
{
    if (!buffer || size == 0) return;
    const auto capacity = static_cast<uint32_t>(size);
    if (m_Schedule.empty())
    {
        FormatCheckedW(buffer, capacity, CaptionText(kHudCaptionUndecided, u"待定..."), {});
        return;
    }
    const int now = MinutesIntoWeek();
    const int count = static_cast<int>(m_Schedule.size());
    int i = 0;
    while (i < count && m_Schedule[static_cast<size_t>(i)].nEnd < now) ++i;
    if (i == count) i = 0;
    i += n < 0 ? 0 : n;
    const int weeks = i / count;
    if (weeks > 0) i %= count;
    std::u16string prefix = weeks == 0 ? CaptionText(kHudCaptionThisWeek, u"本周")
                            : weeks == 1
                                ? CaptionText(kHudCaptionNextWeek, u"下周")
                                : FormatCheckedW(CaptionText(kHudCaptionWeekN, u"第%d周"), {FmtInt(weeks + 1)});
    const int32_t start = m_Schedule[static_cast<size_t>(i)].nStart;
    const int32_t day = start / 60 / 24;
    // A start outside the week names no day.
    const char16_t* dayName = day >= 0 && day <= 6 ? BattleDayName(day) : u"";
    FormatCheckedW(buffer, capacity, CaptionText(kHudCaptionBattleTime, u"%s%s %d时%d分"),
                   {FmtText(prefix.c_str()), FmtText(dayName), FmtInt(start / 60 % 24), FmtInt(start % 60)});
}

std::u16string CNUICityBattleInfo::BattleTimeText(int n) const
{
    char16_t text[64] = {};
    FormatBattleTime(text, sizeof(text) / sizeof(text[0]), n);
    return text;
}

std::u16string CNUICityBattleInfo::CorpsText(const SCityBattleItem& item) const
{
    // A corps shows its name as a person knows it; only a corps without one shows its id.
    if (!item.strName.empty()) return item.strName;
    return FormatCheckedW(CaptionText(kHudCaptionCorpsId, u"军团ID: %d"), {FmtInt(static_cast<int32_t>(item.dwID))});
}

void CNUICityBattleInfo::Refresh()
{
    if (!IsBuild()) return;
    GetLabel(kHolder).SetCaption(CorpsText(m_Holder).c_str());
    GetLabel(kNextBattle).SetCaption(BattleTimeText(0).c_str());
    const long extra = static_cast<long>(m_Corps.size()) - kRows;
    if (m_pScrollBar && extra > 0 && extra != m_pScrollBar->GetMaxVal()) m_pScrollBar->SetRange(0, extra);
    const long from = m_pScrollBar ? m_pScrollBar->GetPos() : 0;
    for (int r = 0; r < kRows; ++r)
    {
        const auto k = static_cast<size_t>(from + r);
        const DWORD row = static_cast<DWORD>(r);
        if (k < m_Corps.size())
        {
            GetLabel(kFirstCorps + row).SetCaption(CorpsText(m_Corps[k]).c_str());
            GetLabel(kFirstTime + row).SetCaption(BattleTimeText(static_cast<int>(k)).c_str());
        }
        else if (m_Corps.size() < static_cast<size_t>(kRows))
        {
            GetLabel(kFirstCorps + row).SetCaption(u"");
            GetLabel(kFirstTime + row).SetCaption(u"");
        }
    }
}
