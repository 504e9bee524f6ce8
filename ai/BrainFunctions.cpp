#include "ai/BrainFunctions.h"

#include "system/command/CRIDTable.h"
#include "system/env/RandIntBetween.h"
#include "system/sceneobj/SceneObj.h"

CCommandReceiver* GetLiveCmdReceiver(DWORD crid)
{
    CCommandReceiver* cr = g_CRTable.GetCmdReceiver(crid);
    if (!cr) return nullptr;
    if (const auto* obj = dynamic_cast<const CSceneObj*>(cr); obj && obj->IsDead()) return nullptr;
    return cr;
}

int DicePercent(int chance)
{
    if (chance < 1) return 0;
    if (chance >= 100) return 1;
    return RandIntBetween(0, 99) <= chance ? 1 : 0;
}
