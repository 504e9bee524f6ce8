#include "client/items/boards/NUIHuodongPaihang.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>

#include "quillet/TextRes.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlPic.h"

namespace
{
constexpr DWORD kArrowPics[3] = {45, 46, 47};  // rank, name, time headers

std::u16string EventNumber(int value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// Code-unit order of two names of at most 20 units.
bool EventNameBefore(const SRankListEntry& a, const SRankListEntry& b)
{
    return a.Name() < b.Name();
}
}  // namespace

CNUIHuodongPaihang::~CNUIHuodongPaihang() = default;

int CNUIHuodongPaihang::Create()
{
    InitUIWindow("HuoDongDlg", static_cast<DWORD>(-1), static_cast<DWORD>(-1));
    if (!IsInitSucceed() || !IsBuild()) return 0;
    SetScreenMoveRange();
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetDialogModel(1);
    GetButton(kCloseCaption).SetCaption(Quillet_GetStringW(11657));
    SetChildWndBackColor(8, 0xFF000000);
    const struct
    {
        DWORD id;
        uint32_t text;
    } headers[] = {{kRankHeader, 1857}, {kNameHeader, 7270}, {kTimeHeader, 7271}};
    for (const auto& h : headers)
    {
        CUICtrlLabel& label = GetLabel(h.id);
        label.SetCaption(Quillet_GetStringW(h.text));
        label.RegistryWindow();
        label.SetWindowActive(1);
    }
    GetStaticPic(kArrowPics[0]).SetPic(GetStaticPic(kAscending).GetPic());
    GetStaticPic(kAscending).ShowWindow(0);
    GetStaticPic(kDescending).ShowWindow(0);
    CUICtrlDropList& lists = GetDropList(kListChooser);
    lists.AttachDropListEvent(this);
    lists.Empty();
    for (int k = 0; k < 2; ++k)
    {
        const int at = lists.AddString(Quillet_GetStringW(k == 0 ? 7272 : 1910));
        if (at >= 0) lists.SetItemData(at, static_cast<DWORD>(k));
    }
    lists.SetCurSelect(0);
    GetDropList(kEvents).AttachDropListEvent(this);
    return 1;
}

void CNUIHuodongPaihang::SetRankList(int kind, int count, const void* data, int length)
{
    if (count <= 0) return;
    // Whole pairs only, as far as the data goes.
    const int held = data && length > 0 ? length / 8 : 0;
    count = std::min(count, held);
    m_nKind = kind;
    m_Events.clear();
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (int i = 0; i < count; ++i)
    {
        SEvent e;
        std::memcpy(&e.dwID, bytes + 8 * i, 4);
        std::memcpy(&e.dwNameText, bytes + 8 * i + 4, 4);
        m_Events.push_back(e);
    }
    if (!IsBuild()) return;
    CUICtrlDropList& events = GetDropList(kEvents);
    events.Empty();
    for (const SEvent& e : m_Events)
    {
        const char16_t* name = Quillet_GetStringW(e.dwNameText);
        const int at = events.AddString(name ? name : u"");
        if (at >= 0) events.SetItemData(at, e.dwID);
    }
    events.SetCurSelect(0);
    ChangeDropList(events.GetWindowHandle());
}

void CNUIHuodongPaihang::RequestEvent()
{
    CUICtrlDropList& events = GetDropList(kEvents);
    const int row = events.GetSelectIndex();
    if (row < 0) return;
    const uint32_t id = events.GetItemData(row);
    SYS_Message(4386, 1, m_nKind != 0 ? 3 : 1, 0xFFFF, &id, sizeof id);
}

void CNUIHuodongPaihang::ChangeDropList(DWORD list)
{
    if (!IsBuild()) return;
    if (list == GetDropList(kListChooser).GetWindowHandle())
    {
        CUICtrlDropList& lists = GetDropList(kListChooser);
        const int row = lists.GetSelectIndex();
        m_nShownList = row >= 0 ? static_cast<int>(lists.GetItemData(row)) : 0;
        Redraw();
    }
    else if (list == GetDropList(kEvents).GetWindowHandle())
        RequestEvent();
}

void CNUIHuodongPaihang::SetRankData(int, int, int p2, int, const void* data, int length)
{
    const int count0 = (p2 >> 8) & 0xFF;
    const int count1 = p2 & 0xFF;
    const int64_t need = 4 + static_cast<int64_t>(count0 + count1) * sizeof(SRankListEntry);
    if (count0 + count1 > 0 && (!data || length < need)) return;
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_List[1].assign(static_cast<size_t>(count1), SRankListEntry());
    m_List[0].assign(static_cast<size_t>(count0), SRankListEntry());
    if (count1) std::memcpy(m_List[1].data(), bytes + 4, static_cast<size_t>(count1) * sizeof(SRankListEntry));
    if (count0)
        std::memcpy(m_List[0].data(), bytes + 4 + static_cast<size_t>(count1) * sizeof(SRankListEntry),
                    static_cast<size_t>(count0) * sizeof(SRankListEntry));
    Redraw();
}

void CNUIHuodongPaihang::Redraw()
{
    if (!IsBuild() || (m_nShownList != 0 && m_nShownList != 1)) return;
    const std::vector<SRankListEntry>& list = m_List[m_nShownList];
    const int n = static_cast<int>(list.size());
    if (n < 1 || n > 10) return;
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    int dir = m_nRankDir;
    if (m_nSortColumn == 1)
    {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return list[a].nTime < list[b].nTime; });
        dir = m_nTimeDir;
    }
    else if (m_nSortColumn == 2)
    {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return EventNameBefore(list[a], list[b]); });
        dir = m_nNameDir;
    }
    if (dir == 0) std::reverse(order.begin(), order.end());
    for (int r = 0; r < 10; ++r)
    {
        const DWORD k = static_cast<DWORD>(r);
        if (r >= n)
        {
            for (DWORD base : {kFirstRank, kFirstTime, kFirstName}) GetLabel(base + k).SetCaption(u"");
            continue;
        }
        const SRankListEntry& e = list[static_cast<size_t>(order[static_cast<size_t>(r)])];
        GetLabel(kFirstRank + k).SetCaption(EventNumber(order[static_cast<size_t>(r)] + 1).c_str());
        GetLabel(kFirstTime + k).SetCaption(FormatRankTime(e.nTime).c_str());
        GetLabel(kFirstName + k).SetCaption(e.Name().c_str());
    }
}

void CNUIHuodongPaihang::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (button == 1 && child >= 0) OnChildClick(static_cast<DWORD>(child));
}

void CNUIHuodongPaihang::OnChildClick(DWORD id)
{
    if (id == kClose || id == kCloseCaption)
    {
        ShowWindow(0);
        return;
    }
    int column = -1, arrow = 0;
    int* dir = nullptr;
    if (id == kRankHeader)
        column = 0, arrow = 0, dir = &m_nRankDir;
    else if (id == kNameHeader)
        column = 2, arrow = 1, dir = &m_nNameDir;
    else if (id == kTimeHeader)
        column = 1, arrow = 2, dir = &m_nTimeDir;
    if (!dir || !IsBuild()) return;
    *dir = *dir ? 0 : 1;
    for (int i = 0; i < 3; ++i)
        if (i == arrow)
            GetStaticPic(kArrowPics[i]).SetPic(GetStaticPic(*dir ? kAscending : kDescending).GetPic());
        else
            GetStaticPic(kArrowPics[i]).DelPic();
    m_nSortColumn = column;
    Redraw();
}

void CNUIHuodongPaihang::ShowWindow(int show)
{
    if (show)
        Redraw();
    else
        SYS_Message(4215, 74, 0, 0, nullptr, 0);
    CUIWndDialog::ShowWindow(show);
}
