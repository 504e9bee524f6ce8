// The player's suit list.

#include "rules/front/player/KVPlayer.h"
#include "rules/items/SuitMng.h"

void CKVPlayer::SSuitMngDelete::operator()(CSuitMng* suits) const
{
    delete suits;
}

std::unique_ptr<CSuitMng, CKVPlayer::SSuitMngDelete> CKVPlayer::NewSuitMng(CKVPlayer* owner)
{
    return std::unique_ptr<CSuitMng, SSuitMngDelete>(new CSuitMng(owner));
}

int CKVPlayer::UpdateSuitInfo()
{
    return m_pSuitMng ? m_pSuitMng->ApplyItemSetEffects() : 0;
}

void CKVPlayer::ClearSuitInfo()
{
    if (m_pSuitMng) m_pSuitMng->Clear();
}
