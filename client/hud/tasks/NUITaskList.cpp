#include "client/hud/tasks/NUITaskList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "base/time/GameClock.h"
#include "client/common/CameraSaveIni.h"
#include "client/common/CheckedFormatW.h"
#include "client/common/ClientAccessors.h"
#include "client/common/TableLookups.h"
#include "client/hud/map/NUIRadar.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/hud/tasks/NUITaskCue.h"
#include "client/hud/tasks/TaskCaptionTexts.h"
#include "client/hud/tasks/TaskDescText.h"
#include "client/hud/team/NUITeammate.h"
#include "client/items/boards/NUIRewardTaskDlg.h"
#include "client/player/CheckerEx.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableData.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/TableRowLookups.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlLine.h"
#include "ui/controls/UICtrlListBox.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/core/UICore.h"
#include "ui/text/UIHyperlinkMng.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "vantor/VantorConfig.h"

namespace
{
constexpr const char* kTaskTrackSection = "TaskRadarPosTips";
constexpr const char* kRecordTrackSection = "TaskRewardRadarPosTips";

int ScaleTaskValue(int value, float growth, int level)
{
    return static_cast<int>((1.0f + static_cast<float>(level) * growth) * static_cast<float>(value) + 0.5001f);
}

// The record's name and text with "&001" replaced by it.
std::u16string TaskBallText(DWORD textId, int nameId)
{
    std::u16string text;
    if (const char16_t* t = Quillet_GetStringW(textId)) text = t;
    std::u16string name;
    if (const char16_t* n = Quillet_GetStringW(static_cast<DWORD>(nameId))) name = n;
    if (const size_t at = text.find(u"&001"); at != std::u16string::npos) text.replace(at, 4, name);
    return text;
}

// A ball with the task link (task id, 2, group) as 6 UTF-16 units.
void ShowTaskLinkBall(const std::u16string& text, int type, int taskId, int group)
{
    const int32_t words[3] = {taskId, 2, group};
    char16_t link[6];
    std::memcpy(link, words, sizeof words);
    ShowMsgBall(text.c_str(), static_cast<uint32_t>(type), 12, link, 6);
}

void TaskCueTrack(int taskId, int group)
{
    if (CNUITaskCue* cue = CNUITaskCue::GetInstance()) cue->TrackTask(taskId, group);
}

void TaskCueForget()
{
    if (CNUITaskCue* cue = CNUITaskCue::GetInstance()) cue->ForgetTrackedTask();
}

int32_t TaskWordAt(const void* data, int length, int offset)
{
    int32_t value = 0;
    if (data && offset >= 0 && offset + 4 <= length) std::memcpy(&value, static_cast<const uint8_t*>(data) + offset, 4);
    return value;
}

// Copies at most `size` bytes of the body (what it holds of them) over `out`.
void CopyTaskBody(void* out, size_t size, const void* data, int length)
{
    if (!data || length <= 0) return;
    std::memcpy(out, data, std::min(size, static_cast<size_t>(length)));
}

std::u16string RecordNumber(int value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string RecordText(int textId)
{
    const char16_t* text = textId >= 0 ? Quillet_GetStringW(static_cast<DWORD>(textId)) : nullptr;
    return text ? text : u"";
}

// Text `textId` with "&001", "&002", ... replaced by the values in order.
std::u16string RecordFill(int textId, std::initializer_list<std::u16string> values)
{
    std::u16string text = RecordText(textId);
    int k = 1;
    for (const std::u16string& v : values)
    {
        char marker[8];
        std::snprintf(marker, sizeof marker, "&%03d", k++ % 1000);
        const std::u16string what(marker, marker + 4);
        for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + v.size()))
            text.replace(at, what.size(), v);
    }
    return text;
}

// The NPC table's name of a monster (column 2).
std::u16string RecordMonsterName(int monsterId)
{
    return RecordText(
        GetExcelTextTableDataInt(static_cast<ENUM_EXCELTEXTTABLETYPE>(10), static_cast<DWORD>(monsterId), 2, nullptr));
}

std::u16string RecordHeading(int textId)
{
    return u"&2142188019" + RecordText(textId) + u"&199";
}

// A text with its kind-14 position tags made links into `block`.
// Makes the position links (kind 7: map, x, y and the task's title) of a task text.
auto TaskPositionLinkMaker(int32_t titleId)
{
    return [titleId](int32_t map, int32_t x, int32_t y, const std::u16string& label)
    {
        CUIHyperlinkMng* links = CUIHyperlinkMng::GetUIHyperlinkMng();
        const uint32_t id = links ? links->CreateHyperlink() : 0;
        if (!id) return std::u16string();
        const int32_t plus[4] = {map, x, y, titleId};
        UIHyperlinkDesc desc;
        desc.bUsed = 1;
        desc.nType = 7;
        desc.SetPlusData(plus, 7);
        links->SetHyperlinkDesc(id, desc);
        return std::u16string(links->FormatHyperlink(id, label.c_str()).GetString());
    };
}

std::u16string RecordLinkedText(int textId, STaskPositionBlock& block)
{
    STaskTextContext context;
    const CChecker* checker = CChecker::GetChecker();
    if (const CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr)
        context.currentScene = static_cast<int32_t>(player->GetSceneID());
    context.titleID = block.nTitleID;
    const int32_t titleId = block.nTitleID;
    context.makeLink = TaskPositionLinkMaker(titleId);
    return ExpandTaskMarkup(RecordText(textId), context, block);
}

void SendRecordPositions(CNUIRadar& radar, const STaskPositionBlock& block)
{
    STaskMarkPositions marks;
    for (int i = 0; i < block.nCount && i < STaskPositionBlock::kMax; ++i)
    {
        marks.x[i] = block.fX[i];
        marks.y[i] = block.fY[i];
        marks.sceneId[i] = static_cast<DWORD>(block.nMapID[i]);
    }
    marks.textId = block.nTitleID;
    radar.SetTaskMarks(block.nTaskID, block.nCount, marks);
}

CCameraSaveIni* TaskTrackIni()
{
    CCameraSaveIni* ini = g_pCameraSaveIni ? g_pCameraSaveIni : &g_CameraSaveIni;
    ini->Open();
    return ini->IsOpen() ? ini : nullptr;
}
}  // namespace

int GetTaskGroup(int taskId)
{
    const int t = GetTaskTypeByID(taskId) + 1;
    switch (t)
    {
        case 1:
            return 1;
        case 11:
        case 12:
        case 13:
        case 14:
            return t - 9;
        case 16:
            return 6;
        default:
            return 0;
    }
}

void ApplyTaskLevel(SRewardTaskTableData& row, int level)
{
    if (!row.nLevelUp) return;
    for (SRewardTaskMonster& m : row.Monster) m.nNum = ScaleTaskValue(m.nNum, row.fMonsterNumGrowth, level);
    if (row.nNeedTime >= 0) row.nNeedTime = ScaleTaskValue(row.nNeedTime, row.fNeedTimeGrowth, level);
    if (row.nExpPrize >= 0) row.nExpPrize = ScaleTaskValue(row.nExpPrize, row.fExpPrizeGrowth, level);
    if (row.nMoneyPrize >= 0) row.nMoneyPrize = ScaleTaskValue(row.nMoneyPrize, row.fMoneyPrizeGrowth, level);
}

STaskUnit* FindPlayerTask(int taskId)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return nullptr;
    for (STaskUnit& task : data->GetTaskList())
        if (static_cast<int>(task.dwTaskID) == taskId) return &task;
    return nullptr;
}

CNUITaskList::CNUITaskList()
{
    const CGameClock* clock = CGameClock::GetClock();
    m_fLastRemind = clock ? clock->GetAppTime() : 0.0f;
}

CNUITaskList::~CNUITaskList()
{
    if (CUICore* core = CUICore::GetUICore(); core && m_bAdded) core->DelTask(this);
}

void CNUITaskList::uicore_task()
{
    if (!m_bCreated) return;
    const CGameClock* clock = CGameClock::GetClock();
    const float now = clock ? clock->GetAppTime() : 0.0f;
    CNUIQuickBar* bar = CNUIQuickBar::GetInstance();
    if (now - m_fLastRemind < kRemindSeconds || !bar) return;
    if (!bar->IsButtonBlinking(29) && !m_CurrentTasks.empty()) bar->BlinkButton(29, 500, 0);
    if (const CPlayerData* data = CPlayerData::GetPlayerData())
    {
        if (!bar->IsButtonBlinking(28) && data->GetRemindFlag(0)) bar->BlinkButton(28, 500, 0);
        if (!bar->IsButtonBlinking(25) && data->GetRemindFlag(1)) bar->BlinkButton(25, 500, 0);
    }
    m_fLastRemind = now;
}

int CNUITaskList::Create()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("NUI_TASKLIST_1")) return 0;
    const int w = GetAppWinCx();
    const int h = GetAppWinCy();
    SetWindowPosition((w - 366) / 2, (h - 402) / 2);
    SetScreenMoveRange();
    GetButton(kAbandon).ShowWindow(0);
    GetButton(kAbandon).SetTootips(Quillet_GetStringW(1964));
    CUICtrlCheckBox& track = GetCheckBox(kTrackBox);
    track.SetTootips(Quillet_GetStringW(1966));
    track.SetState(0);
    for (int i = 0; i < kRows; ++i) GetLabel(kFirstRow + static_cast<DWORD>(i)).RegistryWindow();
    SetHeadings(Quillet_GetStringW(7009), Quillet_GetStringW(7010));
    GetButton(kRequest).SetCaption(Quillet_GetStringW(31790));
    GetListBox(kDescription).Empty();
    GetListBox(kDescription).AttachListBoxEvent(this);
    m_CurrentTasks.clear();
    m_FinishedTasks.clear();
    static constexpr DWORD kTabRadios[4] = {63, 64, 67, 69};
    const char16_t* captions[4] = {Quillet_GetStringW(8452), Quillet_GetStringW(8453), Quillet_GetStringW(1965),
                                   CaptionText(kCaptionHonourTab, u"荣誉榜")};
    CUICtrlRadioButton& head = GetRadioButton(kTabRadios[0]);
    for (int i = 0; i < 4; ++i)
    {
        CUICtrlRadioButton& radio = GetRadioButton(kTabRadios[i]);
        radio.SetCaption(captions[i]);
        radio.SetCaptionColor(0xFF000000u, 0);
        if (i > 0 && GetChild(static_cast<int>(kTabRadios[i])) && GetChild(63)) head.GetEnd()->AddChild(&radio);
    }
    head.SetCurState(1);
    CUICtrlScrollBar& bar = GetScrollBar(kScroll);
    bar.SetRange(0, 0, kRows);
    bar.SetPos(0);
    bar.AttachScrollBarEvent(this);
    const char16_t* const kRollLetters[3] = {CaptionText(kCaptionHonourRoll1, u"荣"),
                                             CaptionText(kCaptionHonourRoll2, u"誉"),
                                             CaptionText(kCaptionHonourRoll3, u"榜")};
    for (int i = 0; i < 3; ++i)
    {
        CUICtrlLabel& label = GetLabel(kFirstRollLabel + static_cast<DWORD>(i));
        label.RegistryWindow();
        label.SetCaptionStyle(1);
        label.SetTextColor(0xFFFF0000u);
        label.SetLabelString(kRollLetters[i]);
        label.ShowWindow(0);
    }
    if (CUICore* core = CUICore::GetUICore(); core && !m_bAdded) core->AddTask(this);
    m_bCreated = 1;
    SYS_Message(4573, 0, 0, 0xFFFF, nullptr, 0);
    return 1;
}

void CNUITaskList::SetHeadings(const char16_t* a, const char16_t* b)
{
    GetLabel(kHeadingA).SetLabelString(a);
    GetLabel(kHeadingB).SetLabelString(b);
}

void CNUITaskList::SetScrollRange(int count)
{
    GetScrollBar(kScroll).SetRange(0, count > kRows ? count - kRows : 0, kRows);
}

std::vector<const STaskListRecord*> CNUITaskList::ListedRecords() const
{
    std::vector<const STaskListRecord*> out;
    for (const STaskListRecord& r : m_Records)
        if (r.update.nTaskID != -1 && r.update.nValue10 != -1) out.push_back(&r);
    return out;
}

int CNUITaskList::EntryCount() const
{
    switch (m_nTab)
    {
        case 0:
            return static_cast<int>(m_CurrentTasks.size());
        case 1:
            return static_cast<int>(m_FinishedTasks.size());
        case 2:
            return static_cast<int>(ListedRecords().size());
        default:
            return m_nRankCount;
    }
}

void CNUITaskList::ShowWindow(int show)
{
    if (!m_bCreated) return;
    m_bShown = show ? 1 : 0;
    if (m_bShown)
    {
        if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance()) bar->StopBlink(29);
        RefreshRows();
    }
    CUIWndDialog::ShowWindow(m_bShown);
    if (g_pOpenSystemButtons) g_pOpenSystemButtons->SetDialogHidden(4, m_bShown ? 0 : 1);
}

void CNUITaskList::ClealLogicData()
{
    m_nSelCurrentID = -1;
    m_nSelFinishedID = -1;
    m_nSelRecordID = -1;
    m_nSelRecordGroup = 0;
    m_nTab = 0;
    m_CurrentTasks.clear();
    m_FinishedTasks.clear();
    m_CurrentIndexes.clear();
    m_Records.clear();
    if (m_bCreated)
    {
        GetScrollBar(kScroll).SetRange(0, 0, kRows);
        GetRadioButton(63).SetCurState(1);
    }
    if (CNUIRadar* radar = CNUIRadar::GetInstance()) radar->ClearTaskMarks();
    if (CNUIRewardTaskDlg* reward = CNUIRewardTaskDlg::GetInstance()) reward->ClearData();
}

void CNUITaskList::KeyDown(int, int, int back, int)
{
    if (!m_bCreated) return;
    PlaySoundInUI(574, 0, static_cast<ENUM_SORREL_PLAYMODE>(0));
    const int tab = m_nTab > 2 ? 0 : m_nTab;
    SetTab(back ? (tab + 2) % 3 : (tab + 1) % 3);
}

void CNUITaskList::SetTab(int tab)
{
    if (!m_bCreated) return;
    GetButton(kAbandon).ShowWindow(0);
    GetButton(kRequest).ShowWindow(0);
    m_nTab = tab == 0 || tab == 2 || tab == 3 ? tab : 1;
    switch (m_nTab)
    {
        case 0:
            SetHeadings(Quillet_GetStringW(7009), Quillet_GetStringW(7010));
            GetRadioButton(63).SetCurState(1);
            SetScrollRange(static_cast<int>(m_CurrentTasks.size()));
            break;
        case 2:
            SetHeadings(Quillet_GetStringW(1968), Quillet_GetStringW(1969));
            GetRadioButton(67).SetCurState(1);
            SetScrollRange(0);
            break;
        case 3:
            SetHeadings(CaptionText(kCaptionRanking, u"排名信息"), u"");
            GetRadioButton(69).SetCurState(1);
            SetScrollRange(0);
            break;
        default:
            SetHeadings(Quillet_GetStringW(15988), Quillet_GetStringW(15989));
            GetRadioButton(64).SetCurState(1);
            SetScrollRange(static_cast<int>(m_FinishedTasks.size()));
            break;
    }
    GetCheckBox(kTrackBox).ShowWindow(0);
    GetScrollBar(kScroll).SetPos(0);
    RefreshRows();
}

void CNUITaskList::RefreshRows()
{
    ++m_nRedraws;
    if (!m_bCreated) return;
    GetButton(kRequest).ShowWindow(0);
    GetButton(kAbandon).ShowWindow(0);
    GetCheckBox(kTrackBox).ShowWindow(0);
    const bool roll = m_nTab == 3;
    for (int i = 0; i < kRows; ++i)
    {
        GetLabel(kFirstRow + static_cast<DWORD>(i)).ShowWindow(roll ? 0 : 1);
        if (i < kRows - 1) GetLine(kFirstSeparator + static_cast<DWORD>(i)).ShowWindow(roll ? 0 : 1);
    }
    for (int i = 0; i < 3; ++i) GetLabel(kFirstRollLabel + static_cast<DWORD>(i)).ShowWindow(roll ? 1 : 0);
    CUICtrlListBox& box = GetListBox(kDescription);
    if (roll)
    {
        box.Empty();
        for (int i = 0; i < m_nRankCount && i < static_cast<int>(m_RankEntries.size()); ++i)
        {
            const STaskRankEntry& e = m_RankEntries[static_cast<size_t>(i)];
            if (e.nScore <= 0) continue;
            char16_t name[21] = {};
            std::memcpy(name, e.szName, sizeof e.szName);
            const char16_t* format = e.nStyle < 0 ? CaptionText(kCaptionRankLine, u"NO.%d:姓名%s：,积分:%d")
                                                  : CaptionText(kCaptionRankLineNamed, u"NO.%d:姓名：%s,积分:%d");
            const std::u16string line = FormatCheckedW(format, {FmtInt(e.nPlace), FmtText(name), FmtInt(e.nScore)});
            box.AddString(line.c_str());
        }
        return;
    }
    const int count = EntryCount();
    const int pos = static_cast<int>(GetScrollBar(kScroll).GetPos());
    const std::vector<const STaskListRecord*> records = ListedRecords();
    for (int i = 0; i < kRows; ++i)
    {
        CUICtrlLabel& row = GetLabel(kFirstRow + static_cast<DWORD>(i));
        const int entry = pos + i;
        if (entry < 0 || entry >= count)
        {
            row.SetLabelString(u"");
            row.SetTextColor(kNormalColor);
            continue;
        }
        if (m_nTab == 2)
        {
            const STaskListRecord& r = *records[static_cast<size_t>(entry)];
            const char16_t* name = Quillet_GetStringW(static_cast<uint32_t>(r.nNameID));
            row.SetLabelString(name ? name : u"");
            const bool selected = r.update.nTaskID == m_nSelRecordID && r.nGroup == m_nSelRecordGroup;
            row.SetTextColor(selected ? kSelectedColor : kGreyColor);
            continue;
        }
        const STaskUnit& t =
            m_nTab == 0 ? m_CurrentTasks[static_cast<size_t>(entry)] : m_FinishedTasks[static_cast<size_t>(entry)];
        const char16_t* title = Quillet_GetStringW(t.dwNameID);
        row.SetLabelString(title ? title : u"");
        const int selectedId = m_nTab == 0 ? m_nSelCurrentID : m_nSelFinishedID;
        row.SetTextColor(static_cast<int>(t.dwTaskID) == selectedId ? kSelectedColor
                         : m_nTab == 0                              ? kNormalColor
                                                                    : kGreyColor);
    }
    int selected = -1;
    if (m_nTab == 2)
    {
        for (size_t i = 0; i < records.size(); ++i)
            if (records[i]->update.nTaskID == m_nSelRecordID && records[i]->nGroup == m_nSelRecordGroup)
                selected = static_cast<int>(i);
    }
    else
    {
        const std::vector<STaskUnit>& tasks = m_nTab == 0 ? m_CurrentTasks : m_FinishedTasks;
        const int selectedId = m_nTab == 0 ? m_nSelCurrentID : m_nSelFinishedID;
        for (size_t i = 0; i < tasks.size(); ++i)
            if (static_cast<int>(tasks[i].dwTaskID) == selectedId) selected = static_cast<int>(i);
        if (selected < 0 && !tasks.empty()) selected = 0;
    }
    SelectEntry(selected);
}

void CNUITaskList::SelectEntry(int entry)
{
    if (!m_bCreated) return;
    GetButton(kAbandon).ShowWindow(0);
    const int pos = static_cast<int>(GetScrollBar(kScroll).GetPos());
    for (int i = 0; i < kRows; ++i)
        GetLabel(kFirstRow + static_cast<DWORD>(i)).SetTextColor(m_nTab == 1 ? kGreyColor : kNormalColor);
    if (entry >= pos && entry < pos + kRows)
        GetLabel(kFirstRow + static_cast<DWORD>(entry - pos)).SetTextColor(kSelectedColor);
    GetListBox(kDescription).Empty();
    if (m_nTab == 0 && entry >= 0 && entry < static_cast<int>(m_CurrentTasks.size()))
    {
        const STaskUnit& task = m_CurrentTasks[static_cast<size_t>(entry)];
        m_nSelCurrentID = static_cast<int>(task.dwTaskID);
        GetCheckBox(kTrackBox).SetState(task.nFlag ? 1 : 0);
        DescribeTask(task);
    }
    else if (m_nTab == 1 && entry >= 0 && entry < static_cast<int>(m_FinishedTasks.size()))
    {
        const STaskUnit& task = m_FinishedTasks[static_cast<size_t>(entry)];
        CUICtrlListBox& box = GetListBox(kDescription);
        const char16_t* title = Quillet_GetStringW(task.dwNameID);
        box.AddString(title ? title : u"");
        const auto dateLine = [](DWORD textId, uint32_t packed)
        {
            char date[16];
            std::snprintf(date, sizeof date, "%04u-%02u-%02u", packed >> 16, (packed >> 8) & 0xFFu, packed & 0xFFu);
            const char16_t* text = Quillet_GetStringW(textId);
            return std::u16string(text ? text : u"") + std::u16string(date, date + std::strlen(date));
        };
        box.AddString(dateLine(15990, static_cast<uint32_t>(task.nTaskValue[0])).c_str());
        box.AddString(dateLine(15991, static_cast<uint32_t>(task.nTaskValue[1])).c_str());
        m_nSelFinishedID = static_cast<int>(task.dwTaskID);
        DescribeTask(task);
    }
    else if (m_nTab == 2)
    {
        const std::vector<const STaskListRecord*> records = ListedRecords();
        if (entry >= 0 && entry < static_cast<int>(records.size()))
        {
            const STaskListRecord& r = *records[static_cast<size_t>(entry)];
            m_nSelRecordID = r.update.nTaskID;
            m_nSelRecordGroup = r.nGroup;
            GetCheckBox(kTrackBox).SetState(r.nTrack ? 1 : 0);
            DescribeRecord(r);
        }
    }
    GetListBox(kDescription).SetFirstShowLine(0);
}

void CNUITaskList::DescribeTask(const STaskUnit& task)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    STaskUnit* own = FindPlayerTask(static_cast<int>(task.dwTaskID));
    if (own) own->nReserve2 = 0;
    const char16_t* source = Quillet_GetStringW(static_cast<uint32_t>(task.nValue));
    std::u16string text = source ? source : u"";
    if (!ReplaceTaskParams(text, task)) return;
    STaskTextContext context;
    const CChecker* checker = CChecker::GetChecker();
    const CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    if (player)
    {
        const char16_t* name = player->GetNameText();
        context.playerName = name ? name : u"";
        context.currentScene = static_cast<int32_t>(player->GetSceneID());
    }
    context.itemCount = [data](uint32_t itemId)
    {
        int count = 0;
        for (int panel : {1, 16, 17, 18, 32, 2})
        {
            const CPointerArray* list = data ? data->GetPDItemPanel(panel, nullptr) : nullptr;
            for (DWORD i = 0; list && i < list->GetNumber(); ++i)
                if (const auto* item = static_cast<const SPDItem*>(list->GetPointer(i));
                    item && item->GetExcelID() == itemId)
                    count += static_cast<int>(item->GetCurNum());
        }
        return count;
    };
    const int32_t titleId = static_cast<int32_t>(task.dwNameID);
    context.titleID = titleId;
    context.makeLink = TaskPositionLinkMaker(titleId);
    STaskPositionBlock block;
    block.nTaskID = static_cast<int32_t>(task.dwTaskID);
    block.nTitleID = titleId;
    const std::u16string shown = ExpandTaskMarkup(text, context, block);
    CUICtrlCheckBox& box = GetCheckBox(kTrackBox);
    box.ShowWindow(0);
    GetButton(kAbandon).ShowWindow(0);
    if (m_nTab == 0)
    {
        m_nSelCurrentID = static_cast<int>(task.dwTaskID);
        box.SetState(task.nFlag ? 1 : 0);
        box.ShowWindow(block.nCount > 0 ? 1 : 0);
        if (own) own->nReserve2 = block.nCount > 0 ? 1 : 0;
        box.SetTootips(Quillet_GetStringW(box.IsSelect() ? 1967 : 1966));
        if (task.nState) GetButton(kAbandon).ShowWindow(1);
    }
    else if (m_nTab == 1)
        m_nSelFinishedID = static_cast<int>(task.dwTaskID);
    m_PositionBlock = block;
    if (CNUIRadar* radar = CNUIRadar::GetInstance(); radar && box.IsSelect() && m_nTab == 0 && block.nCount > 0)
    {
        STaskMarkPositions marks;
        for (int i = 0; i < block.nCount; ++i)
        {
            marks.x[i] = block.fX[i];
            marks.y[i] = block.fY[i];
            marks.sceneId[i] = static_cast<DWORD>(block.nMapID[i]);
        }
        marks.textId = block.nTitleID;
        radar->SetTaskMarks(block.nTaskID, block.nCount, marks);
    }
    GetListBox(kDescription).AddString(shown.c_str());
}

void CNUITaskList::DescribeRecord(const STaskListRecord& record)
{
    if (!m_bCreated) return;
    CUICtrlCheckBox& box = GetCheckBox(kTrackBox);
    box.SetState(0);
    box.ShowWindow(0);
    GetButton(kRequest).ShowWindow(0);
    CUICtrlListBox& list = GetListBox(kDescription);
    list.Empty();
    if (record.update.nTaskID == -1) return;
    const int status = record.update.nValue10;
    const bool sort = record.nGroup == 6;
    if (!sort && (status == 3 || status == 4))
    {
        GetButton(kRequest).ShowWindow(1);
        if (CNUIRewardTaskDlg* ring = CNUIRewardTaskDlg::GetInstance()) ring->ShowTaskDesc(list, record.row);
    }
    if (!GetExcelTextTableFromType(static_cast<ENUM_EXCELTEXTTABLETYPE>(10), nullptr)) return;
    STaskPositionBlock block;
    block.nTaskID = record.update.nTaskID;
    block.nTitleID = record.nNameID;
    std::u16string text;
    const auto section = [&text](const std::u16string& part)
    {
        if (!text.empty()) text += u"\n\n";
        text += part;
    };
    if (sort)
    {
        SSortTaskTableData row;
        std::memcpy(static_cast<void*>(&row), &record.row, sizeof row);
        const int low = row.nCell[4], high = row.nCell[5];
        if (low > 0 || high > 0)
        {
            std::u16string part = low > 0 && high > 0 ? RecordHeading(1879) : std::u16string();
            if (low > 0) part += (part.empty() ? u"" : u"\n") + RecordText(1894) + RecordNumber(low);
            if (high > 0) part += (part.empty() ? u"" : u"\n") + RecordText(1895) + RecordNumber(high);
            section(part);
        }
        if (row.nCell[3] >= 0 && status == 2)
            section(RecordHeading(1973) + u"\n" + RecordLinkedText(row.nCell[3], block));
        section(RecordHeading(1882) + u"\n" +
                RecordFill(1980, {RecordNumber(row.nCell[1]), RecordMonsterName(row.nCell[8])}));
        if (status >= 0 && status <= 3) text += u"\n\n" + RecordHeading(1974 + status);
        if (record.update.nValue6 > 0)
            text += u"\n" + RecordFill(row.nCell[7] ? 1962 : 1961,
                                       {RecordNumber(record.update.nValue6), RecordMonsterName(row.nCell[8])});
    }
    else
    {
        const SRewardTaskTableData& row = record.row;
        if (row.nValue7 > 0 || row.nValue9 > 0)
            section(RecordHeading(1879) + u"\n" + RecordFill(1880, {RecordNumber(row.nValue7)}) + u"\n" +
                    RecordText(1881) + RecordNumber(row.nValue9));
        if (row.nValue6 != -1 && status == 2)
            section(RecordHeading(1973) + u"\n" + RecordLinkedText(row.nValue6, block));
        std::u16string needs = RecordHeading(1882);
        if (row.nNeedTime > 0) needs += u"\n" + RecordFill(1883, {RecordNumber(row.nNeedTime)});
        for (const SRewardTaskMonster& m : row.Monster)
            if (m.nNum > 0)
                needs += u"\n" + RecordFill(m.nValue ? 1885 : 1884, {RecordNumber(m.nNum), RecordMonsterName(m.nID)});
        section(needs);
        if (status >= 0 && status <= 3) text += u"\n\n" + RecordHeading(1974 + status);
        if (record.update.nValue3 > 0)
            text += u"\n" + RecordText(1978) + RecordNumber(std::min(record.update.nValue3, row.nNeedTime)) +
                    RecordText(18766);
        const int32_t progress[4] = {record.update.nValue6, record.update.nValue7, record.update.nValue8,
                                     record.update.nValue9};
        for (int i = 0; i < SRewardTaskTableData::MONSTER_COUNT; ++i)
        {
            if (progress[i] <= 0) continue;
            const SRewardTaskMonster& m = row.Monster[i];
            text += u"\n" + RecordFill(m.nValue ? 33003 : 33002,
                                       {RecordMonsterName(m.nID), RecordNumber(progress[i]), RecordNumber(m.nNum)});
        }
        const int ring = record.update.nValue13, level = record.update.nValue2;
        if (ring != level)
        {
            text += u"\n\n" + RecordHeading(33004) + RecordText(33005);
            for (int k = 1; k <= std::max(ring, level) && k <= 1024; ++k)
                text += u"\n" + RecordFill(32733, {RecordNumber(k)}) + RecordText(5213) +
                        RecordText(k <= ring ? 32734 : 32735);
        }
    }
    list.AddString(text.c_str());
    GetButton(kAbandon).ShowWindow(record.update.nValue1 ? 1 : 0);
    const int at = FindRecordIndex(record.update.nTaskID, record.nGroup);
    if (at >= 0) m_Records[static_cast<size_t>(at)].nHasPositions = block.nCount > 0 ? 1 : 0;
    box.SetState(record.nTrack ? 1 : 0);
    box.ShowWindow(block.nCount > 0 ? 1 : 0);
    m_PositionBlock = block;
    if (CNUIRadar* radar = CNUIRadar::GetInstance(); radar && box.IsSelect() && block.nCount > 0)
        SendRecordPositions(*radar, block);
}

void CNUITaskList::ClickListBox()
{
    if (!m_bCreated) return;
    if (const DWORD link = GetListBox(kDescription).GetCurKeenHyperlinkHandle()) OnPositionLink(link);
}

void CNUITaskList::OnPositionLink(uint32_t linkId)
{
    CUIHyperlinkMng* links = CUIHyperlinkMng::GetUIHyperlinkMng();
    if (!links || linkId == 0 || linkId > static_cast<uint32_t>(kUIHyperlinkCount) || !links->IsValid(linkId) ||
        links->GetHyperlinkType(linkId) != 7)
        return;
    const void* plus = links->GetSafeLinkData(linkId);
    if (!plus) return;
    int32_t words[4];
    std::memcpy(words, plus, sizeof words);
    CNUIRadar* radar = CNUIRadar::GetInstance();
    float offsetX = 0, offsetY = 0;
    if (!radar || !radar->GetSceneOffset(static_cast<DWORD>(words[0]), offsetX, offsetY))
        if (const char16_t* text = Quillet_GetStringW(1970)) ShowMsgBall(text, 0, 0xFFFFFFFFu, nullptr, 0);
    if (radar)
    {
        SRadarTaskMark mark;
        mark.textId = words[3];
        mark.sceneId = static_cast<DWORD>(words[0]);
        mark.x = static_cast<float>(words[1]);
        mark.y = static_cast<float>(words[2]);
        radar->HighlightTaskMark(mark);
    }
    if (auto* checker = dynamic_cast<CCheckerEx*>(CChecker::GetChecker()))
        checker->AutoMoveTo(static_cast<float>(words[1]), static_cast<float>(words[2]));
}

void CNUITaskList::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    if (!m_bCreated || wheel == 0 || x <= 14 || x >= 133 || y <= 94 || y >= 361) return;
    CUICtrlScrollBar& bar = GetScrollBar(kScroll);
    bar.SetPos(bar.GetPos() + (wheel > 0 ? -1 : 1));
    RefreshRows();
}

void CNUITaskList::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(child);
}

void CNUITaskList::OnChildClick(int id)
{
    if (id >= static_cast<int>(kFirstRow) && id < static_cast<int>(kFirstRow) + kRows)
    {
        const int entry = static_cast<int>(GetScrollBar(kScroll).GetPos()) + id - static_cast<int>(kFirstRow);
        const bool valid = m_nTab <= 2 && entry < EntryCount();
        GetCheckBox(kTrackBox).ShowWindow(valid ? 1 : 0);
        if (valid) SelectEntry(entry);
        return;
    }
    switch (id)
    {
        case 0:
            ShowWindow(0);
            break;
        case kTrackBox:
        {
            CUICtrlCheckBox& box = GetCheckBox(kTrackBox);
            const int on = box.IsSelect() ? 1 : 0;
            int taskId = -1, group = 1;
            if (m_nTab == 0)
            {
                if (STaskUnit* task = FindPlayerTask(m_nSelCurrentID)) task->nFlag = on;
                for (STaskUnit& t : m_CurrentTasks)
                    if (static_cast<int>(t.dwTaskID) == m_nSelCurrentID) t.nFlag = on;
                taskId = m_nSelCurrentID;
            }
            else if (m_nTab == 2)
            {
                const int at = FindRecordIndex(m_nSelRecordID, m_nSelRecordGroup);
                if (at >= 0) m_Records[static_cast<size_t>(at)].nTrack = on;
                taskId = m_nSelRecordID;
                group = m_nSelRecordGroup;
            }
            if (taskId >= 0)
            {
                if (on)
                    ShowTaskPositions(taskId, group);
                else
                    DropRadarMarks(taskId);
            }
            box.SetTootips(Quillet_GetStringW(on ? 1967 : 1966));
            break;
        }
        case 63:
        case 64:
        case 67:
        case 69:
        {
            const int tab = id == 63 ? 0 : id == 64 ? 1 : id == 67 ? 2 : 3;
            if (tab != m_nTab) SetTab(tab);
            break;
        }
        case 66:
        {
            const int taskId = m_nTab == 2 ? m_nSelRecordID : m_nSelCurrentID;
            if (CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg())
                boxes->MessageBoxA(this, static_cast<uintptr_t>(static_cast<uint32_t>(taskId)), nullptr,
                                   Quillet_GetStringW(26757), nullptr, 0);
            break;
        }
        case 68:
        {
            const STaskListRecord* record = m_nSelRecordID >= 0 ? FindTask(m_nSelRecordID) : nullptr;
            if (!record) break;
            const int32_t taskId = record->update.nTaskID;
            SYS_Message(4381, 0xFFFF, 0xFFFF, 0xFFFF, &taskId, sizeof taskId);
            std::u16string text = TaskBallText(34701, record->nNameID);
            const std::string level = std::to_string(record->update.nValue2 + 1);
            if (const size_t at = text.find(u"&002"); at != std::u16string::npos)
                text.replace(at, 4, std::u16string(level.begin(), level.end()));
            ShowMsgBall(text.c_str(), 0, 0xFFFFFFFFu, nullptr, 0);
            break;
        }
        default:
            break;
    }
}

void CNUITaskList::OnMessageBoxOK(CUICtrlMessageBox* box)
{
    if (!box) return;
    const int32_t taskId = static_cast<int32_t>(static_cast<uint32_t>(box->GetData()));
    if (m_nTab == 2)
    {
        const int at = FindRecordIndex(m_nSelRecordID, m_nSelRecordGroup);
        if (at < 0) return;
        const int group = m_Records[static_cast<size_t>(at)].nGroup;
        if (group >= 2 && group <= 5)
            SYS_Message(4382, 0xFFFF, 0xFFFF, 0xFFFF, &taskId, sizeof taskId);
        else if (group == 6)
            SYS_Message(4362, 0xFFFF, 0xFFFF, 0xFFFF, &taskId, sizeof taskId);
        return;
    }
    if (CPlayerData* data = CPlayerData::GetPlayerData())
        data->SendDeleteTaskToServer(static_cast<DWORD>(m_nSelCurrentID));
}

void CNUITaskList::RefreshIfShown()
{
    if (m_bShown) RefreshRows();
}

void CNUITaskList::ShowTaskPositions(int taskId, int group)
{
    CNUIRadar* radar = CNUIRadar::GetInstance();
    if (!radar) return;
    const CChecker* checker = CChecker::GetChecker();
    const CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    const int32_t scene = player ? static_cast<int32_t>(player->GetSceneID()) : 0;
    STaskPositionBlock block;
    block.nTaskID = taskId;
    std::u16string text;
    if (group == 1)
    {
        const STaskUnit* task = FindPlayerTask(taskId);
        if (!task || !task->nFlag) return;
        text = RecordText(task->nValue);
        block.nTitleID = static_cast<int32_t>(task->dwNameID);
    }
    else
    {
        const int at = FindRecordIndex(taskId, group);
        if (at < 0) return;
        const STaskListRecord& record = m_Records[static_cast<size_t>(at)];
        if (!record.nTrack) return;
        // The text column of the table row kept with the record (the row found by the task id).
        int32_t textId = record.row.nValue6;
        if (group == 6)
        {
            SSortTaskTableData row;
            std::memcpy(static_cast<void*>(&row), &record.row, sizeof row);
            textId = row.nCell[3];
        }
        text = RecordText(textId);
        block.nTitleID = record.nNameID;
    }
    if (text.empty() || ScanTaskPositions(text, scene, block) <= 0) return;
    SendRecordPositions(*radar, block);
}

void CNUITaskList::RefreshList(int mode, int index)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    Create();
    m_CurrentTasks.clear();
    m_FinishedTasks.clear();
    m_CurrentIndexes.clear();
    const std::vector<STaskUnit>& tasks = data->GetTaskList();
    if (index >= 0 && static_cast<size_t>(index) < tasks.size() && tasks[static_cast<size_t>(index)].nDone)
        DropRadarMarks(static_cast<int>(tasks[static_cast<size_t>(index)].dwTaskID));
    for (size_t i = 0; i < tasks.size(); ++i)
    {
        if (tasks[i].nDone)
            m_FinishedTasks.push_back(tasks[i]);
        else
        {
            m_CurrentTasks.push_back(tasks[i]);
            m_CurrentIndexes.push_back(static_cast<int32_t>(i));
        }
    }
    if (m_bShown)
        RefreshRows();
    else if (mode == 255)
    {
        if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance()) bar->BlinkButton(29, 0xFFFFFFFFu, 0);
        PreselectNewEntries();
    }
    if (m_bCreated)
        SetScrollRange(m_nTab == 0   ? static_cast<int>(m_CurrentTasks.size())
                       : m_nTab == 1 ? static_cast<int>(m_FinishedTasks.size())
                                     : 0);
}

void CNUITaskList::PreselectNewEntries()
{
    if (!m_bCreated) return;
    const auto walk = [this](std::vector<STaskUnit>& tasks, int tab, int& selected)
    {
        const int before = selected;
        bool keep = false;
        for (STaskUnit& t : tasks)
        {
            if (!t.nNew) continue;
            t.nNew = 0;
            if (m_nTab == 1 - tab)
            {
                m_nTab = tab;
                SetHeadings(Quillet_GetStringW(tab == 0 ? 7009 : 15988), Quillet_GetStringW(tab == 0 ? 7010 : 15989));
                GetRadioButton(tab == 0 ? 63 : 64).SetCurState(1);
            }
            if (static_cast<int>(t.dwTaskID) == before) keep = true;
            selected = static_cast<int>(t.dwTaskID);
        }
        if (keep) selected = before;
    };
    walk(m_FinishedTasks, 1, m_nSelFinishedID);
    walk(m_CurrentTasks, 0, m_nSelCurrentID);
}

void CNUITaskList::ShowTaskFromLink(const char16_t* link, int length)
{
    int32_t words[3] = {-1, 0, 0};
    if (link && length > 0) std::memcpy(words, link, std::min<size_t>(sizeof words, static_cast<size_t>(length) * 2));
    const int tab = link && length > 0 ? words[1] : 0;
    switch (tab)
    {
        case 0:
            m_nSelCurrentID = words[0];
            break;
        case 1:
            m_nSelFinishedID = words[0];
            break;
        case 2:
            m_nSelRecordID = words[0];
            m_nSelRecordGroup = words[2];
            break;
        default:
            return;
    }
    if (!m_bCreated) Create();
    SetTab(tab);
    ShowWindow(1);
}

STaskListRecord* CNUITaskList::FindTask(int taskId)
{
    for (STaskListRecord& r : m_Records)
        if (r.update.nTaskID == taskId) return &r;
    return nullptr;
}

STaskListRecord* CNUITaskList::FindTaskByType(int group)
{
    for (STaskListRecord& r : m_Records)
        if (r.nGroup == group) return &r;
    return nullptr;
}

int CNUITaskList::FindRecordIndex(int taskId, int group) const
{
    for (size_t i = 0; i < m_Records.size(); ++i)
        if (m_Records[i].update.nTaskID == taskId && m_Records[i].nGroup == group) return static_cast<int>(i);
    return -1;
}

int CNUITaskList::HasRecord(int group, int status) const
{
    for (const STaskListRecord& r : m_Records)
        if (r.nGroup == group && r.update.nValue10 == status) return 1;
    return 0;
}

void CNUITaskList::AddRecord(int taskId, int group, int status)
{
    STaskListRecord record;
    record.update.nTaskID = taskId;
    record.update.nValue10 = status;
    record.nGroup = group;
    m_Records.push_back(record);
}

int CNUITaskList::CheckTeamTaskLimit() const
{
    const CNUITeammate* team = CNUITeammate::GetInstance();
    const int members = team ? team->GetMemberCount() : 0;
    for (const STaskListRecord& r : m_Records)
    {
        const int status = r.update.nValue10;
        if ((r.nGroup == 3 || r.nGroup == 4) && (status == 0 || status == 1 || status == -1) && r.row.nValue7 > 0 &&
            r.row.nValue7 >= members)
            return 0;
    }
    return 1;
}

int CNUITaskList::CheckTeamTasks() const
{
    const CNUITeammate* team = CNUITeammate::GetInstance();
    if (team && team->IsLeader())
    {
        for (const STaskListRecord& r : m_Records)
        {
            const int status = r.update.nValue10;
            if ((r.nGroup == 3 || r.nGroup == 4) && (status == 0 || status == 1 || status == -1)) return 0;
        }
        return 1;
    }
    return CheckTeamTaskLimit();
}

void CNUITaskList::DropRadarMarks(int taskId)
{
    if (CNUIRadar* radar = CNUIRadar::GetInstance()) radar->RemoveTaskMarks(taskId);
}

void CNUITaskList::RemoveRewardRecords(int taskId)
{
    for (size_t i = 0; i < m_Records.size();)
    {
        const STaskListRecord& r = m_Records[i];
        if (r.update.nTaskID == taskId && r.nGroup >= 2 && r.nGroup <= 5)
        {
            if (m_nSelRecordID == taskId && m_nSelRecordGroup == r.nGroup)
            {
                m_nSelRecordID = -1;
                m_nSelRecordGroup = 0;
            }
            m_Records.erase(m_Records.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    DropRadarMarks(taskId);
}

void CNUITaskList::OnRewardTaskUpdate(int, int p1, int p2, int, const void* data, int length)
{
    STaskListRecord record;
    record.update.Reset();
    CopyTaskBody(&record.update, sizeof record.update, data, length);
    const int taskId = record.update.nTaskID;
    record.nGroup = GetTaskGroup(taskId);
    record.nNameID = GetRewardTaskField5(taskId);
    if (GetRewardTaskDataByID(static_cast<DWORD>(taskId), record.row))
        ApplyTaskLevel(record.row, record.update.nValue2);
    record.nChanged = 1;
    if (STaskListRecord* old = FindTask(taskId))
    {
        record.nTrack = 1;
        *old = record;
    }
    else
    {
        record.nTrack = 0;
        record.nHasPositions = 0;
        m_Records.push_back(record);
    }
    const int status = record.update.nValue10;
    if (status == 1)
        TaskCueTrack(taskId, record.nGroup);
    else
        TaskCueForget();
    if (p1 == 1)
        RefreshIfShown();
    else if (p1 == 2)
    {
        if (status == 3)
        {
            RemoveRewardRecords(taskId);
            RefreshRows();
        }
        else if (status == 4)
        {
            ShowTaskLinkBall(TaskBallText(31791, record.nNameID), 4, taskId, record.nGroup);
            RefreshRows();
        }
    }
    ShowTaskPositions(taskId, record.nGroup);
    if ((p2 == 2 || p2 == 4) && !m_bShown)
    {
        if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance()) bar->BlinkButton(29, static_cast<DWORD>(-1), 0);
        m_nSelRecordID = taskId;
        m_nSelRecordGroup = record.nGroup;
    }
    if ((p2 == 3 || p2 == 4) && p1 != 1)
    {
        if (status == 1)
            ShowTaskLinkBall(TaskBallText(26758, record.nNameID), 4, taskId, record.nGroup);
        else if (status == 2)
            ShowTaskLinkBall(TaskBallText(26759, record.nNameID), 5, taskId, record.nGroup);
    }
}

void CNUITaskList::OnSortTaskUpdate(int, int, int, int, const void* data, int length)
{
    SSTOCSortTaskUpdate body;
    CopyTaskBody(&body, sizeof body, data, length);
    STaskListRecord record;
    record.update.Reset();
    record.update.nTaskID = body.nTaskID;
    record.update.nValue1 = body.nValue1;
    record.update.nValue3 = body.nValue2;
    record.update.nValue6 = body.nValue3;
    record.update.nValue10 = body.nValue4 == 0 || body.nValue4 == 1 ? body.nValue4 : body.nValue4 == 2 ? 3 : -1;
    record.update.dwBeginDate = body.dwBeginDate;
    record.update.dwEndDate = body.dwEndDate;
    record.nGroup = 6;
    record.nNameID = GetExcelTable28Value(body.nTaskID);
    SSortTaskTableData sortRow;
    if (GetSortTaskDataByID(static_cast<DWORD>(body.nTaskID), sortRow))
        std::memcpy(static_cast<void*>(&record.row), &sortRow, sizeof sortRow);
    record.nTrack = 1;
    const int taskId = body.nTaskID;
    if (STaskListRecord* old = FindTask(taskId))
    {
        *old = record;
        if (record.update.nValue10 == 1)
            TaskCueTrack(taskId, 6);
        else
            TaskCueForget();
        if (record.update.nValue10 == 3)
        {
            m_Records.erase(m_Records.begin() + (old - m_Records.data()));
            TaskCueForget();
            RefreshRows();
            if (const char16_t* text = Quillet_GetStringW(26767)) ShowMsgBall(text, 5, 0xFFFFFFFFu, nullptr, 0);
            DropRadarMarks(taskId);
            return;
        }
    }
    else
    {
        m_Records.push_back(record);
        TaskCueForget();
    }
    if (m_bShown)
    {
        if (m_nTab == 2 && m_nSelRecordID == taskId) RefreshRows();
    }
    else if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance(); bar && !bar->IsButtonBlinking(29))
        bar->BlinkButton(29, 5000, 0);
    ShowTaskPositions(taskId, 6);
}

void CNUITaskList::RemoveSortTask(int, int, int, int, const void* data, int length)
{
    if (length >= 4)
    {
        const int taskId = TaskWordAt(data, length, 0);
        const int at = FindRecordIndex(taskId, 6);
        if (at >= 0)
        {
            m_Records.erase(m_Records.begin() + at);
            TaskCueForget();
            DropRadarMarks(taskId);
        }
    }
    RefreshRows();
}

void CNUITaskList::OnTaskRemoved(int, int, int, int, const void* data, int length)
{
    if (length < 8) return;
    const CChecker* checker = CChecker::GetChecker();
    const CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    if (!player || static_cast<DWORD>(TaskWordAt(data, length, 0)) != player->GetCRID()) return;
    const int taskId = TaskWordAt(data, length, 4);
    DropRadarMarks(taskId);
    RemoveRewardRecords(taskId);
    RefreshRows();
    TaskCueForget();
}

void CNUITaskList::SetTaskTargets(int p1, int, int, const void* data, int length)
{
    m_RankEntries.clear();
    m_nRankCount = 0;
    const int n = p1 < 0 ? 0 : p1;
    m_RankEntries.resize(static_cast<size_t>(n));
    const int whole = length > 0 ? length / static_cast<int>(sizeof(STaskRankEntry)) : 0;
    for (int i = 0; i < n && i < whole; ++i)
        std::memcpy(&m_RankEntries[static_cast<size_t>(i)],
                    static_cast<const uint8_t*>(data) + static_cast<size_t>(i) * sizeof(STaskRankEntry),
                    sizeof(STaskRankEntry));
    for (int i = 0; i < n && i < 10; ++i)
        if (m_RankEntries[static_cast<size_t>(i)].nPlace > 0) ++m_nRankCount;
    RefreshIfShown();
}

void CNUITaskList::OnTaskTrackNotice(int, int p1, int p2, int, const void* data, int length)
{
    const int count = std::min(p1 < 0 ? 0 : p1, kMaxTrackRecords);
    int offset = 0;
    for (int i = 0; i < count; ++i)
    {
        if (offset + 36 > length) break;
        const uint32_t state = static_cast<uint32_t>(TaskWordAt(data, length, offset)) & 0xFFFFu;
        const int taskId = TaskWordAt(data, length, offset + 4);
        const uint32_t n = static_cast<uint32_t>(TaskWordAt(data, length, offset + 28));
        if (n > kMaxTrackParams) return;
        if (state == 0)
        {
            for (const STaskUnit& task : m_CurrentTasks)
                if (static_cast<int>(task.dwTaskID) == taskId && task.nFlag) ShowTaskPositions(taskId, 1);
        }
        else
            DropRadarMarks(taskId);
        offset += 36 + static_cast<int>(n) * 4;
    }
    if (!p2) LoadTrackSwitches();
}

void CNUITaskList::LoadTrackSwitches()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    CCameraSaveIni* ini = TaskTrackIni();
    if (!ini) return;
    char key[32];
    int changed = 0;
    for (STaskUnit& task : data->GetTaskList())
    {
        std::snprintf(key, sizeof key, "Task%d", static_cast<int>(task.dwTaskID));
        if (ini->LoadProfileInt(kTaskTrackSection, key, 0) != 2) continue;
        task.nFlag = 0;
        DropRadarMarks(static_cast<int>(task.dwTaskID));
        changed = 1;
    }
    for (STaskListRecord& r : m_Records)
    {
        std::snprintf(key, sizeof key, "Task%d", r.update.nTaskID);
        if (ini->LoadProfileInt(kRecordTrackSection, key, 0) != 2) continue;
        r.nTrack = 0;
        DropRadarMarks(r.update.nTaskID);
    }
    if (changed) RefreshList(-1, -1);
}

void CNUITaskList::SaveTrackSwitches()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    CCameraSaveIni* ini = TaskTrackIni();
    if (!ini) return;
    char key[32];
    for (const STaskUnit& task : data->GetTaskList())
        if (!task.nFlag)
        {
            std::snprintf(key, sizeof key, "Task%d", static_cast<int>(task.dwTaskID));
            ini->SaveProfileInt(kTaskTrackSection, key, 2);
        }
    for (const STaskListRecord& r : m_Records)
        if (!r.nTrack)
        {
            std::snprintf(key, sizeof key, "Task%d", r.update.nTaskID);
            ini->SaveProfileInt(kRecordTrackSection, key, 2);
        }
}
