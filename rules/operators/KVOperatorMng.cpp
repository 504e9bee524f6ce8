#include "rules/operators/KVOperatorMng.h"

#include "base/log/ErrorReport.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVPlayer.h"
#include "win32/clock.h"

CKVOperatorMng* CKVOperatorMng::m_pKVOperatorMng = nullptr;

CKVPlayer* CKVOperatorMng::GetPlayerByCRID(int id)
{
    if (id < 0 || !gpKVObjList) return nullptr;
    CKVObject* object = gpKVObjList->GetByID(id);
    if (!object || object->GetType() != KV_TYPE_PLAYER) return nullptr;
    return dynamic_cast<CKVPlayer*>(object);
}

void CKVOperatorMng::AddNeedKillPerson(CKVPerson* victim, CKVPerson* killer, int killType, int delay)
{
    if (!victim) return;
    if (delay >= 0) victim->SetDeadDelayTime(delay);
    const DWORD due = static_cast<DWORD>(victim->GetDeadDelayTime()) + GetTickCount();
    m_NeedKillPersonList.push_back({victim->ID(), killer ? killer->ID() : -1, due, killType});
    if (m_NeedKillPersonList.size() > 1000)
        OutputError(0xE0010000u, "KVOperatorMng", __LINE__, "m_pNeedKillPersonList 太长了！<%d>",
                    static_cast<int>(m_NeedKillPersonList.size()));
}
