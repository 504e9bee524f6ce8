#include "base/records/TradePraiseInfo.h"

#include <cstring>
#include <new>

#include "brelix/KVWideStr.h"

SPraiseEffect* SSysPraise::GetEffectPtr(int i)
{
    if (i < 0 || static_cast<uint32_t>(i) >= dwEffectNum) return nullptr;
    return reinterpret_cast<SPraiseEffect*>(reinterpret_cast<uint8_t*>(this) + kHeadSize) + i;
}

const SPraiseEffect* SSysPraise::GetEffectPtr(int i) const
{
    return const_cast<SSysPraise*>(this)->GetEffectPtr(i);
}

CTradePraiseInfo::CTradePraiseInfo(uint32_t nCapacity, uint32_t dwID, const char16_t* pszUserPraise)
    : m_wMsgVersion(0),
      m_wLength(static_cast<uint16_t>(nCapacity < 0xFFFF ? nCapacity : 0xFFFF)),
      m_dwID(dwID),
      m_dwPraiseNum(0),
      m_dwUserPraiseLen(0)
{
    if (!pszUserPraise) return;
    // The text goes behind the head, so only what lies between the head and the capacity
    // is room for it.
    const uint32_t room = m_wLength > kHeadSize ? (m_wLength - kHeadSize) / sizeof(char16_t) : 0;
    uint32_t count = KV_wcsnlen(pszUserPraise, kMaxUserPraise) + 1;
    if (count > kMaxUserPraise) count = kMaxUserPraise;
    if (count > room) count = room;
    if (count == 0) return;
    uint8_t* text = Bytes() + kHeadSize;
    std::memcpy(text, pszUserPraise, (count - 1) * sizeof(char16_t));
    std::memset(text + (count - 1) * sizeof(char16_t), 0, sizeof(char16_t));
    m_dwUserPraiseLen = count;
}

CTradePraiseInfo* CTradePraiseInfo::Create(void* buffer, uint32_t nCapacity, uint32_t dwID,
                                           const char16_t* pszUserPraise)
{
    if (!buffer || nCapacity < kHeadSize) return nullptr;
    return new (buffer) CTradePraiseInfo(nCapacity, dwID, pszUserPraise);
}

const CTradePraiseInfo* CTradePraiseInfo::FromBuffer(const void* data, uint32_t size)
{
    if (!data || size < kHeadSize) return nullptr;
    const auto* record = static_cast<const CTradePraiseInfo*>(data);
    const uint32_t length = record->m_wLength;
    if (length < kHeadSize || length > size) return nullptr;
    if (kHeadSize + uint64_t{record->m_dwUserPraiseLen} * sizeof(char16_t) > length) return nullptr;
    bool complete = false;
    record->EndPos(&complete);
    return complete ? record : nullptr;
}

CTradePraiseInfo* CTradePraiseInfo::FromBuffer(void* data, uint32_t size)
{
    return const_cast<CTradePraiseInfo*>(FromBuffer(static_cast<const void*>(data), size));
}

const char16_t* CTradePraiseInfo::GetUserPraise() const
{
    if (m_dwUserPraiseLen == 0) return nullptr;
    return reinterpret_cast<const char16_t*>(Bytes() + kHeadSize);
}

uint32_t CTradePraiseInfo::BeginPos() const
{
    const uint64_t pos = kHeadSize + uint64_t{m_dwUserPraiseLen} * sizeof(char16_t);
    return static_cast<uint32_t>(pos < m_wLength ? pos : m_wLength);
}

uint32_t CTradePraiseInfo::EndPos(bool* complete) const
{
    const uint64_t length = m_wLength;
    uint64_t pos = BeginPos();
    uint32_t walked = 0;
    for (; walked < m_dwPraiseNum; ++walked)
    {
        if (pos + SSysPraise::kHeadSize > length) break;
        const auto* praise = reinterpret_cast<const SSysPraise*>(Bytes() + pos);
        const uint64_t next = pos + SSysPraise::kHeadSize + uint64_t{sizeof(SPraiseEffect)} * praise->dwEffectNum;
        if (next > length) break;
        pos = next;
    }
    if (complete) *complete = walked == m_dwPraiseNum;
    return static_cast<uint32_t>(pos);
}

uint16_t CTradePraiseInfo::SetEnd(const CIterator& it)
{
    if (it.m_pRecord != this) return 0;
    m_wLength = static_cast<uint16_t>(it.m_nPos);
    return m_wLength;
}
