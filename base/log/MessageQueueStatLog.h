#pragma once
// CMessageQueueStatLog: the host's message-queue sizes and the queue-size limits it works to.

#include <string>

#include "base/log/LogSystem.h"
#include "base/log/StatSources.h"

class CMessageQueueStatLog : public CLogSystem
{
public:
    CMessageQueueStatLog();

    // Keeps the source, then a daily text log; on success reads "LowLimitQueueSize" and
    // "HighLimitQueueSize" of section "MessageQueueStatLog". 1 or 0.
    int Init(const char* path, VirtualQueueSizeStat* source, const char* settingsFolder);

    // The source's figures; 0 without a source.
    DWORD GetFastMPackSize() const;
    DWORD GetSlowMPackSize() const;
    DWORD GetCharacterQueueLostPackCount() const;

    DWORD GetLowLimitQueueSize() const { return m_dwLowLimit; }
    DWORD GetHighLimitQueueSize() const { return m_dwHighLimit; }

    // Writes the text unchanged with the code 0x60010000 and level 0.
    void WriteMessageQueueExceptionLog(const char* text, const char* file, int line);
    void CheckQueueSizeException() {}

private:
    VirtualQueueSizeStat* m_pSource = nullptr;
    std::string m_strSettingsFile;
    DWORD m_dwLowLimit = 5000;
    DWORD m_dwHighLimit = 30000;
};

int InitMsgQueueStatLogSystem(VirtualQueueSizeStat* source);
int ReleaseMsgQueueStatLogSystem();
CMessageQueueStatLog* GetMessageQueueStatLogSystem();
