#include "client/items/boards/NUIPeopleRewardSortDlg.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/log/ErrorReport.h"
#include "client/common/CheckedFormatW.h"
#include "client/items/ShopCaptionTexts.h"
#include "client/items/boards/NUIRewardTaskDlg.h"
#include "client/notices/UIWindowMng.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/TaskTables.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/text/UICtrlItemTootips.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kRankTabIds[6] = {12, 13, 14, 16, 94, 21};
constexpr int kRankTabPages[6] = {0, 1, 3, 4, 5, 6};

std::u16string RankText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}
}  // namespace

std::u16string SRankListEntry::Name() const
{
    size_t n = 0;
    while (n < 20 && szName[n]) ++n;
    return std::u16string(szName, n);
}

namespace
{
struct SRankTime
{
    int year = 0, month = 0, day = 0, hour = -1, minute = -1;
};

SRankTime RankLocalTime(int64_t time)
{
    SRankTime t;
    std::tm tm{};
    if (plat::LocalTime(static_cast<time_t>(time), &tm))
        t = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min};
    return t;
}
}  // namespace

std::u16string FormatRankTime(int64_t time)
{
    const SRankTime t = RankLocalTime(time);
    return FormatCheckedW(u"%0.2d-%0.2d-%0.2d  %0.2d:%0.2d",
                          {FmtInt(t.year), FmtInt(t.month), FmtInt(t.day), FmtInt(t.hour), FmtInt(t.minute)});
}

void BuildRankTooltip(const SRankListEntry& e, UI_ITEM_TOOTIPS_DESC& desc)
{
    constexpr DWORD kLine = 0xFFE7CD7E;
    auto line = [&](const std::u16string& text, DWORD color) { desc.AddString(text.c_str(), color, 0, 0, 0, 0); };
    auto text = [](uint32_t id) { return Quillet_GetStringW(id); };
    const std::u16string name = e.Name();
    line(FormatCheckedW(u"%s%s", {FmtText(text(1911)), FmtText(name.c_str())}), kLine);
    line(FormatCheckedW(u"%s%d", {FmtText(text(1912)), FmtInt(e.nGlobalID)}), kLine);
    if (e.nNation >= 0 && e.nNation <= 2)
        line(FormatCheckedW(u"%s%s", {FmtText(text(1913)), FmtText(text(15573 + static_cast<uint32_t>(e.nNation)))}),
             kLine);
    line(FormatCheckedW(u"%s%s", {FmtText(text(18123)), FmtText(GetProfessionText(e.byProfession, 0))}), kLine);
    line(FormatCheckedW(u"%s%d", {FmtText(text(18122)), FmtInt(e.byLevel)}), kLine);
    line(FormatCheckedW(text(1914), {FmtText(text(1915)), FmtInt(e.wKillCount)}), 0xFFC08000);
    const SRankTime t = RankLocalTime(e.nTime);
    line(FormatCheckedW(u"%s%0.2d%s%0.2d%s %0.2d:%0.2d",
                        {FmtText(text(1916)), FmtInt(t.month), FmtText(text(18783)), FmtInt(t.day),
                         FmtText(text(18784)), FmtInt(t.hour), FmtInt(t.minute)}),
         kLine);
}

uint32_t& CNUIPeopleRewardSortDlg::RequestStamp()
{
    static uint32_t stamp = 0;
    return stamp;
}

CNUIPeopleRewardSortDlg::~CNUIPeopleRewardSortDlg() = default;

int CNUIPeopleRewardSortDlg::Create()
{
    InitUIWindow("TaskSortDlg", static_cast<DWORD>(-1), static_cast<DWORD>(-1));
    if (!IsInitSucceed() || !IsBuild()) return 0;
    TakeInstance();
    SetScreenMoveRange();
    SetWindowPosition(UI_WNDPOS_CENTER);
    const char16_t* captions[6] = {Quillet_GetStringW(31841),
                                   Quillet_GetStringW(1785),
                                   Quillet_GetStringW(1786),
                                   Quillet_GetStringW(25368),
                                   CaptionText(kShopCaptionRingTasks, u"跑环任务"),
                                   Quillet_GetStringW(1787)};
    CUICtrlRadioButton& head = GetRadioButton(kTabHead);
    for (int i = 0; i < 6; ++i)
    {
        CUICtrlRadioButton& tab = GetRadioButton(kRankTabIds[i]);
        tab.SetCaption(captions[i]);
        tab.SetCaptionShadowColor(0xFF000000);
        tab.SetTab(kRankTabPages[i]);
        if (&tab != &head) head.AddChild(&tab);
    }
    for (DWORD list : {kKindList, kTaskList})
    {
        GetDropList(list).AttachDropListEvent(this);
        GetDropList(list).GetListBox().SetTxtOffset(7, 3);
    }
    const struct
    {
        DWORD id;
        uint32_t text;
    } labels[] = {{59, 1907}, {70, 1858}, {81, 1857}, {92, 1906}, {93, 1856}};
    for (const auto& l : labels) GetLabel(l.id).SetCaption(Quillet_GetStringW(l.text));
    for (int r = 0; r < 9; ++r) GetLabel(82 + static_cast<DWORD>(r)).SetCaption(Quillet_GetStringW(5176 + r));
    GetLabel(91).SetCaption(u"10");
    for (int r = 0; r < kRows; ++r)
    {
        CUICtrlLabel& name = GetLabel(kFirstName + static_cast<DWORD>(r));
        name.RegistryWindow();
        name.SetWindowActive(1);
    }
    FillDropLists();
    if (gFormulaParaSet.g_CustomVersion < 3) DisableWindow(1);
    return 1;
}

void CNUIPeopleRewardSortDlg::FillDropLists()
{
    if (!IsBuild() || !g_SortTaskTable.IsLoaded()) return;
    CUICtrlDropList& kinds = GetDropList(kKindList);
    kinds.Empty();
    for (int k = 0; k < 3; ++k)
    {
        const int at = kinds.AddString(Quillet_GetStringW(1908 + static_cast<uint32_t>(k)));
        if (at >= 0) kinds.SetItemData(at, static_cast<DWORD>(k));
    }
    kinds.SetCurSelect(0);
    CUICtrlDropList& tasks = GetDropList(kTaskList);
    tasks.Empty();
    for (int row = 0; row < static_cast<int>(g_SortTaskTable.GetNumItems()); ++row)
    {
        int id = -1, name = -1;
        g_SortTaskTable.Get(row, 0, id, -1);
        g_SortTaskTable.Get(row, 2, name, -1);
        const int at = tasks.AddString(RankText(static_cast<uint32_t>(name)).c_str());
        if (at >= 0) tasks.SetItemData(at, static_cast<DWORD>(id));
    }
    tasks.SetCurSelect(0);
    m_nGroupKey = -1;
}

void CNUIPeopleRewardSortDlg::SelectReward(int key)
{
    if (!IsBuild()) Create();
    if (key == m_nGroupKey || !g_SortTaskTable.IsLoaded() || !IsBuild()) return;
    m_nGroupKey = key;
    CUICtrlDropList& tasks = GetDropList(kTaskList);
    tasks.Empty();
    for (int row = 0; row < static_cast<int>(g_SortTaskTable.GetNumItems()); ++row)
    {
        int id = -1, group = -1, name = -1;
        g_SortTaskTable.Get(row, 0, id, -1);
        g_SortTaskTable.Get(row, 1, group, -1);
        g_SortTaskTable.Get(row, 2, name, -1);
        if (group != key) continue;
        const int at = tasks.AddString(RankText(static_cast<uint32_t>(name)).c_str());
        if (at >= 0) tasks.SetItemData(at, static_cast<DWORD>(id));
    }
    tasks.SetCurSelect(0);
}

void CNUIPeopleRewardSortDlg::ShowTab(int tab, int show)
{
    if (IsBuild()) GetRadioButton(kTabHead).ShowTab(tab, show);
}

void CNUIPeopleRewardSortDlg::SendRequest(uint32_t task)
{
    SYS_Message(4386, 0, 0, 0xFFFF, &task, sizeof task);
    for (int& count : m_nCount) count = 0;
    Refresh();
}

void CNUIPeopleRewardSortDlg::ShowAndRequest(int show)
{
    if (show && IsBuild())
    {
        GetRadioButton(kRankTab).SetCurState(1);
        if (m_dwSortTask == 0xFFFFFFFFu)
        {
            RequestStamp() = 0;
            CUICtrlDropList& tasks = GetDropList(kTaskList);
            const int row = tasks.GetSelectIndex();
            if (row >= 0) m_dwSortTask = tasks.GetItemData(row);
        }
        const uint32_t now = GetTickCount();
        // An unsigned difference: the tick counter may wrap.
        if (now - RequestStamp() > kRequestGapMs)
        {
            SendRequest(m_dwSortTask);
            RequestStamp() = now;
        }
    }
    CUIWndDialog::ShowWindow(show);
}

void CNUIPeopleRewardSortDlg::ChangeDropList(DWORD)
{
    RequestRanking();
}

void CNUIPeopleRewardSortDlg::RequestRanking()
{
    if (!IsBuild()) return;
    CUICtrlDropList& kinds = GetDropList(kKindList);
    CUICtrlDropList& tasks = GetDropList(kTaskList);
    const int kindRow = kinds.GetSelectIndex();
    const int taskRow = tasks.GetSelectIndex();
    if (kindRow < 0 || taskRow < 0) return;
    const uint32_t task = tasks.GetItemData(taskRow);
    if (task == m_dwSortTask)
        Refresh();
    else
        SendRequest(task);
    m_dwSortTask = task;
}

void CNUIPeopleRewardSortDlg::OnSortData(int, int, int p2, int p3, const void* data, int length)
{
    const int counts[3] = {p2 & 0xFF, (p2 >> 8) & 0xFF, p3 & 0xFF};
    const int64_t need = 4 + static_cast<int64_t>(counts[0] + counts[1] + counts[2]) * sizeof(SRankListEntry);
    if (counts[0] > kRows || counts[1] > kRows || counts[2] > kRows || !data || length < need)
    {
        // The Part's own text goes to the log: a person sees the emptied rows, never it.
        OutputError(0xE0010000, "NUIPeopleRewardSortDlg", __LINE__, "Erro : CNUIPeopleRewardSortDlg::Refresh()");
        for (int& count : m_nCount) count = 0;
        Refresh();
        return;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    std::memcpy(&m_dwSortTask, bytes, 4);
    size_t at = 4;
    for (int k = 0; k < 3; ++k)
    {
        m_nCount[k] = counts[k];
        std::memcpy(m_List[k], bytes + at, static_cast<size_t>(counts[k]) * sizeof(SRankListEntry));
        at += static_cast<size_t>(counts[k]) * sizeof(SRankListEntry);
    }
    Refresh();
}

void CNUIPeopleRewardSortDlg::Refresh()
{
    if (!IsBuild()) return;
    CUICtrlDropList& kinds = GetDropList(kKindList);
    const int row = kinds.GetSelectIndex();
    int kind = row >= 0 ? static_cast<int>(kinds.GetItemData(row)) : 0;
    if (kind < 0 || kind > 2) kind = 0;
    for (int r = 0; r < kRows; ++r)
    {
        CUICtrlLabel& name = GetLabel(kFirstName + static_cast<DWORD>(r));
        CUICtrlLabel& date = GetLabel(kFirstDate + static_cast<DWORD>(r));
        if (r >= m_nCount[kind])
        {
            name.SetCaption(u"");
            date.SetCaption(u"");
            name.ClearItemTootips();
            continue;
        }
        const SRankListEntry& e = m_List[kind][r];
        name.SetCaption(e.Name().c_str());
        UI_ITEM_TOOTIPS_DESC tips(0, nullptr);
        BuildRankTooltip(e, tips);
        date.SetCaption(FormatRankTime(e.nTime).c_str());
        name.SetItemTips(&tips, UI_TIPSPOS_5);
    }
}

void CNUIPeopleRewardSortDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (button == 1 && child >= 0) OnChildClick(static_cast<DWORD>(child));
}

void CNUIPeopleRewardSortDlg::OnChildClick(DWORD id)
{
    if (id == kClose)
    {
        SendTalkEndRequest();
        CUIWndDialog::ShowWindow(0);
        return;
    }
    CNUIRewardTaskDlg* tasks = CNUIRewardTaskDlg::GetInstance();
    for (int i = 0; i < 5; ++i)
        if (id == kRankTabIds[i] && tasks) tasks->ShowPage(kRankTabPages[i], 1);
}

void CNUIPeopleRewardSortDlg::KeyDown(int a, int b, int c, int d)
{
    CUIWndDialog::KeyDown(a, b, c, d);
    if (!IsBuild()) return;
    CUICtrlRadioButton& head = GetRadioButton(kTabHead);
    const int next = c == 0 ? head.GetNextActiveTab(6) : head.GetLastActiveTab(6);
    if (next != -1)
        if (CNUIRewardTaskDlg* tasks = CNUIRewardTaskDlg::GetInstance()) tasks->ShowPage(next, 1);
}

void CNUIPeopleRewardSortDlg::ShowWindow(int show)
{
    if (CNUIRewardTaskDlg* tasks = CNUIRewardTaskDlg::GetInstance())
        tasks->ShowPage(CNUIRewardTaskDlg::kRankPage, show);
    else
        ShowAndRequest(show);
}
