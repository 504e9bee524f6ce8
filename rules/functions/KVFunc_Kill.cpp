#include "rules/functions/KVFunc_Kill.h"

#include "rules/operators/KVOperatorMng.h"

void NeedPersonKill(CKVPerson* victim, int killType, CKVPerson* killer, int delay)
{
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->AddNeedKillPerson(victim, killer, killType, delay);
}
