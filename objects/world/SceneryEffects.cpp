#include "objects/world/SceneryEffects.h"

#include "brelix/BXArchive.h"
#include "brelix/WinIniFile.h"
#include "rules/records/RuleHelpers.h"
#include "system/actor/ActorProfile.h"
#include "win32/crt.h"

namespace
{
float SprayUniform()
{
    return static_cast<float>(msvc_rand()) / 32768.0f;
}

float SprayInterval()
{
    return 1.0f + SprayUniform() * 3.0f;
}
}  // namespace

// ---------------------------------------------------------------- spray

CSpindrift::CSpindrift()
{
    m_nObjType = 2002;
    m_fReplayInterval = SprayInterval();
    SetScalingRef(0.8f + SprayUniform() * 0.4f);
}

CSpindrift::~CSpindrift() = default;

HRESULT CSpindrift::Build()
{
    const HRESULT hr = CSurfaceObj::Build();
    if (FAILED(hr)) return hr;
    if (m_nObjType == 2002) return Init(nullptr);
    return hr;
}

void CSpindrift::DrawLastStopTime()
{
    m_fLastStopTime = GetClockAppTime() - m_fReplayInterval * (static_cast<float>(msvc_rand()) / 32767.0f);
}

HRESULT CSpindrift::Init(SSceneObjInit* init)
{
    const HRESULT hr = CSurfaceObj::Init(init);
    if (FAILED(hr)) return hr;
    if (auto* spray = dynamic_cast<SSpindriftInit*>(init))
    {
        m_fReplayInterval = spray->m_fReplayInterval;
        DrawLastStopTime();
        D3DXVECTOR3 pos = m_vPos;
        pos.y += static_cast<float>(msvc_rand()) / 32767.0f;
        SetPos(&pos, 1);
        if (CMeshAni* ani = GetCurrentAni()) ani->Play(GetClockAppTime(), static_cast<ENUM_ANIPLAY_MODE>(0), 1, 0.0f);
    }
    else
    {
        m_fReplayInterval = SprayInterval();
        SetScalingRef(0.8f + SprayUniform() * 0.4f);
        DrawLastStopTime();
    }
    return hr;
}

void CSpindrift::OnMeshAniStoped()
{
    m_fLastStopTime = GetClockAppTime();
}

HRESULT CSpindrift::FrameMove()
{
    const HRESULT hr = CSurfaceObj::FrameMove();
    if (FAILED(hr) || hr == 1) return hr;
    return 0;
}

HRESULT CSpindrift::RenderEffect(IDirect3DDevice8* device)
{
    const CMeshAni* ani = GetCurrentAni();
    if (!ani || !ani->IsPlaying()) return 0;
    return CSurfaceObj::RenderEffect(device);
}

HRESULT CSpindrift::RenderWhole(IDirect3DDevice8* device)
{
    CMeshAni* ani = GetCurrentAni();
    if (!ani) return 0;
    UpdateBoundBox();
    ani->SetPos(0.5f * ani->GetDuration());
    return CSurfaceObj::RenderEffect(device);
}

int CSpindrift::SaveAttribs(const char* file)
{
    const int base = CSurfaceObj::SaveAttribs(file);
    SaveAttribFloat("ReplayInterval", file, m_fReplayInterval, "重复播放间歇时间");
    return base;
}

int CSpindrift::LoadAttribs(const char* file)
{
    const int base = CSurfaceObj::LoadAttribs(file);
    m_fReplayInterval = LoadProfileFloat("Attrib", "ReplayInterval", file, 3.0f);
    return base;
}

void CSpindrift::Serialize(CBXArchive& ar)
{
    CSurfaceObj::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_fReplayInterval;
        return;
    }
    uint32_t version = 0;
    float interval = 0.0f;
    ar >> version >> interval;
    // Also refuses a value that is not a number.
    m_fReplayInterval = interval > 0.0f ? interval : SprayInterval();
    DrawLastStopTime();
}

// ---------------------------------------------------------------- shatter

CShatterObj::CShatterObj()
{
    m_nObjType = 2013;
}

CShatterObj::~CShatterObj() = default;

HRESULT CShatterObj::Build()
{
    const HRESULT hr = CSurfaceObj::Build();
    if (FAILED(hr)) return hr;
    if (m_nObjType == 2013) return Init(nullptr);
    return hr;
}

HRESULT CShatterObj::Die(ENUM_UNITDEATHMODE mode, uint8_t deadLogicFrames)
{
    return CSceneObj::Die(mode, deadLogicFrames);
}
