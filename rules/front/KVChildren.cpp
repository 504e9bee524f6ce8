#include "rules/front/KVChildren.h"

#include <new>

#include "kelmor/Kelmor.h"

namespace
{
const char kChildTag[] = "CKVChildren";
}

struct CKVChildren::Node
{
    Node* pNext;
    Node* pPrev;
    int nID;
};

CKVChildren::~CKVChildren()
{
    ClearChild();
}

POSITION CKVChildren::AddChild(int childID)
{
    static SKMTag* const tag = KM_GetTag(kChildTag, 4096);  // freed nodes serve the next children
    void* raw = KM_AllocTagged(sizeof(Node), tag);
    if (!raw) return nullptr;
    Node* node = ::new (raw) Node{nullptr, m_pTail, childID};
    (m_pTail ? m_pTail->pNext : m_pHead) = node;
    m_pTail = node;
    ++m_nCount;
    return ToPos(node);
}

void CKVChildren::Unlink(Node* node)
{
    (node->pPrev ? node->pPrev->pNext : m_pHead) = node->pNext;
    (node->pNext ? node->pNext->pPrev : m_pTail) = node->pPrev;
    --m_nCount;
    KM_Free(node);
}

void CKVChildren::RemoveChild(POSITION pos)
{
    if (pos) Unlink(FromPos(pos));
}

void CKVChildren::RemoveChild(int childID)
{
    if (Node* node = FromPos(FindChildByID(childID))) Unlink(node);
}

void CKVChildren::ClearChild()
{
    while (m_pHead) Unlink(m_pHead);
}

void CKVChildren::ClearAll()
{
    ClearChild();
    m_nParent = -1;
    m_nOldParent = -1;
}

POSITION CKVChildren::GetHeadPosChild() const
{
    return ToPos(m_pHead);
}

int CKVChildren::GetNextChild(POSITION& pos) const
{
    Node* node = FromPos(pos);
    pos = ToPos(node->pNext);
    return node->nID;
}

int CKVChildren::GetChild(POSITION pos) const
{
    return FromPos(pos)->nID;
}

POSITION CKVChildren::FindChildByID(int childID) const
{
    for (Node* node = m_pHead; node; node = node->pNext)
        if (node->nID == childID) return ToPos(node);
    return nullptr;
}

POSITION CKVChildren::FindChildByIndex(int i) const
{
    if (i < 0 || i >= m_nCount) return nullptr;
    Node* node = m_pHead;
    while (i-- > 0) node = node->pNext;
    return ToPos(node);
}
