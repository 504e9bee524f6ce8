#include "system/actor/IndexPointerArray.h"

#include <new>

CIndexPointerArray::~CIndexPointerArray()
{
    Clear();
}

void CIndexPointerArray::Clear()
{
    DeletePointerBuffer(m_ppPointers);
    m_bBuilt = 0;
    m_dwSize = 0;
    m_dwNumPointers = 0;
}

HRESULT CIndexPointerArray::Build(DWORD size)
{
    Clear();
    if (size == 0) return E_OUTOFMEMORY;
    m_ppPointers = NewPointerBuffer(size);
    if (!m_ppPointers) return E_OUTOFMEMORY;
    for (DWORD i = 0; i < size; ++i) m_ppPointers[i] = nullptr;
    m_dwSize = size;
    m_bBuilt = 1;
    return S_OK;
}

void* CIndexPointerArray::GetPointer(DWORD index) const
{
    return index < m_dwSize ? m_ppPointers[index] : nullptr;
}

int CIndexPointerArray::SetPointer(void* p, DWORD index)
{
    if (index >= m_dwSize) return 1;
    void*& slot = m_ppPointers[index];
    if (p && !slot) ++m_dwNumPointers;
    if (!p && slot) --m_dwNumPointers;
    slot = p;
    return 1;
}

int CIndexPointerArray::InsertPointer(void* p, DWORD index)
{
    if (index >= m_dwSize || m_ppPointers[index]) return 0;
    return SetPointer(p, index);
}

void CIndexPointerArray::RemovePointer(DWORD index)
{
    SetPointer(nullptr, index);
}

void CIndexPointerArray::RemovePointer(void* p)
{
    if (!p) return;
    for (DWORD i = 0; i < m_dwSize; ++i)
    {
        if (m_ppPointers[i] == p)
        {
            SetPointer(nullptr, i);
            return;
        }
    }
}

void CIndexPointerArray::RemoveAllPointer()
{
    for (DWORD i = 0; i < m_dwSize; ++i) m_ppPointers[i] = nullptr;
    m_dwNumPointers = 0;
}

void** CIndexPointerArray::NewPointerBuffer(DWORD count)
{
    return count ? new (std::nothrow) void*[count] : nullptr;
}

void CIndexPointerArray::DeletePointerBuffer(void**& buffer)
{
    delete[] buffer;
    buffer = nullptr;
}
