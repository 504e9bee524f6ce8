#include "rules/front/EvenMsgSender.h"

#include "base/log/LogOutputHelp.h"
#include "rules/front/ICmdCentral.h"
#include "rules/records/OptCommand.h"
#include "win32/clock.h"

CEvenMsgSender* g_pEvenMsgSender = nullptr;

namespace
{
int32_t Now()
{
    return static_cast<int32_t>(plat::Time());
}

DWORD CountedBytes(const CKVMsgItem* item)
{
    return static_cast<DWORD>(item->m_nLength) + CEvenMsgSender::ITEM_OVERHEAD;
}
}  // namespace

CEvenMsgSender::CEvenMsgSender() : m_tStart(Now()) {}

void CEvenMsgSender::AddMessage(MSG_SCOPE scope, WORD messageID, int* params, int count, const char* text, int target)
{
    if (!gpKVCmdCentral) return;
    CKVMsgItem* item = gpKVCmdCentral->CreateMessage(scope, messageID, target);
    if (!item) return;
    OPT_setIntParams(item->GetOptMsgHeader(), params, count, text);
    ++m_dwAddedCount;
    m_dwAddedBytes += CountedBytes(item);
    AddMessage(item);
}

void CEvenMsgSender::AddMessage(CKVMsgItem* item)
{
    if (!item) return;
    const int32_t now = Now();
    try
    {
        m_Pending.push_back({item, now});
    }
    catch (...)
    {
        ++m_dwDroppedCount;
        m_dwDroppedBytes += CountedBytes(item);
        if (gpKVCmdCentral) gpKVCmdCentral->DeleteMsgItem(item);
        return;
    }
    while (m_Pending.size() > static_cast<size_t>(MAX_WAITING)) DropOldest();
    while (!m_Pending.empty() && now - m_Pending.front().tQueued > MAX_WAIT_SECONDS) DropOldest();
    if (m_dwDroppedCount >= static_cast<DWORD>(MAX_WAITING) && m_dwDroppedCount % MAX_WAITING == 0) Report(now);
}

void CEvenMsgSender::DropOldest()
{
    CKVMsgItem* item = m_Pending.front().pItem;
    m_Pending.pop_front();
    ++m_dwDroppedCount;
    m_dwDroppedBytes += CountedBytes(item);
    if (gpKVCmdCentral) gpKVCmdCentral->DeleteMsgItem(item);
}

void CEvenMsgSender::Report(int32_t now)
{
    constexpr double kMiB = 1048576.0;
    // Rates over at least one second.
    const int64_t elapsed = now - m_tStart > 1 ? now - m_tStart : 1;
    log_help::CLogOutputHelp()
        .SetFilePos(log_help::CLogOutputHelp::LOG_ERROR, "EvenMsgSender", 117)
        .ShowLog(0xE0010000,
                 "\n///////////////////////////////////////////////////////////////\n"
                 "缓存消息发送器丢包(%8d个，%8d字节, %8.2f 兆字节\n"
                 "缓存消息发送器发包(%8d个，%8d字节, %8.2f 兆字节\n"
                 "平均每秒发送数据包(%d个, %8d字节)\n"
                 "///////////////////////////////////////////////////////////////\n",
                 static_cast<int>(m_dwDroppedCount), static_cast<int>(m_dwDroppedBytes), m_dwDroppedBytes / kMiB,
                 static_cast<int>(m_dwAddedCount), static_cast<int>(m_dwAddedBytes), m_dwAddedBytes / kMiB,
                 static_cast<int>(m_dwAddedCount / elapsed), static_cast<int>(m_dwAddedBytes / elapsed));
}

void CEvenMsgSender::Logic()
{
    if (!gpKVCmdCentral) return;
    const DWORD now = timeGetTime();
    const DWORD elapsed = now - m_dwLastSendTick;
    if (elapsed < m_dwInterval) return;
    m_dwLastSendTick = now;
    size_t due = m_dwInterval ? elapsed / m_dwInterval : m_Pending.size();
    while (due-- > 0 && !m_Pending.empty())
    {
        CKVMsgItem* item = m_Pending.front().pItem;
        m_Pending.pop_front();
        gpKVCmdCentral->DoSendMessage(item);
    }
}
