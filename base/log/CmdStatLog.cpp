#include "base/log/CmdStatLog.h"

#include <cstdio>
#include <string>

#include "base/log/LogKindTable.h"
#include "brelix/WinIniFile.h"

CCmdStatLog::CCmdStatLog() : CLogSystem("CmdStatLog", "CmdStatLog") {}

int CCmdStatLog::Init(const char* path, VirtualGetCmdInfo* source, const char* settingsFolder)
{
    m_pSource = source;
    EnableBinary(0);
    if (!CLogSystem::Init(path, LOGSAVEMODE_DAILY, LOGFILETYPE_LOCAL, settingsFolder)) return 0;
    m_strSettingsFile = settingsFolder ? std::string(settingsFolder) + "\\para.cfg" : std::string("para.cfg");
    CWinIniFile ini;
    if (SUCCEEDED(ini.Init(m_strSettingsFile.c_str())))
    {
        m_dwWriteInterval = ini.LoadProfileDWord("CmdStatLog", "OutLogInterval", 30);
        m_dwCmdExecLimit = ini.LoadProfileDWord("CmdStatLog", "CmdExecTimeLimit", 2);
    }
    return 1;
}

int CCmdStatLog::StoreCmdExecStat(const CmdStatWarningInfo& record)
{
    m_CurRecords.push_back(record);
    return 1;
}

void CCmdStatLog::SwapLogData()
{
    if (m_WriteRecords.empty()) m_WriteRecords.swap(m_CurRecords);
}

void CCmdStatLog::WriteLine(const char* text, const char* file, int line)
{
    WriteLog(0, 0, text, file, line, 0, CTime());
}

void CCmdStatLog::WriteCmdExecStatLog(const char* file, int line)
{
    if (m_pSource)
    {
        CKVString text;
        m_pSource->BeginStat(0);
        WriteLine("接收消息统计:\r\n", file, line);
        for (int more = m_pSource->GetFirstRecvStat(text); more; more = m_pSource->GetNextRecvStat(text))
            WriteLine(text.c_str(), file, line);
        m_pSource->FinishRecvStat();
        m_pSource->PrepareSendStat();
        WriteLine("发送消息统计:\r\n", file, line);
        for (int more = m_pSource->GetFirstSendStat(text); more; more = m_pSource->GetNextSendStat(text))
            WriteLine(text.c_str(), file, line);
        m_pSource->EndStat();
    }

    SwapLogData();
    char text[LOG_TEXT_SIZE];
    for (const CmdStatWarningInfo& record : m_WriteRecords)
    {
        std::snprintf(text, sizeof text,
                      "[执行超时] 消息ID: %d,执行时间: %d ms,角色ID: %d,参数:<0: %d> <1: %d> <2: %d> <3: %d>",
                      record.nMsgID, record.nExecTime, record.nRoleID, record.wParam[0], record.wParam[1],
                      record.wParam[2], record.wParam[3]);
        WriteLog(0, 0, text, nullptr, 0, 1, CTime(record.llTime));
    }
    m_WriteRecords.clear();
    const std::string rule(79, '/');
    WriteLine((rule + "\n" + rule).c_str(), file, line);
}

int InitCmdStatLogSystem(VirtualGetCmdInfo* source)
{
    return CreateSourceLogOfKind<CCmdStatLog>(LOGKIND_CMDSTAT, source);
}

int ReleaseCmdStatLogSystem()
{
    return ReleaseLogOfKind(LOGKIND_CMDSTAT);
}

CCmdStatLog* GetCmdStatLogSystem()
{
    return static_cast<CCmdStatLog*>(GetLogOfKind(LOGKIND_CMDSTAT));
}
