#include "objects/core/MoveRecords.h"

#include "brelix/BXArchive.h"

bool SBoundMUInfo::TestBound(int ux, int uz, int sx, int sz)
{
    if (m_nCount > 0 && ux == m_nX && uz == m_nZ && ((sx != m_nSignX) != (sz != m_nSignZ)))
    {
        m_nSignX = sx;
        m_nSignZ = sz;
        if (m_nCount > 3) return false;
        ++m_nCount;
        return true;
    }
    m_nX = ux;
    m_nZ = uz;
    m_nSignX = sx;
    m_nSignZ = sz;
    m_nCount = 1;
    return true;
}

void SBoundMUInfo::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kVersion << m_nX << m_nZ << m_nCount;
        return;
    }
    uint32_t version = 0;
    SBoundMUInfo read;
    ar >> version >> read.m_nX >> read.m_nZ >> read.m_nCount;
    *this = read;
}

void SFallingPara::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kVersion << m_fValue[0] << m_fValue[1] << m_fValue[2] << m_cState;
        return;
    }
    uint32_t version = 0;
    SFallingPara read;
    ar >> version >> read.m_fValue[0] >> read.m_fValue[1] >> read.m_fValue[2] >> read.m_cState;
    *this = read;
}
