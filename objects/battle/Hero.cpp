#include "objects/battle/Hero.h"

#include <cmath>

#include "base/time/GameClock.h"
#include "brelix/BXArchive.h"
#include "objects/battle/BattleUnitInit.h"
#include "system/actor/ActorLib.h"
#include "system/actor/libs/HeroAbilityLib.h"
#include "system/actor/libs/HeroLib.h"
#include "system/command/GameCommand.h"
#include "system/core/SysGlobals.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshAniMng.h"

float CHero::s_fHeroMaxMana = 100.0f;

namespace
{
float HeroAppTime()
{
    return CGameClock::m_pClock ? CGameClock::m_pClock->GetAppTime() : 0.0f;
}
}  // namespace

CHero::CHero() : m_fMaxHP(STANDARD_MAX_HP_VALUE), m_fDefenceRef(STANDARD_DEFENCE_REF)
{
    m_nObjType = 1151;
    ClearSkillData();
}

CHero::~CHero()
{
    if (IsBuilt()) Release();
    StopLevelUpEffect();
}

HRESULT CHero::Build()
{
    const HRESULT hr = CSoldier::Build();
    if (hr < 0) return hr;
    return GetObjType() == 1151 ? Init(nullptr) : 0;
}

HRESULT CHero::Init(SSceneObjInit* init)
{
    const HRESULT hr = CSoldier::Init(init);
    if (hr < 0) return hr;
    if (const auto* hero = dynamic_cast<const SHeroInit*>(init))
    {
        m_dwRank = static_cast<uint32_t>(hero->m_nRank);
        if (hero->m_nLevel > static_cast<int32_t>(m_dwLevel) && m_dwLevel < kMaxLevel)
            LevelUp(static_cast<DWORD>(hero->m_nLevel) - m_dwLevel, 0);
    }
    return hr;
}

void CHero::Release()
{
    m_dwCurMagicAbilityID = m_dwCurSkillAbilityID = 0xFFFFFFFFu;
    m_nHeroState = m_nOldHeroState = 0;
    m_dwRank = m_dwLevel = m_dwExperience = 0;
    m_fMaxHP = m_fLeadership = m_fForce = m_fIntelligence = 0.0f;
    m_fDefenceRef = 1.0f;
    ClearSkillData();
    CSoldier::Release();
}

void CHero::Serialize(CBXArchive& ar)
{
    CSoldier::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << static_cast<uint32_t>(GetHeroID()) << m_nHeroState << m_nOldHeroState;
        ar << m_fMaxHP << m_fLeadership << m_fForce << m_fIntelligence << m_fDefenceRef;
        return;
    }
    uint32_t version = 0, heroID = 0xFFFFFFFFu;
    int32_t state = 0, oldState = 0;
    ar >> version >> heroID >> state >> oldState;
    float values[5] = {m_fMaxHP, m_fLeadership, m_fForce, m_fIntelligence, m_fDefenceRef};
    if (version < 2)
    {
        uint32_t skipped = 0;
        ar >> skipped;
    }
    else
    {
        if (version == 2)
        {
            float skipped = 0.0f;
            ar >> skipped;
        }
        for (float& v : values) ar >> v;
    }
    m_nHeroState = state;
    m_nOldHeroState = oldState;
    SetGrowingValues(values[0], values[1], values[2], values[3], values[4]);
    LoadHeroAttrib(heroID, 0);
}

HRESULT CHero::ReceiveCmd(SGameCommand& cmd)
{
    if (m_nHeroState != 0)
    {
        cmd.m_hrResult = 1;
        return 1;
    }
    switch (cmd.m_dwCmdID)
    {
        case 14:
            m_dwCurSkillAbilityID = cmd.m_dwParam[0];
            return 0;
        case 15:
            m_dwCurMagicAbilityID = cmd.m_dwParam[0];
            return 0;
        case 16:
            cmd.m_hrResult = DoAbility(cmd.m_dwParam[0], cmd.m_dwParam[1], cmd.GetParamFloat(2), cmd.GetParamFloat(3),
                                       static_cast<int>(cmd.m_dwParam[4]), cmd.GetParamFloat(5));
            return cmd.m_hrResult;
        default:
            return CSoldier::ReceiveCmd(cmd);
    }
}

HRESULT CHero::DoAbility(DWORD id, DWORD arg, float x, float z, int arg2, float arg3)
{
    const HRESULT hr = CSoldier::DoAbility(id, arg, x, z, arg2, arg3);
    return hr < 0 ? 1 : hr;
}

void CHero::StopAbility()
{
    if (!m_bDoingAbility) return;
    const SHeroAbility* ability = m_AbilityPara.m_pAbility;
    if (ability)
    {
        switch (ability->m_nType)
        {
            case 0:
                StopSkill();
                break;
            case 1:
                StopMagic();
                break;
            case 2:
                StopMultiSkill();
                break;
            default:
                break;
        }
    }
    m_bDoingAbility = 0;
}

HRESULT CHero::DoCurMagic(DWORD arg, float x, float z, int arg2, float arg3)
{
    if (m_dwCurMagicAbilityID == 0xFFFFFFFFu) return 1;
    return DoAbility(m_dwCurMagicAbilityID, arg, x, z, arg2, arg3);
}

HRESULT CHero::DoCurSkill(DWORD arg, float x, float z, int arg2, float arg3)
{
    if (m_dwCurSkillAbilityID == 0xFFFFFFFFu) return 1;
    return DoAbility(m_dwCurSkillAbilityID, arg, x, z, arg2, arg3);
}

void CHero::LevelUp(DWORD levels, int)
{
    if (m_dwLevel >= kMaxLevel || levels == 0) return;
    const DWORD old = m_dwLevel;
    DWORD gained = levels;
    if (levels >= kMaxLevel - old)
    {
        m_dwLevel = kMaxLevel;
        gained = kMaxLevel - old;
    }
    else
    {
        m_dwLevel = old + levels;
    }
    const DWORD rank = m_dwRank < static_cast<DWORD>(kNumHeroRanks) ? m_dwRank : kNumHeroRanks - 1;
    const DWORD threshold = A2_HERO_LEVELUP_EXPERIENCE[rank][m_dwLevel - 1];
    if (m_dwExperience < threshold) m_dwExperience = threshold;
    int type = GetHeroType();
    if (type < 0 || type >= kNumHeroTypes) type = 3;
    for (DWORD i = 0; i < gained; ++i)
    {
        m_fMaxHP *= A_INCREASE_MAX_HP_REF[type];
        m_fLeadership *= A_INCREASE_LEADERSHIP_REF[type];
        m_fIntelligence *= A_INCREASE_INTELLIGENCE_REF[type];
        m_fForce *= A_INCREASE_FORCE_REF[type];
        m_fDefenceRef *= A_INCREASE_DEFENCE_REF[type];
    }
    SetMana(1.0f);
    SetHP(m_fMaxHP);
    CheckSkillMeshs(gained);
    StartLevelUpEffect();
}

int CHero::CheckLevel()
{
    if (m_dwLevel > 7) return 0;
    const DWORD rank = m_dwRank < static_cast<DWORD>(kNumHeroRanks) ? m_dwRank : kNumHeroRanks - 1;
    DWORD level = kMaxLevel;
    for (DWORD i = m_dwLevel; i <= 7; ++i)
    {
        if (m_dwExperience < A2_HERO_LEVELUP_EXPERIENCE[rank][i])
        {
            level = i;
            break;
        }
    }
    if (level <= m_dwLevel) return 0;
    LevelUp(level - m_dwLevel, 1);
    return 1;
}

void CHero::TakeInExperience(DWORD points)
{
    m_dwExperience += points;
    CheckLevel();
}

DWORD CHero::GetHeroID() const
{
    return m_pHeroAttrib ? m_pHeroAttrib->m_dwID : 0xFFFFFFFFu;
}

int CHero::GetHeroType() const
{
    return m_pHeroAttrib ? m_pHeroAttrib->m_nType : 3;
}

void CHero::SetHeroID(DWORD id, int)
{
    if (const CHeroLib* lib = CHeroLib::GetHeroLib()) lib->GetHeroAttrib(id);
}

void CHero::ApplyHeroActor()
{
    if (!m_pHeroAttrib) return;
    const DWORD actor = m_pHeroAttrib->m_dwBaseAttribID[m_nMountState ? 1 : 0];
    CActorLib* lib = CActorLib::GetActorLib();
    SetAttrib(lib ? lib->GetSafeActorAttrib(actor) : CActorLib::GetDefaultAttib());
}

HRESULT CHero::LoadHeroAttrib(DWORD heroID, int mounted)
{
    if (m_pHeroAttrib && m_pHeroAttrib->m_dwID == heroID && m_nMountState == mounted) return 0;
    const CHeroLib* lib = CHeroLib::GetHeroLib();
    SetHeroAttrib(lib ? lib->GetHeroAttrib(heroID) : nullptr);
    m_nMountState = mounted;
    // An id the library does not hold leaves the actor as it is.
    if (!m_pHeroAttrib) return 0;
    ApplyHeroActor();
    ReleaseMeshs(GetNumMeshs());
    QueryMeshs();
    return 0;
}

void CHero::OnDoingMount(int mounted, int reloadMeshes)
{
    if (reloadMeshes) ReleaseMeshs(GetNumMeshs());
    m_nMountState = mounted;
    ApplyHeroActor();
    if (reloadMeshes) QueryMeshs();
}

float CHero::GetForceRef() const
{
    return m_fForce / STANDARD_FORCE_VALUE;
}

float CHero::GetIntelligenceRef() const
{
    return m_fIntelligence / STANDARD_INTELLIGENCE_VALUE;
}

DWORD CHero::GetLeadSoldierNum() const
{
    const float n = m_fLeadership * HERO_LEADSOLDIER_NUM_REF;
    if (!std::isfinite(n) || n <= 0.0f) return 0;
    return n >= 4.0e9f ? 0xFFFFFFFFu : static_cast<DWORD>(n);
}

float CHero::GetMoraleRef() const
{
    return m_fLeadership * HERO_UP_MORALE_REF;
}

float CHero::GetManaReconvertSpeed() const
{
    return m_fIntelligence / STANDARD_INTELLIGENCE_VALUE * HERO_MANA_RECONVERTSPEED_REF * HERO_MANA_RECONVERTSPEED_BASE;
}

HRESULT CHero::QueryMeshs()
{
    SetNumFaces(0);
    SetNumTextures(0);
    m_byCurrentMeshIndex = 0;
    if (const uint8_t count = GetNumMeshs())
    {
        const HRESULT hr = NewMeshPointers(count);
        if (hr < 0) return hr;
        SetCurrentMeshIndex(0);
    }
    return 0;
}

void CHero::ReleaseMeshs(uint8_t count)
{
    ReleaseAllSkillMeshs();
    CSoldier::ReleaseMeshs(count);
}

HRESULT CHero::FrameMove()
{
    if (m_bDoingLevelUpEffect) FrameMove_DoingLevelUpEffect();
    if (m_nHeroState == 1)
    {
        FrameMove_DoingSkill();
        return 0;
    }
    return CSoldier::FrameMove();
}

HRESULT CHero::Render(IDirect3DDevice8* device)
{
    if (m_nHeroState == 1) return 0;
    return CSoldier::Render(device);
}

HRESULT CHero::RenderEffect(IDirect3DDevice8* device)
{
    if (m_bDoingLevelUpEffect) RenderEffect_DoingLevelUpEffect(device);
    if (m_nHeroState == 1) return 0;
    return CSoldier::RenderEffect(device);
}

void CHero::FrameMove_DoingSkill()
{
    if (m_SkillAni.IsBuilt() && m_SkillAni.IsPlaying()) m_SkillAni.FrameMove(HeroAppTime());
}

void CHero::StartLevelUpEffect()
{
    StopLevelUpEffect();
    CMeshAniMng* meshes = g_SysGobals.pSceneMeshMng;
    m_pLevelUpMeshData = meshes ? meshes->QueryMesh(0, 1, nullptr) : nullptr;
    if (!m_pLevelUpMeshData) return;
    if (m_pLevelUpMeshData->GetNumFrames() > 1 && SUCCEEDED(m_LevelUpAni.Build(m_pLevelUpMeshData)))
        m_LevelUpAni.Play(HeroAppTime(), static_cast<ENUM_ANIPLAY_MODE>(0), 1, 0.0f);
    m_bDoingLevelUpEffect = 1;
}

void CHero::FrameMove_DoingLevelUpEffect()
{
    if (m_LevelUpAni.IsBuilt() && m_LevelUpAni.IsPlaying())
        m_LevelUpAni.FrameMove(HeroAppTime());
    else
        StopLevelUpEffect();
}

HRESULT CHero::RenderEffect_DoingLevelUpEffect(IDirect3DDevice8*)
{
    if (!m_pLevelUpMeshData)
    {
        StopLevelUpEffect();
        return 0;
    }
    const DWORD frame = m_LevelUpAni.IsBuilt() && m_LevelUpAni.IsPlaying() ? m_LevelUpAni.GetFrameIndex() : 0;
    return m_pLevelUpMeshData->Render(frame, GetRootMatrix());
}

void CHero::StopLevelUpEffect()
{
    m_bDoingLevelUpEffect = 0;
    if (m_pLevelUpMeshData)
    {
        if (CMeshAniMng* meshes = g_SysGobals.pSceneMeshMng) meshes->ReleaseMesh(m_pLevelUpMeshData->GetMeshID(), 1);
        m_pLevelUpMeshData = nullptr;
    }
    if (m_LevelUpAni.IsBuilt())
    {
        m_LevelUpAni.Stop();
        m_LevelUpAni.Release();
    }
}
