#include "rules/commands/KVFunc_Wizard.h"

#include "base/log/ErrorReport.h"
#include "rules/commands/GMCmdList.h"
#include "rules/front/player/KVPlayer.h"

int YouHaveRights(int id, CKVObject* who)
{
    CKVPlayer* player = who && who->GetType() == KV_TYPE_PLAYER ? dynamic_cast<CKVPlayer*>(who) : nullptr;
    if (!player)
    {
        OutputError(0xE0010013, "KVFunc_Wizard", __LINE__, "%s 中的pPlayer对象指针不是一个Player", "YouHaveRights");
        return 0;
    }
    const DWORD cmdID = static_cast<DWORD>(id);
    const int right = g_GMCmdList.getCmdRight(cmdID);
    if (CGMCmdList::IndexOf(cmdID) >= CGMCmdList::MAXSIZE) return 0;
    return player->GetRights() >= right ? 1 : 0;
}
