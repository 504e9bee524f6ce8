#include "system/game/FreeFireMngBuilderBase.h"

#include "system/game/FreeFireMngBase.h"

CFreeFireMngBuilderBase* CFreeFireMngBuilderBase::m_pOnlyOne = nullptr;

CFreeFireMngBuilderBase::CFreeFireMngBuilderBase()
{
    m_pOnlyOne = this;
}

CFreeFireMngBuilderBase::~CFreeFireMngBuilderBase()
{
    if (m_pOnlyOne == this) m_pOnlyOne = nullptr;
}

void CFreeFireMngBuilderBase::DestoryFreeFireMng(CFreeFireMngBase* mng)
{
    delete mng;
}
