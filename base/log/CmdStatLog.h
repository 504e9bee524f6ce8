#pragma once
// CCmdStatLog: the host's message statistics and the commands that took too long.

#include <string>
#include <vector>

#include "base/log/LogSystem.h"
#include "base/log/StatSources.h"

class CCmdStatLog : public CLogSystem
{
public:
    CCmdStatLog();

    // Keeps the source, then a daily text log; on success reads "OutLogInterval" and
    // "CmdExecTimeLimit" of section "CmdStatLog". 1 or 0.
    int Init(const char* path, VirtualGetCmdInfo* source, const char* settingsFolder);

    // Queues a slow-command record; 1.
    int StoreCmdExecStat(const CmdStatWarningInfo& record);
    // Writes the source's statistics lines, then the queued slow commands, then a rule.
    void WriteCmdExecStatLog(const char* file, int line);
    // Exchanges the current and write record lists when the write list is empty.
    void SwapLogData();

    DWORD GetWriteInterval() const { return m_dwWriteInterval; }
    DWORD GetCmdExecLimit() const { return m_dwCmdExecLimit; }

private:
    void WriteLine(const char* text, const char* file, int line);

    std::string m_strSettingsFile;
    std::vector<CmdStatWarningInfo> m_CurRecords;
    std::vector<CmdStatWarningInfo> m_WriteRecords;
    DWORD m_dwWriteInterval = 30;
    DWORD m_dwCmdExecLimit = 2;
    VirtualGetCmdInfo* m_pSource = nullptr;
};

int InitCmdStatLogSystem(VirtualGetCmdInfo* source);
int ReleaseCmdStatLogSystem();
CCmdStatLog* GetCmdStatLogSystem();
