#include "rules/front/PrepareObject.h"

void CPrepareObject::Clear()
{
    m_nFirst = 0;
    m_nSecond = 0;
    m_strName.Empty();
    m_pfnCreate = nullptr;
    m_pfnRelease = nullptr;
}
