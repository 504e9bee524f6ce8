#include "rules/functions/KVFunc_Kill.h"

#include "rules/front/KVPerson.h"
#include "rules/operators/KVOperatorMng.h"

void NeedPersonKill(CKVPerson* victim, int killType, CKVPerson* killer, int delay)
{
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->AddNeedKillPerson(victim, killer, killType, delay);
}

int PersonKill(CKVPerson* victim, int, CKVPerson*)
{
    if (!victim) return 0;
    victim->SetHaveKill(1);
    return 1;
}
