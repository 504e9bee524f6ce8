#include "system/core/FIFOMsgList.h"

#include "base/packs/ConnectPack.h"

CFIFOMsgList::CFIFOMsgList() : m_Head{&m_Head, &m_Head, nullptr}, m_dwLength(0) {}

CFIFOMsgList::~CFIFOMsgList()
{
    while (BYTE* pack = GetPointer()) DestroyHPack(reinterpret_cast<char*>(pack), 1);
}

CFIFOMsgList::CFIFOMsgList(const CFIFOMsgList& other) : CFIFOMsgList()
{
    CopyFrom(other);
}

CFIFOMsgList& CFIFOMsgList::operator=(const CFIFOMsgList& other)
{
    if (this != &other)
    {
        Clear();
        CopyFrom(other);
    }
    return *this;
}

void CFIFOMsgList::InsertPointer(BYTE* pointer)
{
    if (!pointer) return;
    SNode* node = new SNode{m_Head.pPrev, &m_Head, pointer};
    m_Head.pPrev->pNext = node;
    m_Head.pPrev = node;
    ++m_dwLength;
}

BYTE* CFIFOMsgList::GetPointer()
{
    SNode* node = m_Head.pNext;
    if (node == &m_Head) return nullptr;
    m_Head.pNext = node->pNext;
    node->pNext->pPrev = &m_Head;
    BYTE* data = node->pData;
    delete node;
    --m_dwLength;
    return data;
}

// Drops the nodes, not the packs (a copy shares them).
void CFIFOMsgList::Clear()
{
    while (GetPointer())
    {
    }
}

void CFIFOMsgList::CopyFrom(const CFIFOMsgList& other)
{
    for (const SNode* node = other.m_Head.pNext; node != &other.m_Head; node = node->pNext) InsertPointer(node->pData);
}
