#include "objects/siege/IndicateFlag.h"

#include "rules/records/RuleHelpers.h"
#include "vantor/MeshAni.h"

CIndicateFlag::CIndicateFlag()
{
    m_nObjType = 1001;
}

CIndicateFlag::~CIndicateFlag() = default;

HRESULT CIndicateFlag::Build()
{
    const HRESULT hr = CColumnObj::Build();
    if (SUCCEEDED(hr) && m_nObjType == 1001) Init(nullptr);
    return hr;
}

HRESULT CIndicateFlag::Init(SSceneObjInit* init)
{
    const HRESULT hr = CSceneObj::Init(init);
    if (FAILED(hr)) return hr;
    if (auto* flag = dynamic_cast<SIndicateFlagInit*>(init))
        m_dwBelongBuildingCRID = flag->m_dwBelongBuildingCRID;
    else
    {
        m_dwBelongBuildingCRID = 0xFFFFFFFFu;
        m_nBannerState = BANNER_FALLEN;
        m_bySide = 255;
        SetCurrentMeshIndex(0);
    }
    return hr;
}

void CIndicateFlag::StopBannerAni(int slot)
{
    if (CMeshAni* ani = GetMeshAni(slot)) ani->Stop();
}

void CIndicateFlag::SetBannerState(int state)
{
    m_nBannerState = state;
    switch (state)
    {
        case BANNER_RAISED:
            StopBannerAni(2);
            StopBannerAni(3);
            if (CMeshAni* ani = GetMeshAni(1); ani && !ani->IsPlaying())
                ani->Play(GetClockAppTime(), ANIPLAY_LOOP, 0, 0.0f);
            break;
        case BANNER_RAISING:
            StopBannerAni(1);
            StopBannerAni(3);
            if (CMeshAni* ani = GetMeshAni(2))
                ani->Play(GetClockAppTime(), ANIPLAY_ONCE, 0, 0.0f);
            else
                SetBannerState(BANNER_RAISED);
            break;
        case BANNER_FALLING:
            StopBannerAni(1);
            StopBannerAni(2);
            if (CMeshAni* ani = GetMeshAni(3))
                ani->Play(GetClockAppTime(), ANIPLAY_ONCE, 0, 0.0f);
            else
                m_nBannerState = BANNER_FALLEN;
            break;
        case BANNER_FALLEN:
            StopBannerAni(1);
            StopBannerAni(2);
            StopBannerAni(3);
            break;
        default:
            break;
    }
}

HRESULT CIndicateFlag::LogicFrame()
{
    const HRESULT hr = CColumnObj::LogicFrame();
    if (FAILED(hr) || IsDead()) return hr;
    if (m_nBannerState == BANNER_RAISING)
    {
        const CMeshAni* ani = GetMeshAni(2);
        if (!ani || !ani->IsPlaying()) SetBannerState(BANNER_RAISED);
    }
    else if (m_nBannerState == BANNER_FALLING)
    {
        const CMeshAni* ani = GetMeshAni(3);
        if (!ani || !ani->IsPlaying())
        {
            m_nBannerState = BANNER_FALLEN;
            StopBannerAni(1);
            StopBannerAni(2);
            StopBannerAni(3);
        }
    }
    return hr;
}

int CIndicateFlag::BannerAniSlot() const
{
    switch (m_nBannerState)
    {
        case BANNER_RAISED:
            return 1;
        case BANNER_RAISING:
            return 2;
        case BANNER_FALLING:
            return 3;
        default:
            return 0;
    }
}

HRESULT CIndicateFlag::FrameMove()
{
    const HRESULT hr = CSceneObj::FrameMove();
    if (FAILED(hr)) return hr;
    if (const int slot = BannerAniSlot())
        if (CMeshAni* ani = GetMeshAni(slot); ani && ani->IsPlaying()) ani->FrameMove(GetClockAppTime());
    return hr;
}

void CIndicateFlag::ModifyHP(float)
{
    if (GetHP() < kMinHP) SetHP(kMinHP);
}

void CIndicateFlag::RestoreHP(float hp)
{
    if (hp < kMinHP) hp = kMinHP;
    if (hp > GetMaxHP()) hp = GetMaxHP();
    SetHP(hp);
}

int CIndicateFlag::IsCanBeAttacked() const
{
    return GetHP() >= kMinAttackableHP && CColumnObj::IsCanBeAttacked() ? 1 : 0;
}
