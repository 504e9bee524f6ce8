#include "objects/world/SmokeEffect.h"

#include "objects/world/AirObj.h"
#include "objects/world/ParticleEmitter.h"
#include "system/command/ObjBuilder.h"
#include "system/core/SysGlobals.h"
#include "system/env/God.h"
#include "system/scene/Scene.h"
#include "win32/crt.h"

namespace
{
float SmokeUniform()
{
    return static_cast<float>(msvc_rand()) / 32767.0f;
}

uint32_t SmokeMeshID(ENUM_EFFECT_SMOKE_TYPE kind)
{
    if (kind == EFFECT_SMOKE_DARK) return msvc_rand() % 2 ? 85u : 54u;
    if (kind == EFFECT_SMOKE_DUST) return 122u;
    return 0xFFFFFFFFu;
}
}  // namespace

HRESULT Effect_BirthSmoke(ENUM_EFFECT_SMOKE_TYPE kind, CScene* scene, const D3DXVECTOR3* pos, float radius, DWORD count,
                          float scaleA, float scaleB, float scalingRate, float aniSpeed, const D3DXVECTOR3* speed)
{
    if (g_SysGobals.nRunMode != CODE_WORKMODE_CLIENT || !scene) return 1;
    SAirObjInit init;
    init.m_vPos = pos ? *pos : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    const D3DXVECTOR3 centre = init.m_vPos;
    if (CGod* god = CGod::GetGod(); god && god->IsWind())
        init.m_vSpeed = *god->GetWindDirVec() * (0.2f * god->GetWindStrong());
    init.m_nGhostObjType = 1;
    init.m_byMeshIndex = 0;
    init.m_byNumMeshs = 1;
    init.m_byAutoDieAfterMeshAni = 1;
    init.m_fFixedAniSpeed = aniSpeed;
    init.m_fAirScalingRate = scalingRate;
    CObjBuilder* builder = CObjBuilder::m_pObjBuilder;
    HRESULT hr = S_OK;
    for (DWORD i = 0; i < count; ++i)
    {
        CParticleEmitter::EmitCirclePos(init.m_vPos.x, init.m_vPos.z, centre.x, centre.z, radius);
        CSceneObj* puff = nullptr;
        if (builder) builder->CreateObj(puff, 2200, scene->GetSceneIndex());
        if (!puff) continue;
        init.m_fScalingRef = scaleB + SmokeUniform() * (scaleA - scaleB);
        if (speed)
            init.m_vSpeed += *speed;
        else
        {
            const float u = static_cast<float>(msvc_rand()) * 0.2f / 32768.0f;
            const float v = static_cast<float>(msvc_rand()) * 0.2f / 32768.0f;
            init.m_vSpeed += D3DXVECTOR3(u - 0.1f, 0.02f, v - 0.1f);
        }
        init.m_dwMeshID[0] = SmokeMeshID(kind);
        hr = puff->Init(&init);
        if (FAILED(hr)) break;
        hr = scene->AttachObj(puff->GetCRID(), static_cast<ECurrentState>(2));
        if (FAILED(hr)) break;
    }
    return hr;
}
