#include "brelix/Chain.h"

CHAINITEM::~CHAINITEM()
{
    if (m_pChain) m_pChain->Detach(this);
}

CHAINHEADER::~CHAINHEADER()
{
    RemoveAll();
}

void CHAINHEADER::Link(CHAINITEM* item, CHAINITEM* before)
{
    item->m_pChain = this;
    item->m_pNext = before;
    item->m_pPrev = before ? before->m_pPrev : m_pLast;
    if (item->m_pPrev)
        item->m_pPrev->m_pNext = item;
    else
        m_pFirst = item;
    if (before)
        before->m_pPrev = item;
    else
        m_pLast = item;
    ++m_nCount;
}

CHAINITEM* CHAINHEADER::Add(CHAINITEM* item)
{
    if (!item || item->m_pChain) return nullptr;
    Link(item, nullptr);
    return item;
}

CHAINITEM* CHAINHEADER::Insert(CHAINITEM* item)
{
    if (!item || item->m_pChain) return nullptr;
    Link(item, m_pFirst);
    return item;
}

CHAINITEM* CHAINHEADER::InsertBeforeCurrent(CHAINITEM* item)
{
    if (!item || item->m_pChain) return nullptr;
    Link(item, m_pCurrent);
    return item;
}

CHAINITEM* CHAINHEADER::MoveTo(int32_t index)
{
    m_pCurrent = nullptr;
    if (index < 0 || index >= m_nCount) return nullptr;
    CHAINITEM* item = m_pFirst;
    for (int32_t i = 0; i < index; ++i) item = item->m_pNext;
    m_pCurrent = item;
    return item;
}

int32_t CHAINHEADER::Get(const CHAINITEM* item) const
{
    int32_t i = 0;
    for (const CHAINITEM* p = m_pFirst; p; p = p->m_pNext, ++i)
        if (p == item) return i;
    return -1;
}

bool CHAINHEADER::Detach(CHAINITEM* item)
{
    if (!item || item->m_pChain != this) return false;
    if (m_pCurrent == item) m_pCurrent = item->m_pNext;
    if (item->m_pPrev)
        item->m_pPrev->m_pNext = item->m_pNext;
    else
        m_pFirst = item->m_pNext;
    if (item->m_pNext)
        item->m_pNext->m_pPrev = item->m_pPrev;
    else
        m_pLast = item->m_pPrev;
    item->m_pNext = item->m_pPrev = nullptr;
    item->m_pChain = nullptr;
    --m_nCount;
    return true;
}

bool CHAINHEADER::Remove()
{
    CHAINITEM* item = m_pCurrent;
    if (!Detach(item)) return false;
    delete item;
    return true;
}

void CHAINHEADER::RemoveAll()
{
    while (CHAINITEM* item = m_pFirst)
    {
        Detach(item);
        delete item;
    }
    m_pCurrent = nullptr;
}
