#include "rules/front/KVPlayer.h"

BYTE CKVPlayer::m_AttrTypeTable[CKVPlayer::ATTR_COUNT] = {};

CKVPlayer::CKVPlayer()
{
    SetType(KV_TYPE_PLAYER);
    SetAttrTable(m_AttrTypeTable, ATTR_COUNT);
}

void CKVPlayer::SetRights(int rights, int)
{
    if (rights < 0 || rights > 9) return;
    m_nRights = rights;
}
