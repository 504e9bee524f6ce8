#include "client/items/boards/NUIRewardTaskDlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "client/common/ClientAccessors.h"
#include "client/common/TableLookups.h"
#include "client/hud/map/NUIRadar.h"
#include "client/hud/tasks/NUITaskList.h"
#include "client/hud/team/NUITeammate.h"
#include "client/items/ShopCaptionTexts.h"
#include "client/items/boards/CallboardDlg.h"
#include "client/items/boards/NUIPeopleRewardSortDlg.h"
#include "client/items/boards/NUIRewardTaskDesc.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "quillet/Combine.h"
#include "quillet/TextRes.h"
#include "rules/data/TableRowLookups.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/TaskTables.h"
#include "system/core/SysMessage.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/text/UIHyperlinkMng.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/clock.h"

namespace
{
constexpr int kTaskPages[5] = {0, 1, 3, 4, 5};
// Word of notice 13545 that keys each of kTaskPages.
constexpr int kTaskPageWord[5] = {2, 0, 1, 3, 4};

int ScaleRewardValue(int value, int level, float factor)
{
    const double scaled = static_cast<double>(value) * (static_cast<double>(level) * factor + 1.0) + 0.5001;
    return static_cast<int>(std::trunc(scaled));
}

std::u16string TaskText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

std::u16string TaskNumber(int64_t value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// Text `id` with "&001" (and "&002") replaced.
std::u16string CombinedText(uint32_t id, const std::u16string& first, const std::u16string* second = nullptr)
{
    char16_t buffer[1024] = {};
    const std::u16string format = TaskText(id);
    format.copy(buffer, std::min<size_t>(format.size(), 1023));
    Quillet_CombineStringW(buffer, first.c_str(), 1);
    if (second) Quillet_CombineStringW(buffer, second->c_str(), 2);
    return buffer;
}

std::u16string CombinedLiteral(const std::u16string& format, const std::u16string& first)
{
    char16_t buffer[512] = {};
    format.copy(buffer, std::min<size_t>(format.size(), 511));
    Quillet_CombineStringW(buffer, first.c_str(), 1);
    return buffer;
}

void TaskBall(const std::u16string& text)
{
    ShowMsgBallText(text.c_str(), 0, -1);
}

std::u16string TaskHighlight(uint32_t id)
{
    return u"&2142188019" + TaskText(id) + u"&199";
}

// The level of the task's task-list entry (0 when none).
int TaskListLevel(int taskId)
{
    CNUITaskList* list = CNUITaskList::GetInstance();
    const STaskListRecord* entry = list ? list->FindTask(taskId) : nullptr;
    return entry ? entry->update.nValue2 : 0;
}

int TaskTableInt(CExcelTableMng& table, int row, int col)
{
    int value = -1;
    table.Get(row, col, value, -1);
    return value;
}

std::u16string TaskMonsterName(int monsterId)
{
    const DWORD text = GetExcelTable10DWORD(static_cast<DWORD>(monsterId), 2, 0xFFFFFFFFu);
    return text == 0xFFFFFFFFu ? std::u16string() : TaskText(text);
}
}  // namespace

void ScaleRewardTaskByLevel(SRewardTaskTableData& task, int level)
{
    if (task.nLevelUp == 0) return;
    for (SRewardTaskMonster& m : task.Monster) m.nNum = ScaleRewardValue(m.nNum, level, task.fMonsterNumGrowth);
    if (task.nNeedTime >= 0) task.nNeedTime = ScaleRewardValue(task.nNeedTime, level, task.fNeedTimeGrowth);
    if (task.nExpPrize >= 0) task.nExpPrize = ScaleRewardValue(task.nExpPrize, level, task.fExpPrizeGrowth);
    if (task.nMoneyPrize >= 0) task.nMoneyPrize = ScaleRewardValue(task.nMoneyPrize, level, task.fMoneyPrizeGrowth);
}

CNUIRewardTaskDlg::~CNUIRewardTaskDlg()
{
    ClearTaskLinks(m_Links);
}

DWORD CNUIRewardTaskDlg::TabOfPage(int page)
{
    switch (page)
    {
        case 0:
            return 17;
        case 1:
            return 18;
        case 3:
            return 19;
        case 4:
            return 24;
        case 5:
            return 26;
        case 6:
            return 25;
        default:
            return 0;
    }
}

int CNUIRewardTaskDlg::PageOfTab(DWORD id)
{
    for (int page : {0, 1, 3, 4, 5, 6})
        if (TabOfPage(page) == id) return page;
    return -1;
}

int CNUIRewardTaskDlg::Create()
{
    InitUIWindow("PeopleRewardDlg", static_cast<DWORD>(-1), static_cast<DWORD>(-1));
    if (!IsInitSucceed() || !IsBuild()) return 0;
    TakeInstance();
    SetScreenMoveRange();
    SetWindowPosition(UI_WNDPOS_CENTER);
    GetButton(kAccept).SetCaption(Quillet_GetStringW(1872));
    GetButton(kGiveUp).SetCaption(Quillet_GetStringW(1871));
    GetButton(kGiveUp).ShowWindow(0);
    GetButton(kNoAction).SetCaption(Quillet_GetStringW(1873));
    CUICtrlListBox& desc = GetListBox(kDescList);
    desc.AttachListBoxEvent(this);
    desc.SetBkTxtColor(0xFF000000);
    desc.SetTxtColor(0xFFE7CD7E);
    CUICtrlListBox& tasks = GetListBox(kTaskList);
    tasks.AttachListBoxEvent(this);
    tasks.SetBkTxtColor(0xFF000000);
    CUICtrlRadioButton& head = GetRadioButton(kTabHead);
    const struct
    {
        int page;
        const char16_t* caption;
    } tabs[] = {{0, Quillet_GetStringW(31841)},
                {1, Quillet_GetStringW(1785)},
                {3, Quillet_GetStringW(1786)},
                {4, Quillet_GetStringW(25368)},
                {5, CaptionText(kShopCaptionRingTasks, u"跑环任务")},
                {6, Quillet_GetStringW(1787)}};
    for (const auto& t : tabs)
    {
        CUICtrlRadioButton& tab = GetRadioButton(TabOfPage(t.page));
        tab.SetCaption(t.caption);
        tab.SetCaptionShadowColor(0xFF000000);
        tab.SetTab(t.page);
        if (&tab != &head) head.AddChild(&tab);
    }
    if (gFormulaParaSet.g_CustomVersion < 3)
        for (int page : {3, 4, 6}) GetRadioButton(TabOfPage(page)).DisableWindow(1);
    if (gFormulaParaSet.g_CustomVersion < 4)
    {
        GetButton(kNoAction).DisableWindow(1);
        GetButton(kNoAction).ShowWindow(0);
    }
    return 1;
}

void CNUIRewardTaskDlg::ClearData()
{
    m_nSelectedTask = -1;
    for (int& row : m_nRow) row = 0;
    for (int& key : m_nKey) key = -1;
    m_RewardTask.Clear();
}

void CNUIRewardTaskDlg::TakeRankingPosition()
{
    if (m_nCurPage != kRankPage) return;
    if (CNUIPeopleRewardSortDlg* rank = CNUIPeopleRewardSortDlg::GetInstance())
        SetWindowPosition(rank->GetX(), rank->GetY());
}

void CNUIRewardTaskDlg::ShowPage(int page, int show)
{
    TakeRankingPosition();
    CNUIPeopleRewardSortDlg* rank = CNUIPeopleRewardSortDlg::GetInstance();
    if (!show)
    {
        ShowWindow(0);
        if (rank) rank->ShowAndRequest(0);
        m_nCurPage = page;
        return;
    }
    if (page != kRankPage)
    {
        if (rank) rank->ShowAndRequest(0);
        ShowPageContent(page);
        ShowWindow(1);
        m_nCurPage = page;
        return;
    }
    if (!rank || rank->IsDisableWindow()) return;
    ShowWindow(0);
    rank->SetWindowPosition(GetX(), GetY());
    rank->ShowAndRequest(1);
    m_nCurPage = kRankPage;
}

void CNUIRewardTaskDlg::ShowPageContent(int page)
{
    if (page < 0 || page > 7) page = 0;
    if (gFormulaParaSet.g_CustomVersion < 3 && page == 3) page = 1;
    if (!IsBuild()) return;
    GetButton(kNoAction).ShowWindow(0);
    m_nCurPage = page;
    if (page == 0 || page == 1 || page == 3 || page == 4 || page == 5)
    {
        GetRadioButton(TabOfPage(page)).SetCurState(1);
        FillTaskList(m_nKey[page]);
        if (page == 5) SelectRemembered();
    }
    GetButton(kAccept).ShowWindow(1);
    GetButton(kGiveUp).ShowWindow(0);
}

void CNUIRewardTaskDlg::SelectRemembered()
{
    CUICtrlListBox& tasks = GetListBox(kTaskList);
    const int row = m_nRow[m_nCurPage >= 0 && m_nCurPage < 8 ? m_nCurPage : 0];
    tasks.SetCurSel(row);
    if (tasks.GetCurSel() < 0) return;
    m_nSelectedTask = static_cast<int>(tasks.GetItemData(row));
    DescribeTask(m_nSelectedTask);
}

void CNUIRewardTaskDlg::FillTaskList(int key)
{
    CUICtrlListBox& tasks = GetListBox(kTaskList);
    tasks.Empty();
    GetListBox(kDescList).Empty();
    m_nSelectedTask = -1;
    const bool sortPage = m_nCurPage == 4;
    CExcelTableMng& table =
        sortPage ? static_cast<CExcelTableMng&>(g_SortTaskTable) : static_cast<CExcelTableMng&>(g_RewardTaskTable);
    if (table.IsLoaded())
        for (int row = 0; row < static_cast<int>(table.GetNumItems()); ++row)
        {
            if (TaskTableInt(table, row, sortPage ? 1 : 32) != key) continue;
            const int id = TaskTableInt(table, row, 0);
            const std::u16string name = TaskText(static_cast<uint32_t>(TaskTableInt(table, row, sortPage ? 2 : 5)));
            if (name.empty()) continue;
            const int level = TaskListLevel(id);
            std::u16string line = name;
            if (sortPage)
            {
                if (level > 0) line += CombinedText(1876, TaskNumber(level + 1));
                line += TaskText(TaskTableInt(table, row, 6) <= 0 ? 1878 : 1877);
            }
            else
            {
                const int type = TaskTableInt(table, row, 1);
                if (type == 10 || type == 13)
                    line += CombinedText(1876, TaskNumber(level > 0 ? level + 1 : 1));
                else
                    line += TaskText(TaskTableInt(table, row, 8) < 1 ? 1878 : 1877);
            }
            const int at = tasks.AddString(line.c_str());
            if (at >= 0) tasks.SetItemData(at, static_cast<DWORD>(id));
        }
    if (m_nCurPage == 0 || m_nCurPage == 1 || m_nCurPage == 3 || m_nCurPage == 4) SelectRemembered();
}

void CNUIRewardTaskDlg::DescribeTask(int taskId)
{
    CUICtrlListBox& desc = GetListBox(kDescList);
    desc.Empty();
    m_RewardTask.Clear();
    if (m_nCurPage == 4)
    {
        m_SortTask.Clear();
        if (GetSortTaskDataByID(static_cast<DWORD>(taskId), m_SortTask)) ShowSortTaskDesc(desc, m_SortTask, &m_Links);
        return;
    }
    if (!GetRewardTaskDataByID(static_cast<DWORD>(taskId), m_RewardTask)) return;
    const int level = TaskListLevel(taskId);
    ScaleRewardTaskByLevel(m_RewardTask, level >= 1 ? level : 0);
    ShowTaskDesc(desc, m_RewardTask);
}

void CNUIRewardTaskDlg::ShowTaskDesc(CUICtrlListBox& list, const SRewardTaskTableData& task)
{
    list.Empty();
    if (!g_RewardTaskTable.IsLoaded()) return;
    std::u16string text;
    if (task.nValue7 > 0 || task.nValue9 > 0)
    {
        text += TaskHighlight(1879);
        if (task.nValue7 > 0) text += u"\n" + CombinedText(1880, TaskNumber(task.nValue7));
        if (task.nValue9 > 0) text += u"\n" + TaskText(1881) + TaskNumber(task.nValue9);
        text += u"\n\n";
    }
    text += TaskHighlight(1882);
    if (task.nNeedTime > 0) text += u"\n" + CombinedText(1883, TaskNumber(task.nNeedTime));
    for (const SRewardTaskMonster& m : task.Monster)
        if (m.nNum > 0)
        {
            const std::u16string name = TaskMonsterName(m.nID);
            text += u"\n" + CombinedText(m.nValue == 0 ? 1884 : 1885, TaskNumber(m.nNum), &name);
        }
    text += u"\n\n" + TaskHighlight(m_nCurPage == 1 ? 1886 : 1887);
    if (task.nExpPrize > 0) text += u"\n" + TaskText(1888) + TaskNumber(task.nExpPrize);
    if (task.nPrestigePrize > 0) text += u"\n" + TaskText(1889) + TaskNumber(task.nPrestigePrize);
    if (task.nMoneyPrize > 0) text += u"\n" + TaskText(1890) + TaskNumber(task.nMoneyPrize);
    bool anyItem = false;
    for (int item : task.nItemPrize) anyItem = anyItem || item > 0;
    if (anyItem)
    {
        text += u"\n" + TaskText(1891);
        for (int item : task.nItemPrize)
            if (item > 0)
            {
                const char16_t* name = GetItemNameText(item);
                text += u"\n" + std::u16string(name ? name : u"");
            }
    }
    if (task.nQuitDeductPrestige > 0)
        text += u"\n\n" + TaskHighlight(1892) + u"\n" + TaskText(1893) + TaskNumber(task.nQuitDeductPrestige);
    text += u"\n\n" + TaskText(32432) + TaskNumber(task.nValue33) + u"\n" + TaskText(32955);
    if (task.nItemDemand > 0)
        if (const char16_t* name = GetItemNameText(task.nItemDemand); name && *name)
            text += u"\n\n" + std::u16string(CaptionText(kShopCaptionNeedsItem, u"需要物品:")) + name;
    list.OpenHyperlink(1);
    ConvertTaskLinks(text, m_Links);
    list.AddString(text.c_str());
}

void CNUIRewardTaskDlg::ShowSortTaskDesc(CUICtrlListBox& list, const SSortTaskTableData& task,
                                         std::vector<uint32_t>* links)
{
    list.Empty();
    list.OpenHyperlink(1);
    if (!g_SortTaskTable.IsLoaded()) return;
    const int32_t* c = task.nCell;
    std::u16string text;
    if (c[4] > 0 && c[5] > 0) text += TaskHighlight(1879);
    if (c[4] > 0) text += u"\n" + TaskText(1894) + TaskNumber(c[4]);
    if (c[5] > 0) text += u"\n" + TaskText(1895) + TaskNumber(c[5]);
    if (!text.empty()) text += u"\n\n";
    text += TaskHighlight(1882);
    if (c[6] > 0)
    {
        const std::u16string name = TaskMonsterName(c[8]);
        text += u"\n" + CombinedText(c[7] == 0 ? 1896 : 1897, TaskNumber(c[6]), &name);
    }
    text += u"\n\n" + TaskHighlight(7009);
    if (c[3] != -1) text += u"\n" + TaskText(static_cast<uint32_t>(c[3]));
    text += u"\n" + TaskText(31843) + u"\n" + TaskText(31844);
    text += u"\n\n" + TaskHighlight(1886);
    AppendSortPrizeTable(text, task);
    if (links) ConvertTaskLinks(text, *links);
    list.AddString(text.c_str());
}

void CNUIRewardTaskDlg::AppendSortPrizeTable(std::u16string& text, const SSortTaskTableData& task)
{
    int rank[10], a[10], b[10], c[10];
    SSortTaskTableData row;
    const bool haveRow = GetSortTaskDataByID(static_cast<DWORD>(task.nCell[0]), row) != 0;
    for (int r = 0; r < 10; ++r)
    {
        rank[r] = r + 1;
        a[r] = b[r] = c[r] = 0;
        SSortTaskPrizeTableData prize;
        if (!haveRow || !GetSortTaskPrizeDataByID(r + 1, prize)) continue;
        auto factor = [](int32_t cell)
        {
            float f = 0.0f;
            std::memcpy(&f, &cell, sizeof f);
            return static_cast<double>(f);
        };
        const double rowA = factor(row.nCell[10]), rowB = factor(row.nCell[9]), rowC = factor(row.nCell[11]);
        const double prizeA = factor(prize.nCell[2]), prizeB = factor(prize.nCell[1]), prizeC = factor(prize.nCell[3]);
        if (rowA > 0 && prizeA > 0) a[r] = static_cast<int>(std::trunc(rowA * prizeA + 0.5));
        if (rowB > 0 && prizeB > 0) b[r] = static_cast<int>(std::trunc(rowB * prizeB + 0.5));
        if (rowC > 0 && prizeC > 0) c[r] = static_cast<int>(std::trunc(rowC * prizeC));
    }
    auto anyPositive = [](const int* v) { return std::any_of(v, v + 10, [](int x) { return x > 0; }); };
    const int shown[4] = {1, anyPositive(a) ? 1 : 0, anyPositive(b) ? 1 : 0, anyPositive(c) ? 1 : 0};
    const std::u16string headers[4] = {TaskText(1873), TaskText(31776), TaskText(31777), TaskText(31778)};
    const char16_t* headerTexts[4] = {headers[0].c_str(), headers[1].c_str(), headers[2].c_str(), headers[3].c_str()};
    int centres[4] = {};
    text += u"\n" + TaskHighlight(31779);
    AppendNumberTable(text, 10, 4, 10, headerTexts, shown, centres, {rank, a, b, c});
}

int CNUIRewardTaskDlg::IsTaskInList(uint32_t key)
{
    const CNUIRadar* radar = dynamic_cast<const CNUIRadar*>(CSystemRadar::m_pSystemRadar);
    if (!radar) return 0;
    const CSortArray<SRadarSceneEntry>& scenes = radar->GetMapView().scenes;
    return scenes.FindByKey(key, 0, scenes.m_nCount) != -1 ? 1 : 0;
}

void CNUIRewardTaskDlg::OnPlaceLink(uint32_t link)
{
    CUIHyperlinkMng* mng = CUIHyperlinkMng::GetUIHyperlinkMng();
    if (!mng || !mng->IsValid(link) || mng->GetHyperlinkType(link) != 7) return;
    const void* data = mng->GetLinkData(link);
    if (!data) return;
    int32_t place[4];
    std::memcpy(place, data, sizeof place);
    auto* radar = dynamic_cast<CNUIRadar*>(CSystemRadar::m_pSystemRadar);
    if (radar && IsTaskInList(static_cast<uint32_t>(place[0])))
        radar->GetMapView().SetFlashMark(2, static_cast<float>(place[1]), static_cast<float>(place[2]),
                                         GetTickCount() + 3000, 2);
    else
        TaskBall(TaskText(1970));
}

void CNUIRewardTaskDlg::ClickListBox()
{
    if (!IsBuild()) return;
    if (GetActiveChildWndIndex() == static_cast<int>(kDescList))
    {
        OnPlaceLink(GetListBox(kDescList).GetCurKeenHyperlinkHandle());
        return;
    }
    CUICtrlListBox& tasks = GetListBox(kTaskList);
    const int row = tasks.GetCurSel();
    if (row < 0) return;
    m_nSelectedTask = static_cast<int>(tasks.GetItemData(row));
    DescribeTask(m_nSelectedTask);
    if (m_nCurPage >= 0 && m_nCurPage < 8) m_nRow[m_nCurPage] = row;
    GetButton(kAccept).ShowWindow(1);
}

void CNUIRewardTaskDlg::ChangeSelect(DWORD, int oldRow, int newRow)
{
    if (newRow == -1 && IsBuild()) GetListBox(kTaskList).SetCurSel(oldRow);
}

void CNUIRewardTaskDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (button == 1 && child >= 0) OnChildClick(static_cast<DWORD>(child));
}

void CNUIRewardTaskDlg::OnChildClick(DWORD id)
{
    const int page = PageOfTab(id);
    if (page == kRankPage)
    {
        ShowPage(kRankPage, 1);
        return;
    }
    if (page >= 0)
    {
        TakeRankingPosition();
        if (CNUIPeopleRewardSortDlg* rank = CNUIPeopleRewardSortDlg::GetInstance()) rank->ShowAndRequest(0);
        ShowPageContent(page);
        ShowWindow(1);
        m_nCurPage = page;
        return;
    }
    if (id == kClose)
    {
        SendTalkEndRequest();
        ShowWindow(0);
    }
    else if (id == kGiveUp)
        GiveUp();
    else if (id == kAccept)
        Accept();
}

void CNUIRewardTaskDlg::Accept()
{
    const CNUITeammate* team = CNUITeammate::GetInstance();
    if (m_nSelectedTask == -1)
        TaskBall(TaskText(26703));
    else if (m_nCurPage == 1 && team && team->GetMemberCount() > 0)
        TaskBall(TaskText(26704));
    else if ((m_nCurPage == 0 || m_nCurPage == 3) && !(team && team->IsLeader()))
        TaskBall(TaskText(26705));
    else
    {
        const int32_t task = m_nSelectedTask;
        SYS_Message(m_nCurPage == 4 ? 4365 : 4381, 0xFFFF, 0xFFFF, 0xFFFF, &task, sizeof task);
        ShowWindow(0);
    }
}

void CNUIRewardTaskDlg::GiveUp()
{
    const int type = m_nCurPage == 3 ? 3 : m_nCurPage == 0 ? 4 : m_nCurPage == 5 ? 5 : 2;
    CNUITaskList* list = CNUITaskList::GetInstance();
    const STaskListRecord* running = list ? list->FindTaskByType(type) : nullptr;
    if (!running)
    {
        TaskBall(TaskText(26701));
        return;
    }
    if (CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg())
        boxes->MessageBoxA(this, static_cast<uintptr_t>(static_cast<uint32_t>(running->update.nTaskID)), nullptr,
                           Quillet_GetStringW(26702), nullptr, 0);
}

void CNUIRewardTaskDlg::OnMessageBoxOK(CUICtrlMessageBox* box)
{
    if (!box) return;
    const uint32_t task = static_cast<uint32_t>(box->GetData());
    SYS_Message(4382, 0xFFFF, 0xFFFF, 0xFFFF, &task, sizeof task);
}

void CNUIRewardTaskDlg::KeyDown(int a, int b, int c, int d)
{
    CUIWndDialog::KeyDown(a, b, c, d);
    if (!IsBuild()) return;
    CUICtrlRadioButton& head = GetRadioButton(kTabHead);
    const int next = c == 0 ? head.GetNextActiveTab(m_nCurPage) : head.GetLastActiveTab(m_nCurPage);
    if (next != -1) ShowPage(next, 1);
}

void CNUIRewardTaskDlg::OnNotice(int id, int p1, int p2, int p3, const void* data, int length)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (id == 13527)
        OnResult(p1, p2, p3, bytes, length);
    else if (id == 13529)
        OnTaskRemoved(p1, bytes, length);
    else if (id == 13545)
    {
        if (!bytes || length < 20) return;
        int32_t words[5];
        std::memcpy(words, bytes, sizeof words);
        CNUIPeopleRewardSortDlg* rank = CNUIPeopleRewardSortDlg::GetInstance();
        for (int i = 0; i < 5; ++i)
        {
            const int page = kTaskPages[i];
            const int key = words[kTaskPageWord[i]];
            if (IsBuild()) GetRadioButton(kTabHead).ShowTab(page, key != -1);
            if (rank) rank->ShowTab(page, key != -1);
            m_nKey[page] = key;
        }
        const int cur = m_nCurPage;
        if ((cur == 0 || cur == 1 || cur == 3 || cur == 4 || cur == 5) && m_nKey[cur] == -1)
            m_nCurPage = IsBuild() ? GetRadioButton(kTabHead).GetNextActiveTab(cur) : -1;
        if (rank) rank->SelectReward(m_nKey[4]);
        const CCallboardDlg* board = CCallboardDlg::GetInstance();
        if (!(board ? board->IsActive() : IsShown())) ShowPage(m_nCurPage, 1);
    }
}

void CNUIRewardTaskDlg::OnResult(int p1, int p2, int p3, const uint8_t* data, int length)
{
    auto word = [&](int n) -> uint32_t
    {
        uint32_t v = 0;
        std::memcpy(&v, data + 4 * n, 4);
        return v;
    };
    auto has = [&](int words) { return data && length >= 4 * words; };
    if (p1 == 1)
    {
        if (!has(1)) return;
        const int task = static_cast<int>(word(0));
        // A reward task's name, else a sort task's.
        int nameText = GetRewardTaskField5(task);
        if (nameText == -1) nameText = GetExcelTable28Value(task);
        const std::u16string name = TaskText(static_cast<uint32_t>(nameText));
        std::u16string text;
        switch (GetTaskTypeByID(task))
        {
            case 10:
                text = CombinedText(31781, name);
                break;
            case 13:
                text = CombinedLiteral(CaptionText(kShopCaptionNewRing, u"您到一个新的跑环任务&001："), name);
                break;
            default:
                // Every task taken is told, whatever its type.
                text = CombinedText(26711, name);
                break;
        }
        const uint32_t click[2] = {static_cast<uint32_t>(task), 2};
        ShowMsgBall(text.c_str(), 0, 12, reinterpret_cast<const char16_t*>(click), 4);
        return;
    }
    switch (p2)
    {
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
            TaskBall(TaskText(static_cast<uint32_t>(26710 + p2)));
            break;
        case 8:
        {
            const CNUITeammate* team = CNUITeammate::GetInstance();
            for (int i = 1; i < p3 && has(i + 1); ++i)
            {
                const char16_t* member = team ? team->GetMemberName(word(i)) : nullptr;
                TaskBall(CombinedText(26718, member ? member : u""));
            }
            break;
        }
        case 9:
            if (has(2)) TaskBall(CombinedText(26719, TaskNumber(word(1))));
            break;
        case 10:
            TaskBall(TaskText(1905));
            break;
        case 11:
        {
            if (!has(2)) return;
            const int task = static_cast<int>(word(0));
            int nameId = GetRewardTaskField5(task);
            if (nameId == -1) nameId = GetExcelTable28Value(task);
            const std::u16string amount = TaskNumber(word(1));
            if (nameId != -1)
            {
                const std::u16string name = TaskText(static_cast<uint32_t>(nameId));
                TaskBall(CombinedText(31782, amount, &name));
            }
            else
                TaskBall(CombinedText(31783, amount));
            break;
        }
        case 12:
        {
            if (!has(2)) return;
            const std::u16string second = TaskNumber(word(1));
            TaskBall(CombinedText(31784, TaskNumber(word(0)), &second));
            TaskBall(TaskText(31785));
            break;
        }
        case 13:
            TaskBall(CaptionText(kShopCaptionNoTaskItem, u"您没有任务需求指定的物品，不能接这个挑战任务。"));
            break;
        case 14:
            TaskBall(CaptionText(kShopCaptionTaskFull, u"您的该任务的级别已满，不能再接。"));
            break;
        default:
            break;
    }
}

void CNUIRewardTaskDlg::OnTaskRemoved(int p1, const uint8_t* data, int length)
{
    const CSceneObj* player = GetLocalPlayer();
    if (!player || !data || length < 8) return;
    uint32_t who = 0, task = 0;
    std::memcpy(&who, data, 4);
    std::memcpy(&task, data + 4, 4);
    const int nameId = GetRewardTaskField5(static_cast<int>(task));
    const std::u16string name = nameId == -1 ? std::u16string() : TaskText(static_cast<uint32_t>(nameId));
    // A notice naming no task, or no member of the team, shows no sentence with a hole.
    if (name.empty()) return;
    if (who == player->GetCRID())
    {
        if (p1 == 1 || p1 == 2) TaskBall(CombinedText(p1 == 1 ? 26706 : 26707, name));
        return;
    }
    const CNUITeammate* team = CNUITeammate::GetInstance();
    const char16_t* member = team ? team->GetMemberName(who) : nullptr;
    if (!member || !*member) return;
    TaskBall(CombinedText(26708, member, &name));
}

void SendTalkEndRequest()
{
    SYS_Message(4273, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
}
