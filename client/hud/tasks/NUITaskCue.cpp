#include "client/hud/tasks/NUITaskCue.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/records/SortTaskRecords.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/player/NUIPlayerState.h"
#include "client/hud/tasks/NUITaskList.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableData.h"
#include "rules/data/ExcelTextTableType.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlFrame.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/core/UICore.h"
#include "ui/render/UIDriver_DX8.h"
#include "win32/clock.h"

namespace
{
constexpr int kTaskCueTitleLabel = 6;
constexpr int kTaskCueCueLabel = 1;
constexpr int kTaskCueBodyFrame = 0;
constexpr int kTaskCueStripPic = 2;
constexpr int kTaskCuePrevButton = 3;
constexpr int kTaskCueNextButton = 4;
constexpr int kTaskCueMaxParams = 16;

std::u16string CueText(int id)
{
    const char16_t* t = Quillet_GetStringW(static_cast<DWORD>(id));
    return t ? std::u16string(t) : std::u16string();
}

std::u16string CueNumber(int value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    return std::u16string(buf, buf + std::strlen(buf));
}

// "&" and `index` as three digits.
std::u16string CueMarker(int index)
{
    char buf[16];  // room for any int, though the marker keeps three digits
    std::snprintf(buf, sizeof buf, "&%03d", index);
    return std::u16string(buf, buf + 4);
}

void CueReplaceAll(std::u16string& text, const std::u16string& what, const std::u16string& with)
{
    for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

std::u16string CueFill(int textId, std::initializer_list<std::u16string> values)
{
    std::u16string text = CueText(textId);
    int k = 1;
    for (const std::u16string& v : values) CueReplaceAll(text, CueMarker(k++), v);
    return text;
}

std::u16string CueMonsterName(int monsterId)
{
    return CueText(
        GetExcelTextTableDataInt(static_cast<ENUM_EXCELTEXTTABLETYPE>(10), static_cast<DWORD>(monsterId), 2, nullptr));
}

DWORD CueNow()
{
    return GetTickCount();
}
}  // namespace

int CNUITaskCue::Create()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("TaskCueDlg")) return 0;
    SetWindowPosition(2, 89);
    GetLabel(kTaskCueCueLabel).SetClipFlag(1);
    GetLabel(kTaskCueCueLabel).SetTextBkColor(kTextBackColor);
    for (int id : {kTaskCuePrevButton, kTaskCueNextButton})
    {
        CUIWndBase* button = GetSafeChildWnd(static_cast<DWORD>(id), 1);
        if (!button) continue;
        button->RegistryWindow();
        button->DisableWindow(0);
    }
    m_bCreated = 1;
    return 1;
}

void CNUITaskCue::ShowWindow(int show)
{
    if (show)
    {
        if (m_nEntries <= 0) return;
        LONG y = Top();
        if (CNUIPlayerState* state = CNUIPlayerState::GetInstance()) y = state->Bottom();
        SetWindowPosition(2, y);
    }
    m_bShown = show ? 1 : 0;
    if (m_bCreated) CUIWndDialog::ShowWindow(m_bShown);
}

void CNUITaskCue::ClealLogicData()
{
    m_nShown = -1;
    m_nTimedID = -1;
    m_nTimedValue = 0;
}

void CNUITaskCue::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(child);
}

void CNUITaskCue::OnChildClick(int id)
{
    if (id != kTaskCuePrevButton && id != kTaskCueNextButton) return;
    if (m_nEntries <= 0)
        m_nShown = 0;
    else if (id == kTaskCuePrevButton)
        m_nShown = m_nShown <= 0 ? m_nEntries - 1 : m_nShown - 1;
    else
        m_nShown = m_nShown >= m_nEntries - 1 ? 0 : m_nShown + 1;
    m_bFlash = 0;
    m_bPhase = 0;
    m_dwPhaseStart = CueNow();
    m_nTimedID = -1;
    m_nTimedValue = 0;
    RedrawCue();
}

void CNUITaskCue::ShowTaskMsg(int, int kind, int code, int, const void* data)
{
    int32_t taskId = 0;
    if (data) std::memcpy(&taskId, data, sizeof taskId);
    int textId = 0;
    uint32_t type = 0;
    if (kind == 0)
        textId = code >= 0 && code <= 4 ? 26760 + code : 26765;
    else if (kind == 1)
    {
        textId = 1972;
        type = 3;
    }
    else
        return;
    const int32_t words[3] = {taskId, 2, 6};
    char16_t link[6];
    std::memcpy(link, words, sizeof words);
    ShowMsgBall(CueText(textId).c_str(), type, 12, link, 6);
}

void CNUITaskCue::ResetFlash()
{
    m_bFlash = 0;
    m_bPhase = 0;
    m_dwPhaseStart = CueNow();
    m_nTimedID = -1;
    m_nTimedValue = 0;
}

void CNUITaskCue::RefreshCue(int, int)
{
    Create();
    if (m_nEntries == 0) ResetFlash();
    m_nEntries = 0;
    if (CPlayerData* data = CPlayerData::GetPlayerData())
        for (const STaskUnit& task : data->GetTaskList())
        {
            if (m_nEntries >= kMaxEntries) break;
            if (CueText(task.nValue).find(u"$TASKCUE") != std::u16string::npos) m_Entries[m_nEntries++] = task;
        }
    if (CNUITaskList* list = CNUITaskList::GetInstance())
        for (const STaskListRecord& record : list->GetRecords())
        {
            if (m_nEntries >= kMaxEntries) break;
            if (record.update.nValue10 != 1) continue;
            STaskUnit& entry = m_Entries[m_nEntries++];
            entry.dwTaskID = static_cast<DWORD>(record.update.nTaskID);
            entry.dwNameID = static_cast<DWORD>(record.nNameID);
            entry.nReserve0 = record.nGroup;
        }
    ShowWindow(m_nEntries > 0);
    RedrawCue();
}

void CNUITaskCue::SetTrackedTask(int taskId, int group)
{
    const bool valid = taskId != -1 && group != 0;
    const bool changed = taskId != m_nTrackedID && group != m_nTrackedGroup;
    m_nTrackedID = taskId;
    m_nTrackedGroup = group;
    if (!valid || changed)
        RefreshCue(0, 0);
    else
        RedrawCue();
}

void CNUITaskCue::RedrawCue()
{
    if (m_nEntries <= 0)
    {
        m_nShown = 0;
        ShowWindow(0);
        return;
    }
    ShowWindow(1);
    m_nShown = std::clamp(m_nShown, 0, m_nEntries - 1);
    const STaskUnit& entry = m_Entries[m_nShown];
    m_strCue = GetCueString(entry);
    if (!m_bCreated) return;

    GetLabel(kTaskCueTitleLabel).SetLabelString(CueText(static_cast<int>(entry.dwNameID)).c_str());
    CUICtrlLabel& cue = GetLabel(kTaskCueCueLabel);
    DWORD lines = 0;
    int fontHeight = 0;
    if (CUIDriver* drv = CUIDriver::s_pDriver)
    {
        drv->GetLines(m_strCue.c_str(), static_cast<int>(m_strCue.size()), cue.GetWindowWidth(), lines,
                      drv->IsTrueTypeFontEnable() ? 0 : 2, CUIDriver::GetDefLineGap());
        fontHeight = drv->GetFontHeight();
    }
    cue.SetWindowSize(cue.GetWindowWidth(), static_cast<DWORD>((fontHeight + 2) * static_cast<int>(lines)));
    CUICtrlFrame& frame = GetFrame(kTaskCueBodyFrame);
    const LONG frameBottom = cue.Bottom() + CUICtrlFrame::GetDefaultFrameSize();
    frame.SetWindowSize(frame.GetWindowWidth(), static_cast<DWORD>(std::max<LONG>(0, frameBottom - frame.Top())));
    cue.SetLabelString(m_strCue.c_str());

    CUICtrlPic& strip = GetStaticPic(kTaskCueStripPic);
    const LONG dy = frame.Bottom() - strip.Top();
    strip.SetWindowPosition(strip.Left(), strip.Top() + dy);
    for (int id : {kTaskCuePrevButton, kTaskCueNextButton})
    {
        CUICtrlButton& b = GetButton(static_cast<DWORD>(id));
        b.SetWindowPosition(b.Left(), b.Top() + dy);
    }
    const int paging = m_nEntries > 1;
    for (int id : {kTaskCueStripPic, kTaskCuePrevButton, kTaskCueNextButton}) SetChildWndRenderState(id, paging);
    SetWindowSize(GetWindowWidth(),
                  static_cast<DWORD>(frame.Bottom() + (paging ? static_cast<LONG>(strip.GetWindowHeight()) : 0)));
    if (CNUITaskList* list = CNUITaskList::GetInstance())
        if (list->IsShown() && list->GetTab() == 2) list->RefreshRows();
}

std::u16string CNUITaskCue::RecordCue(const STaskUnit& entry)
{
    CNUITaskList* list = CNUITaskList::GetInstance();
    const STaskListRecord* record = list ? list->FindTask(static_cast<int>(entry.dwTaskID)) : nullptr;
    if (!record || !GetExcelTextTableFromType(static_cast<ENUM_EXCELTEXTTABLETYPE>(10), nullptr))
        return std::u16string();
    const bool sort = entry.nReserve0 == 6;
    SSortTaskTableData sortRow;
    if (sort) std::memcpy(static_cast<void*>(&sortRow), &record->row, sizeof sortRow);
    const int limit = sort ? sortRow.nCell[6] : record->row.nNeedTime;
    m_bFlash = 1;
    const int value = record->update.nValue3;
    const int shown = std::min(value, limit);
    if (m_nTimedID == -1)
    {
        m_nTimedID = record->update.nTaskID;
        m_nTimedValue = shown;
        m_dwPhaseStart = CueNow();
        m_bFlash = 0;
        m_bPhase = 0;
    }
    else if (m_nTimedID == record->update.nTaskID && m_nTimedValue != shown)
    {
        m_nTimedValue = shown;
        m_dwPhaseStart = 0;
    }
    std::u16string text;
    if (value > 0) text = CueFill(26517, {CueNumber(shown)});
    const int32_t progress[4] = {record->update.nValue6, record->update.nValue7, record->update.nValue8,
                                 record->update.nValue9};
    if (sort)
    {
        if (progress[0] > 0)
            text += u"\n" +
                    CueFill(sortRow.nCell[7] ? 1962 : 1961, {CueNumber(progress[0]), CueMonsterName(sortRow.nCell[8])});
        return text;
    }
    for (int i = 0; i < SRewardTaskTableData::MONSTER_COUNT; ++i)
    {
        if (progress[i] <= 0) continue;
        const SRewardTaskMonster& m = record->row.Monster[i];
        text += u"\n" +
                CueFill(m.nValue ? 33003 : 33002, {CueMonsterName(m.nID), CueNumber(progress[i]), CueNumber(m.nNum)});
    }
    return text;
}

std::u16string CNUITaskCue::GetCueString(const STaskUnit& entry)
{
    if (entry.nReserve0 >= 2 && entry.nReserve0 <= 6) return RecordCue(entry);
    m_bFlash = 0;
    if (entry.nValueCount > kTaskCueMaxParams)
    {
        ShowMsgBall(u" receive a invalid message  CNUITaskCue::GetCueString", 0, 0, nullptr, 0);
        return std::u16string();
    }
    const std::u16string desc = CueText(entry.nValue);
    const size_t at = desc.find(u"$TASKCUE");
    if (at == std::u16string::npos) return std::u16string();
    const size_t begin = at + 8;
    const size_t end = desc.find(u"$END", begin);
    std::u16string cue = desc.substr(begin, end == std::u16string::npos ? std::u16string::npos : end - begin);
    for (size_t f = cue.find(u"$FLICKER"); f != std::u16string::npos; f = cue.find(u"$FLICKER", f))
    {
        cue.erase(f, 8);
        m_bFlash = 1;
    }
    const uint32_t kinds = static_cast<uint32_t>(entry.nFirstValue);
    for (int k = 1; k <= entry.nValueCount; ++k)
    {
        const int p = entry.nValues[k - 1];
        CueReplaceAll(cue, CueMarker(k), (kinds >> (k - 1)) & 1u ? CueText(p) : CueNumber(p));
    }
    return cue;
}

void CNUITaskCue::UpdateFlash()
{
    DWORD elapsed = 0;
    if (CUICore* core = CUICore::GetUICore()) elapsed = core->m_dwCurFrameTick - core->m_dwLastFrameTick;
    const DWORD now = CueNow();
    if (!m_bFlash)
        m_dwAlpha = 255;
    else if (!m_bPhase)
    {
        if (now - m_dwPhaseStart >= kFlashInterval)
        {
            m_bPhase = 1;
            m_dwPhaseStart = now;
            m_dwAlpha = 255;
        }
    }
    else
    {
        m_dwAlpha += elapsed * 1040 / 1000;
        if ((((m_dwAlpha + 254) / 255) & 2u) == 0) m_dwAlpha -= 2;
        m_dwAlpha %= 256;
        if (now - m_dwPhaseStart >= kFlashLength)
        {
            m_bPhase = 0;
            m_dwPhaseStart = now;
            m_dwAlpha = 255;
        }
    }
    if (!m_bCreated) return;
    CUICtrlLabel& cue = GetLabel(kTaskCueCueLabel);
    cue.SetTextBkColor(kTextBackColor);
    cue.SetTextColor(m_dwAlpha << 24 | 0xFF0000);
}

void CNUITaskCue::Render(LONG x, LONG y)
{
    UpdateFlash();
    CUIWndDialog::Render(x, y);
}
