#include "rules/rooms/CompetitionMng.h"

#include <new>

CCompetitionMng* CCompetitionMng::m_pCompetitionMng = nullptr;

CCompetitionMng* CCompetitionMng::CreateCompetitionMng()
{
    if (!m_pCompetitionMng) m_pCompetitionMng = new (std::nothrow) CCompetitionMng;
    return m_pCompetitionMng;
}

void CCompetitionMng::DestoryCompetitionMng()
{
    delete m_pCompetitionMng;
    m_pCompetitionMng = nullptr;
}
