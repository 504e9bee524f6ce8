#include "client/common/ProfessionActor.h"

#include "rules/data/formula/FormulaParameter.h"
#include "system/actor/ActorLib.h"

DWORD GetCreateProfessionActorID(DWORD profession)
{
    const int32_t version = gFormulaParaSet.g_CustomVersion;
    switch (profession)
    {
        case 0:
            return version >= 4 ? 691 : 0xFFFFFFFFu;
        case 1:
            return 398;
        case 2:
            return 689;
        case 3:
            return 690;
        case 4:
            return version >= 6 ? 692 : 0xFFFFFFFFu;
        case 5:
            return version >= 12 ? 693 : 0xFFFFFFFFu;
        default:
            return 0xFFFFFFFFu;
    }
}

SActorAttrib* GetActorAttribSafe(DWORD actorId)
{
    CActorLib* lib = CActorLib::GetActorLib();
    return lib ? lib->GetSafeActorAttrib(actorId) : CActorLib::GetDefaultAttib();
}
