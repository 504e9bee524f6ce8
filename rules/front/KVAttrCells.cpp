#include "rules/front/KVAttrCells.h"

#include <algorithm>

CKVAttrCells::CKVAttrCells(uint32_t* store, size_t capacity, size_t count)
    : m_pStore(store), m_nCapacity(store ? capacity : 0)
{
    if (count <= m_nCapacity)
    {
        m_pCells = m_pStore;
        m_nSize = count;
    }
    else
    {
        assign(count, 0u);
    }
}

void CKVAttrCells::Resize(size_t count)
{
    if (count <= m_nCapacity)
    {
        m_pHeap.reset();
        m_pCells = m_pStore;
    }
    else if (!m_pHeap || count > m_nSize)
    {
        m_pHeap = std::make_unique_for_overwrite<uint32_t[]>(count);
        m_pCells = m_pHeap.get();
    }
    m_nSize = count;
}

void CKVAttrCells::assign(size_t count, uint32_t value)
{
    Resize(count);
    std::fill(begin(), end(), value);
}

CKVAttrCells& CKVAttrCells::operator=(const CKVAttrCells& other)
{
    if (this == &other) return *this;
    Resize(other.m_nSize);
    std::copy(other.begin(), other.end(), begin());
    return *this;
}

void CKVAttrCells::release()
{
    m_pHeap.reset();
    m_pCells = m_pStore;
    m_nSize = 0;
}
