#include "base/log/MessageQueueStatLog.h"

#include "base/log/LogKindTable.h"
#include "brelix/WinIniFile.h"

CMessageQueueStatLog::CMessageQueueStatLog() : CLogSystem("MsgQueueLog", "MsgQueueLog") {}

int CMessageQueueStatLog::Init(const char* path, VirtualQueueSizeStat* source, const char* settingsFolder)
{
    m_pSource = source;
    EnableBinary(0);
    if (!CLogSystem::Init(path, LOGSAVEMODE_DAILY, LOGFILETYPE_LOCAL, settingsFolder)) return 0;
    m_strSettingsFile = settingsFolder ? std::string(settingsFolder) + "\\para.cfg" : std::string("para.cfg");
    CWinIniFile ini;
    if (SUCCEEDED(ini.Init(m_strSettingsFile.c_str())))
    {
        m_dwLowLimit = ini.LoadProfileDWord("MessageQueueStatLog", "LowLimitQueueSize", 5000);
        m_dwHighLimit = ini.LoadProfileDWord("MessageQueueStatLog", "HighLimitQueueSize", 30000);
    }
    return 1;
}

DWORD CMessageQueueStatLog::GetFastMPackSize() const
{
    return m_pSource ? m_pSource->GetFastMPackSize() : 0;
}

DWORD CMessageQueueStatLog::GetSlowMPackSize() const
{
    return m_pSource ? m_pSource->GetSlowMPackSize() : 0;
}

DWORD CMessageQueueStatLog::GetCharacterQueueLostPackCount() const
{
    return m_pSource ? m_pSource->GetCharacterQueueLostPackCount() : 0;
}

void CMessageQueueStatLog::WriteMessageQueueExceptionLog(const char* text, const char* file, int line)
{
    WriteLog(0x60010000u, 0, text, file, line, 0, CTime());
}

int InitMsgQueueStatLogSystem(VirtualQueueSizeStat* source)
{
    return CreateSourceLogOfKind<CMessageQueueStatLog>(LOGKIND_MSGQUEUESTAT, source);
}

int ReleaseMsgQueueStatLogSystem()
{
    return ReleaseLogOfKind(LOGKIND_MSGQUEUESTAT);
}

CMessageQueueStatLog* GetMessageQueueStatLogSystem()
{
    return static_cast<CMessageQueueStatLog*>(GetLogOfKind(LOGKIND_MSGQUEUESTAT));
}
