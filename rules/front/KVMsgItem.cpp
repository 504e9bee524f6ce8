#include "rules/front/KVMsgItem.h"

#include <cstddef>
#include <cstring>

#include "rules/records/OptCommand.h"

CKVMsgItem& CKVMsgItem::operator=(const CKVMsgItem& other)
{
    if (this == &other) return *this;
    m_nScope = other.m_nScope;
    m_nTarget = other.m_nTarget;
    m_nSecondTarget = other.m_nSecondTarget;
    std::memcpy(m_szName, other.m_szName, sizeof(m_szName));
    std::memcpy(m_szRoom, other.m_szRoom, sizeof(m_szRoom));
    m_nLength = other.m_nLength;
    std::memcpy(m_szBody, other.m_szBody, sizeof(m_szBody));
    // The operation header's buffer pointer pointed into the source's body: point it at this
    // item's own body, so that the copy never reads or writes the source.
    const char* sourceBuffer = other.m_szBody + COptCommand::BUF_OFFSET;
    char* pointer = nullptr;
    std::memcpy(&pointer, m_szBody + offsetof(COptCommand, m_pBuf), sizeof(pointer));
    if (pointer == sourceBuffer)
    {
        pointer = m_szBody + COptCommand::BUF_OFFSET;
        std::memcpy(m_szBody + offsetof(COptCommand, m_pBuf), &pointer, sizeof(pointer));
    }
    return *this;
}

void CKVMsgItem::Clear()
{
    m_nScope = MSG_SCOPE_PLAYER;
    m_nTarget = -1;
    m_nSecondTarget = -1;
    std::memset(m_szName, 0, sizeof(m_szName));
    std::memset(m_szRoom, 0, sizeof(m_szRoom));
    m_nLength = 0;
    std::memset(m_szBody, 0, sizeof(m_szBody));
}
