// The received task list.

#include <cstring>

#include "base/log/ErrorReport.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"

namespace
{
constexpr int kTaskRecordWords = 9;
constexpr int kTaskMaxExtra = 16;
// A task that left the list, given up or handed in: the client's own text (16000 says "done").
constexpr DWORD kTaskClosedText = 60660;

int32_t TaskWord(const uint8_t* p, int i)
{
    int32_t v;
    std::memcpy(&v, p + 4 * i, 4);
    return v;
}
}  // namespace

void CPlayerData::ShowTaskText(DWORD textID, DWORD nameID, int type, DWORD taskID)
{
    // The text, then the task's name text, within the buffer.
    const char16_t* parts[2] = {Quillet_GetStringW(textID), Quillet_GetStringW(nameID)};
    size_t n = 0;
    for (const char16_t* part : parts)
        for (size_t i = 0; part && part[i] && n + 1 < APPLY_TEXT_LEN; ++i) m_szTaskText[n++] = part[i];
    m_szTaskText[n] = 0;
    std::memcpy(m_TaskLink, &taskID, sizeof(taskID));
    SetRollMessage(8191, m_szTaskText, type, 12, m_TaskLink, 4);
}

long CPlayerData::ReceiveUpdateTaskList(int p1, int p2, const void* data, int length)
{
    const auto* body = static_cast<const uint8_t*>(data);
    const int count = static_cast<uint16_t>(p1);
    const bool live = p2 != 0;
    int remembered = 255;
    int64_t at = 0;
    long answer = S_OK;
    bool refused = false;
    for (int r = 0; r < count; ++r)
    {
        // Every record must lie in the body: the nine words, then its extra values.
        if (!body || at + 4 * kTaskRecordWords > length)
        {
            answer = E_FAIL;
            break;
        }
        const uint8_t* rec = body + at;
        const int32_t extra = TaskWord(rec, 7);
        if (extra > kTaskMaxExtra)
        {
            answer = 1;
            break;
        }
        const int32_t extraCount = extra < 0 ? 0 : extra;
        if (at + 4 * (kTaskRecordWords + extraCount) > length)
        {
            answer = E_FAIL;
            break;
        }
        at += 4 * (kTaskRecordWords + extraCount);
        const uint32_t first = static_cast<uint32_t>(TaskWord(rec, 0));
        const int op = static_cast<int>(first & 0xFFFF);
        const int state = static_cast<int>(first >> 16);
        const DWORD taskID = static_cast<DWORD>(TaskWord(rec, 1));
        const DWORD nameID = static_cast<DWORD>(TaskWord(rec, 2));
        int held = -1;
        for (size_t i = 0; i < m_TaskList.size() && held < 0; ++i)
            if (m_TaskList[i].dwTaskID == taskID) held = static_cast<int>(i);

        auto fill = [&](STaskUnit& task)
        {
            task.nState = state;
            task.dwNameID = nameID;
            task.nValue = TaskWord(rec, 3);
            task.nDone = TaskWord(rec, 4) ? 1 : 0;
            task.nTaskValue[0] = TaskWord(rec, 5);
            task.nTaskValue[1] = TaskWord(rec, 6);
            task.nValueCount = extraCount;
            task.nFirstValue = TaskWord(rec, 8);
            for (int k = 0; k < kTaskMaxExtra; ++k) task.nValues[k] = k < extraCount ? TaskWord(rec, 9 + k) : 0;
        };
        if (op == 1)
        {
            if (held < 0) continue;
            const DWORD oldName = m_TaskList[static_cast<size_t>(held)].dwNameID;
            m_TaskList.erase(m_TaskList.begin() + held);
            if (live) ShowTaskText(kTaskClosedText, oldName, 5, taskID);
        }
        else if (op == 0)
        {
            if (held >= 0)
            {
                if (nameID == 0xFFFFFFFFu)
                {
                    m_TaskList.erase(m_TaskList.begin() + held);
                    continue;
                }
                STaskUnit& task = m_TaskList[static_cast<size_t>(held)];
                fill(task);
                if (live)
                {
                    task.nNew = 1;
                    ShowTaskText(task.nDone ? 16000 : 15998, nameID, 4, taskID);
                }
                remembered = held;
            }
            else if (nameID != 0xFFFFFFFFu)
            {
                // A new task past the list's bound is refused; what the list holds stays.
                if (m_TaskList.size() >= MAX_TASKS)
                {
                    if (!refused)
                        OutputWarning(0x50010007, "PlayerDataRecvTask", 120,
                                      "task list: task %u refused, the list holds %u tasks", taskID,
                                      static_cast<unsigned>(MAX_TASKS));
                    refused = true;
                    continue;
                }
                STaskUnit task;
                task.dwTaskID = taskID;
                fill(task);
                task.nNew = live ? 1 : 0;
                m_TaskList.push_back(task);
                remembered = static_cast<int>(m_TaskList.size()) - 1;
                if (live) ShowTaskText(15999, nameID, 3, taskID);
            }
        }
    }
    if (answer == S_OK)
    {
        RefreshPanel(70, static_cast<BYTE>(p2), static_cast<BYTE>(remembered));
        RefreshPanel(66, static_cast<BYTE>(p2), static_cast<BYTE>(remembered));
    }
    return answer;
}
