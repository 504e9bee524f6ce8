#include "brelix/BXMemoryFile.h"

#include <cstdlib>
#include <cstring>

namespace
{
constexpr uint64_t kMaxSize = UINT32_MAX;
}

CBXMemoryFile::~CBXMemoryFile()
{
    Destory();
}

HRESULT CBXMemoryFile::Create(uint32_t initialSize, uint32_t growStep)
{
    Destory();
    if (initialSize > 0)
    {
        m_pOwn = static_cast<uint8_t*>(std::malloc(initialSize));
        if (!m_pOwn) return E_OUTOFMEMORY;
        m_nCapacity = initialSize;
    }
    m_pData = m_pOwn;
    m_nGrowStep = growStep;
    m_bCreated = true;
    return S_OK;
}

HRESULT CBXMemoryFile::CreateOnExternBuffer(const void* data, uint32_t size)
{
    if (!data && size > 0) return E_INVALIDARG;
    Destory();
    m_pData = static_cast<const uint8_t*>(data);
    m_nCapacity = size;
    m_nLength = size;
    m_bExtern = true;
    m_bCreated = true;
    return S_OK;
}

void CBXMemoryFile::Destory()
{
    if (m_pOwn)
    {
        std::free(m_pOwn);
        m_pOwn = nullptr;
    }
    m_pData = nullptr;
    m_nCapacity = m_nLength = m_nPos = m_nGrowStep = 0;
    m_bCreated = m_bExtern = false;
}

// Makes room for `needed` bytes: at least a growth step more, and at least half the room
// more, so that long stores grow in few steps.
bool CBXMemoryFile::Reserve(uint64_t needed)
{
    if (needed <= m_nCapacity) return true;
    if (needed > kMaxSize) return false;
    uint64_t size = m_nCapacity + static_cast<uint64_t>(m_nGrowStep > 0 ? m_nGrowStep : 1);
    if (size < m_nCapacity + m_nCapacity / 2ull) size = m_nCapacity + m_nCapacity / 2ull;
    if (size < needed) size = needed;
    if (size > kMaxSize) size = kMaxSize;
    auto* grown = static_cast<uint8_t*>(std::realloc(m_pOwn, static_cast<size_t>(size)));
    if (!grown) return false;
    m_pOwn = grown;
    m_pData = grown;
    m_nCapacity = static_cast<uint32_t>(size);
    return true;
}

HRESULT CBXMemoryFile::SetLength(uint32_t length)
{
    if (!m_bCreated || m_bExtern) return E_FAIL;
    if (length > m_nLength)
    {
        if (!Reserve(length)) return E_OUTOFMEMORY;
        std::memset(m_pOwn + m_nLength, 0, length - m_nLength);
    }
    m_nLength = length;
    if (m_nPos > length) m_nPos = length;
    return S_OK;
}

uint32_t CBXMemoryFile::Read(void* buffer, uint32_t size)
{
    if (!m_bCreated || !buffer || m_nPos >= m_nLength) return 0;
    uint32_t n = m_nLength - m_nPos;
    if (n > size) n = size;
    std::memcpy(buffer, m_pData + m_nPos, n);
    m_nPos += n;
    return n;
}

uint32_t CBXMemoryFile::Write(const void* buffer, uint32_t size)
{
    if (!m_bCreated || m_bExtern || !buffer || size == 0) return 0;
    uint64_t end = static_cast<uint64_t>(m_nPos) + size;
    if (!Reserve(end)) return 0;
    std::memcpy(m_pOwn + m_nPos, buffer, size);
    m_nPos = static_cast<uint32_t>(end);
    if (m_nPos > m_nLength) m_nLength = m_nPos;
    return size;
}

int64_t CBXMemoryFile::Seek(int64_t offset, uint32_t origin)
{
    if (!m_bCreated) return -1;
    int64_t base;
    switch (origin)
    {
        case BX_SEEK_BEGIN:
            base = 0;
            break;
        case BX_SEEK_CURRENT:
            base = m_nPos;
            break;
        case BX_SEEK_END:
            base = m_nLength;
            break;
        default:
            return -1;
    }
    if (offset < -base || offset > static_cast<int64_t>(m_nLength) - base) return -1;
    m_nPos = static_cast<uint32_t>(base + offset);
    return m_nPos;
}

int64_t CBXMemoryFile::GetPosition() const
{
    return m_bCreated ? static_cast<int64_t>(m_nPos) : -1;
}

int64_t CBXMemoryFile::GetLength() const
{
    return m_bCreated ? static_cast<int64_t>(m_nLength) : -1;
}
