#include "objects/battle/Horse.h"

#include <cmath>

#include "brelix/BXArchive.h"
#include "objects/battle/BattleUnitInit.h"
#include "objects/core/GameObjFunctions.h"
#include "system/env/RandIntBetween.h"
#include "vantor/MeshAni.h"

namespace
{
constexpr float kHorseTwoPi = 6.2831855f;
constexpr float kHorseQuarter = 1.5707964f;
constexpr float kHorseThreeQuarters = 4.712389f;
constexpr float kRideGap = 0.88f;

float WrapHeading(float a)
{
    a = std::fmod(a, kHorseTwoPi);
    return a < 0.0f ? a + kHorseTwoPi : a;
}
}  // namespace

HRESULT CHorse::Init(SSceneObjInit* init)
{
    const HRESULT hr = CDynamicObj::Init(init);
    if (hr < 0) return hr;
    if (const auto* horse = InitRecordAs<SHorseInit>(init))
    {
        m_fHorseValue = horse->m_fHorseValue;
        m_dwColor = static_cast<uint32_t>(horse->m_nColor);
    }
    else
    {
        m_dwColor = 0;
    }
    return hr;
}

void CHorse::Serialize(CBXArchive& ar)
{
    CDynamicObj::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion;
        return;
    }
    uint32_t version = 0;
    ar >> version;
}

HRESULT CHorse::LogicFrame()
{
    const HRESULT hr = CDynamicObj::LogicFrame();
    if (hr < 0 || GetDynamicState() != 0) return hr;
    const int r = RandIntBetween(-5, 5);
    if (r == -1)
    {
        AbortMove();
        const int mesh = RandIntBetween(0, 4);
        if (CMeshAni* ani = GetMeshAni(mesh))
        {
            SetCurrentMeshIndex(static_cast<uint8_t>(mesh));
            ani->Play(0.0f, ANIPLAY_LOOP, 1, 0.0f);
        }
    }
    else if (r == 1)
    {
        const float x = GetPos()->x + 2.0f * RandFloatBetween(-2.0f, 2.0f);
        const float z = GetPos()->z + 2.0f * RandFloatBetween(-2.0f, 2.0f);
        const float dx = x - GetPos()->x;
        const float dz = z - GetPos()->z;
        const float length = std::sqrt(dx * dx + dz * dz);
        const float heading = length > 0.0f ? std::atan2(dx / length, dz / length) : GetDir();
        MoveTo(x, z, heading, nullptr, nullptr, 1);
    }
    return hr;
}

void CHorse::GetCanRideMePos(int side, D3DXVECTOR3* pos, float* dir) const
{
    const float h = GetDir();
    const float a = side ? h + kHorseQuarter : h + kHorseThreeQuarters;
    const float facing = WrapHeading(side ? h + kHorseThreeQuarters : h + kHorseQuarter);
    if (dir) *dir = facing;
    if (pos)
        *pos = D3DXVECTOR3(GetPos()->x + kRideGap * std::sin(a), GetPos()->y, GetPos()->z + kRideGap * std::cos(a));
}
