#include "brelix/PointerArray.h"

#include <algorithm>
#include <new>

HRESULT CPointerArray::Build(DWORD dwInitLength, int bPacked, DWORD dwGrowStep, DWORD dwShrinkFloor, int nReserved)
{
    Release();
    try
    {
        m_slots.assign(dwInitLength, nullptr);
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    m_dwInitLength = dwInitLength;
    m_bPacked = bPacked;
    m_dwGrowStep = dwGrowStep ? dwGrowStep : 1;
    m_dwShrinkFloor = dwShrinkFloor;
    m_nReserved = nReserved;
    m_bBuilt = TRUE;
    return S_OK;
}

void CPointerArray::Release()
{
    std::vector<void*>().swap(m_slots);
    m_bBuilt = FALSE;
    m_dwNumber = 0;
    m_dwFirstFree = 0;
    m_dwEnd = 0;
}

bool CPointerArray::Grow(size_t minLength)
{
    size_t length = m_slots.size();
    if (length >= minLength) return true;
    size_t wanted = std::max(minLength, length + m_dwGrowStep);
    if (wanted >= NONE) return false;
    try
    {
        m_slots.resize(wanted, nullptr);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return true;
}

DWORD CPointerArray::UsedExtent() const
{
    return m_bPacked ? m_dwNumber : m_dwEnd;
}

DWORD CPointerArray::Insert(void* p, int bAppend, bool grow)
{
    if (!m_bBuilt || !p) return NONE;
    size_t at;
    if (m_bPacked)
        at = m_dwNumber;
    else if (bAppend)
        at = UsedExtent();
    else
    {
        at = m_dwFirstFree;
        while (at < m_slots.size() && m_slots[at]) ++at;
    }
    if (at >= m_slots.size() && (!grow || !Grow(at + 1))) return NONE;
    m_slots[at] = p;
    ++m_dwNumber;
    if (!m_bPacked && !bAppend) m_dwFirstFree = static_cast<DWORD>(at + 1);
    m_dwEnd = std::max(m_dwEnd, static_cast<DWORD>(at + 1));
    return static_cast<DWORD>(at);
}

DWORD CPointerArray::InsertPointer(void* p, int bAppend)
{
    return Insert(p, bAppend, false);
}

DWORD CPointerArray::InsertPointerGrow(void* p, int bAppend)
{
    return Insert(p, bAppend, true);
}

DWORD CPointerArray::InsertPointerAt(void* p, DWORD index)
{
    if (!m_bBuilt || !p) return NONE;
    size_t limit = m_bPacked ? m_dwNumber : m_slots.size();
    if (index > limit) return NONE;
    // The first free slot at or after the index absorbs the move.
    size_t hole = index;
    while (hole < m_slots.size() && m_slots[hole]) ++hole;
    if (hole >= m_slots.size() && !Grow(hole + 1)) return NONE;
    for (size_t i = hole; i > index; --i) m_slots[i] = m_slots[i - 1];
    m_slots[index] = p;
    ++m_dwNumber;
    if (m_dwFirstFree >= index && m_dwFirstFree <= hole) m_dwFirstFree = static_cast<DWORD>(hole + 1);
    m_dwEnd = std::max(m_dwEnd, static_cast<DWORD>(hole + 1));
    return index;
}

BOOL CPointerArray::RemovePointer(DWORD index)
{
    if (index >= m_slots.size() || !m_slots[index]) return FALSE;
    if (m_bPacked)
    {
        std::copy(m_slots.begin() + index + 1, m_slots.begin() + m_dwNumber, m_slots.begin() + index);
        m_slots[m_dwNumber - 1] = nullptr;
    }
    else
    {
        m_slots[index] = nullptr;
        m_dwFirstFree = std::min(m_dwFirstFree, index);
        while (m_dwEnd > 0 && !m_slots[m_dwEnd - 1]) --m_dwEnd;
    }
    --m_dwNumber;
    return TRUE;
}

BOOL CPointerArray::RemovePointer(void* p)
{
    if (!p) return FALSE;
    auto it = std::find(m_slots.begin(), m_slots.end(), p);
    return it == m_slots.end() ? FALSE : RemovePointer(static_cast<DWORD>(it - m_slots.begin()));
}

void CPointerArray::RemoveAllPointer()
{
    std::fill(m_slots.begin(), m_slots.end(), nullptr);
    m_dwNumber = 0;
    m_dwFirstFree = 0;
    m_dwEnd = 0;
}

HRESULT CPointerArray::Shrink()
{
    if (!m_bBuilt) return E_FAIL;
    size_t keep = std::max<size_t>({m_dwShrinkFloor, m_dwInitLength, UsedExtent()});
    if (keep < m_slots.size())
    {
        m_slots.resize(keep);
        m_slots.shrink_to_fit();
    }
    return S_OK;
}
