#include "ai/GameBrainBuilder.h"

#include <new>

#include "ai/BrainHireling.h"
#include "ai/BrainMonster.h"
#include "ai/BrainNPCUnit.h"
#include "ai/BrainSoldier.h"
#include "ai/BrainSummon.h"
#include "ai/BrainUnit.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
template <class T>
HRESULT MakeBrain(CBaseBrain*& pBrain, CCommandReceiver* pBody, int bActived, float fIQ)
{
    pBrain = new (std::nothrow) T(pBody, bActived, fIQ);
    return pBrain ? S_OK : E_OUTOFMEMORY;
}
}  // namespace

HRESULT CGameBrainBuilder::NewBrain(CBaseBrain*& pBrain, CCommandReceiver* pBody, int bActived, float fIQ)
{
    pBrain = nullptr;
    const auto* obj = dynamic_cast<const CSceneObj*>(pBody);
    if (!obj) return E_FAIL;
    switch (const int type = obj->GetObjType())
    {
        case 1100:
            return MakeBrain<CBrainMonster>(pBrain, pBody, bActived, fIQ);
        case 1101:
            return MakeBrain<CBrainSummon>(pBrain, pBody, bActived, fIQ);
        case 1102:
            return MakeBrain<CBrainHireling>(pBrain, pBody, bActived, fIQ);
        case 1150:
            return MakeBrain<CBrainSoldier>(pBrain, pBody, bActived, fIQ);
        case 1151:
        case 1200:
            return E_OUTOFMEMORY;
        case 1152:
            return MakeBrain<CBrainNPCUnit>(pBrain, pBody, bActived, fIQ);
        default:
            if (type < 1100 || type > 1399) return E_FAIL;
            return MakeBrain<CBrainUnit>(pBrain, pBody, bActived, fIQ);
    }
}

void CGameBrainBuilder::DeleteBrain(CBaseBrain* pBrain)
{
    delete pBrain;
}
