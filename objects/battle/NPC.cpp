#include "objects/battle/NPC.h"

#include "brelix/BXArchive.h"

void CNPC::Serialize(CBXArchive& ar)
{
    CBattleUnit::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << uint32_t{0} << m_nTravelAreaID;
        return;
    }
    uint32_t version = 0;
    int32_t area = 0;
    ar >> version >> area;
    m_nTravelAreaID = area;
}
