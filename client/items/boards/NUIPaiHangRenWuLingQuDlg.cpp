#include "client/items/boards/NUIPaiHangRenWuLingQuDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>

#include "base/records/SortTaskRecords.h"
#include "client/common/CaptionTexts.h"
#include "client/items/ShopCaptionTexts.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "quillet/TextRes.h"
#include "rules/data/TableRowLookups.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlFrame.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/text/UICtrlItemTootips.h"
#include "ui/text/UIMessageBallMng.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kAwardTipColor = 0xFFE7CD7E;

std::u16string AwardText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

std::u16string AwardAscii(const char* text)
{
    return std::u16string(text, text + std::strlen(text));
}

std::u16string AwardNumber(int64_t value)
{
    return AwardAscii(std::to_string(value).c_str());
}

void CopyAwardText(char16_t* out, size_t capacity, const std::u16string& text)
{
    const size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(out, text.data(), n * sizeof(char16_t));
    out[n] = 0;
}

std::u16string AwardField(const char16_t* field, size_t capacity)
{
    size_t n = 0;
    while (n < capacity && field[n]) ++n;
    return std::u16string(field, n);
}
}  // namespace

void SRankTaskAward::Format()
{
    SSortTaskTableData row;
    const int found = GetSortTaskDataByID(dwTaskID, row);
    if (!found) row.Clear();
    CopyAwardText(szName, 20, found ? AwardText(static_cast<uint32_t>(row.nCell[2])) : u"invalid task");
    std::tm tm{};
    char date[32] = "00-00-00";
    if (plat::LocalTime(static_cast<time_t>(nTime), &tm))
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    CopyAwardText(szDate, 11, AwardAscii(date));
    dwColumn4 = found ? static_cast<uint32_t>(row.nCell[4]) : 0;
    dwColumn5 = found ? static_cast<uint32_t>(row.nCell[5]) : 0;
}

CNUIPaiHangRenWuLingQuDlg::~CNUIPaiHangRenWuLingQuDlg() = default;

int CNUIPaiHangRenWuLingQuDlg::Create()
{
    InitUIWindow("PaiHangRenWuLingQuDlg", static_cast<DWORD>(-1), static_cast<DWORD>(-1));
    if (!IsInitSucceed() || !IsBuild()) return 0;
    TakeInstance();
    SetScreenMoveRange();
    SetWindowPosition(UI_WNDPOS_CENTER);
    const struct
    {
        DWORD id;
        uint32_t text;
    } labels[] = {{10, 18388}, {11, 1856}, {21, 1857}, {22, 1858}};
    for (const auto& l : labels) GetLabel(l.id).SetCaption(Quillet_GetStringW(l.text));
    SetChildWndBackColor(12, 0xFF000000);
    GetButton(kTakeAll).SetCaption(Quillet_GetStringW(1855));
    for (DWORD r = 0; r < 10; ++r)
    {
        CUICtrlLabel& row = GetLabel(kFirstRow + r);
        row.RegistryWindow();
        row.SetWindowActive(1);
    }
    GetScrollBar(kScroll).AttachScrollBarEvent(this);
    RefreshRows();
    return 1;
}

void CNUIPaiHangRenWuLingQuDlg::ClearData()
{
    m_Awards.clear();
    m_bTakeAll = 0;
    m_nPending = -1;
    m_nTakesAwaited = 0;
    RefreshRows();
}

void CNUIPaiHangRenWuLingQuDlg::OnNotice(int id, int, int p2, int, const void* data, int length)
{
    if (id != 13566) return;
    m_Awards.clear();
    m_nPending = -1;
    m_bTakeAll = 0;
    int count = std::min(p2, kMaxAwards);
    // Never more entries than the data holds after its first word.
    const int held = data && length > 4 ? (length - 4) / static_cast<int>(SRankTaskAward::kWireBytes) : 0;
    count = std::max(0, std::min(count, held));
    const auto* bytes = static_cast<const uint8_t*>(data);
    try
    {
        m_Awards.reserve(static_cast<size_t>(count));
    }
    catch (const std::bad_alloc&)
    {
        ShowMsgBallText(u" Erro : CNUIPaiHangRenWuLingQuDlg::Refresh ", 0, -1);
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        SRankTaskAward award;
        std::memcpy(static_cast<void*>(&award), bytes + 4 + static_cast<size_t>(i) * SRankTaskAward::kWireBytes,
                    SRankTaskAward::kWireBytes);
        award.Format();
        m_Awards.push_back(award);
    }
    TellTaken();
    if (!IsBuild()) return;
    CUICtrlScrollBar& bar = GetScrollBar(kScroll);
    bar.SetRange(0, std::max(0, count - m_nRowsPerPage), m_nRowsPerPage);
    bar.SetPos(0);
    bar.ShowWindow(bar.GetMinVal() == bar.GetMaxVal() ? 0 : 1);
    RefreshRows();
}

void CNUIPaiHangRenWuLingQuDlg::SetRowTooltip(const SRankTaskAward& award, DWORD label)
{
    UI_ITEM_TOOTIPS_DESC desc(0, nullptr);
    auto line = [&](const std::u16string& text) { desc.AddString(text.c_str(), kAwardTipColor, 0, 0, 0, 0); };
    line(AwardText(1863));
    line(u"");
    line(AwardText(1864) + AwardText(award.byKind == 1 ? 1865 : 1869));
    if (static_cast<int32_t>(award.dwItemID) > 0) line(AwardText(1866) + AwardNumber(award.dwItemID));
    if (static_cast<int32_t>(award.dwMoney) > 0) line(AwardText(1867) + AwardNumber(award.dwMoney));
    if (static_cast<int32_t>(award.dwPrestige) > 0) line(AwardText(1868) + AwardNumber(award.dwPrestige));
    GetLabel(label).SetItemTips(&desc, UI_TIPSPOS_5);
}

void CNUIPaiHangRenWuLingQuDlg::RefreshRows()
{
    if (!IsBuild()) return;
    const int first = static_cast<int>(GetScrollBar(kScroll).GetPos());
    const int shown = std::clamp(static_cast<int>(m_Awards.size()) - first, 0, m_nRowsPerPage);
    for (int r = 0; r < m_nRowsPerPage; ++r)
    {
        const DWORD k = static_cast<DWORD>(r);
        if (r < shown)
        {
            const SRankTaskAward& a = m_Awards[static_cast<size_t>(first + r)];
            GetLabel(kFirstName + k).SetCaption(AwardField(a.szName, 20).c_str());
            char columns[32];
            std::snprintf(columns, sizeof columns, "%d-%d", static_cast<int>(a.dwColumn4),
                          static_cast<int>(a.dwColumn5));
            GetLabel(kFirstColumns + k).SetCaption(AwardAscii(columns).c_str());
            GetLabel(kFirstPlace + k).SetCaption(AwardNumber(a.byRank).c_str());
            GetLabel(kFirstDate + k).SetCaption(AwardField(a.szDate, 11).c_str());
            SetRowTooltip(a, kFirstRow + k);
            continue;
        }
        for (DWORD base : {kFirstName, kFirstColumns, kFirstPlace, kFirstDate}) GetLabel(base + k).SetCaption(u"");
        GetLabel(kFirstRow + k).SetCaption(u"");
        GetLabel(kFirstRow + k).ClearItemTootips();
        SetChildWndBackColor(kFirstRow + k, 0);
    }
}

void CNUIPaiHangRenWuLingQuDlg::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    const int child = GetActiveChildWndIndex();
    HoverRow(child >= 0 ? static_cast<DWORD>(child) : 0);
}

void CNUIPaiHangRenWuLingQuDlg::HoverRow(DWORD id)
{
    if (!IsBuild()) return;
    for (DWORD r = 0; r < 10; ++r) SetChildWndBackColor(kFirstRow + r, 0);
    if (id < kFirstRow || id >= kFirstRow + 10) return;
    const size_t index = static_cast<size_t>(GetScrollBar(kScroll).GetPos()) + (id - kFirstRow);
    if (index < m_Awards.size()) SetChildWndBackColor(id, 0x55FF0000);
}

void CNUIPaiHangRenWuLingQuDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (button == 1 && child >= 0) OnChildClick(static_cast<DWORD>(child));
}

void CNUIPaiHangRenWuLingQuDlg::OnChildClick(DWORD id)
{
    CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg();
    if (id == kClose)
    {
        ShowWindow(0);
        return;
    }
    if (id == kTakeAll)
    {
        if (m_Awards.empty() || !boxes) return;
        if (boxes->MessageBoxA(this, 0, nullptr, Quillet_GetStringW(26699), nullptr, 0))
        {
            m_bTakeAll = 1;
            m_nPending = -1;
        }
        return;
    }
    if (id < kFirstRow || id >= kFirstRow + 10 || !IsBuild()) return;
    const size_t index = static_cast<size_t>(GetScrollBar(kScroll).GetPos()) + (id - kFirstRow);
    if (index >= m_Awards.size() || !boxes) return;
    const SRankTaskAward& a = m_Awards[index];
    const std::u16string text = AwardText(1859) + u"\r\n" + AwardText(1860) + AwardField(a.szName, 20) + u"\r\n" +
                                AwardText(1861) + AwardNumber(static_cast<int32_t>(a.dwColumn4)) + u"-" +
                                AwardNumber(static_cast<int32_t>(a.dwColumn5)) + u"\r\n" + AwardText(1862) +
                                AwardField(a.szDate, 11);
    if (boxes->MessageBoxA(this, 0, nullptr, text.c_str(), nullptr, 0))
    {
        m_bTakeAll = 0;
        m_nPending = static_cast<int>(index);
    }
}

void CNUIPaiHangRenWuLingQuDlg::SendTake(const SRankTaskAward& award)
{
    uint8_t body[12];
    std::memcpy(body, &award.dwTaskID, 4);
    std::memcpy(body + 4, &award.nTime, 8);
    SYS_Message(4363, 1, award.byKind, 0xFFFF, body, sizeof body);
}

void CNUIPaiHangRenWuLingQuDlg::OnMessageBoxOK(CUICtrlMessageBox*)
{
    if (m_nTakesAwaited == 0) m_nListedBefore = static_cast<int>(m_Awards.size());
    if (m_bTakeAll)
    {
        for (const SRankTaskAward& a : m_Awards) SendTake(a);
        m_nTakesAwaited += static_cast<int>(m_Awards.size());
        m_bTakeAll = 0;
    }
    else if (m_nPending >= 0 && static_cast<size_t>(m_nPending) < m_Awards.size())
    {
        SendTake(m_Awards[static_cast<size_t>(m_nPending)]);
        ++m_nTakesAwaited;
        m_nPending = -1;
    }
}

void CNUIPaiHangRenWuLingQuDlg::TellTaken()
{
    if (m_nTakesAwaited <= 0 || --m_nTakesAwaited > 0) return;
    const int taken = std::max(0, m_nListedBefore - static_cast<int>(m_Awards.size()));
    if (taken == 0)
    {
        ShowMsgBallText(CaptionText(kShopCaptionNoAwardTaken, u"没有领取到奖励！"), 0, -1);
        return;
    }
    std::u16string text = CaptionText(kShopCaptionAwardsTaken, u"领取了%d个奖励！");
    if (const size_t at = text.find(u"%d"); at != std::u16string::npos) text.replace(at, 2, AwardNumber(taken));
    ShowMsgBallText(text.c_str(), 0, -1);
}

void CNUIPaiHangRenWuLingQuDlg::OnMessageBoxCancel(CUICtrlMessageBox*)
{
    m_bTakeAll = 0;
    m_nPending = -1;
}

void CNUIPaiHangRenWuLingQuDlg::ShowWindow(int show)
{
    if (!show) SYS_Message(4215, 73, 0, 0, nullptr, 0);
    CUIWndDialog::ShowWindow(show);
}
