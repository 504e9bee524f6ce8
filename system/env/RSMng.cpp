#include "system/env/RSMng.h"

CRSMng* CRSMng::m_pRSMng = nullptr;

CRSMng::CRSMng()
{
    m_pRSMng = this;
}

CRSMng::~CRSMng()
{
    if (m_pRSMng == this) m_pRSMng = nullptr;
}
