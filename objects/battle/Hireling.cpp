#include "objects/battle/Hireling.h"

#include "objects/net/SendObjInitData.h"
#include "system/actor/GraphicEffect.h"
#include "system/core/SysGlobals.h"

HRESULT CHireling::Init(SSceneObjInit* init)
{
    if (g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT)
    {
        SGraphicEffect effect;
        effect.m_dwEffectID = kClientEffectID;
        effect.m_nSingPlace = 18;
        effect.m_nLinkType = 1;
        CreateTressEffect(&effect, 0.0f, 0.0f);
    }
    return CBattleUnit::Init(init);
}

int CHireling::SetInitData(DWORD excelID, const void* buffer, DWORD length)
{
    // A record that does not load is refused before anything changes, the attack speed too.
    CFuncNPCInitData record;
    if (!buffer || record.LoadFromBuffer(buffer, length) < 0) return E_FAIL;
    const int result = CFuncNPC::SetInitData(excelID, buffer, length);
    SetAttackSpeed(1.0f);
    return result;
}
