// Skill-state effects (groups A to E of the state list), one-shot effects and their frame
// advance and rendering.

#include <cmath>

#include "brelix/PointerArray.h"
#include "objects/battle/BattleUnit.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/world/SurfaceObj.h"
#include "rules/data/LevelLookups.h"
#include "rules/records/RuleHelpers.h"
#include "system/actor/AttackPlayer.h"
#include "system/actor/GraphicEffect.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/command/ObjBuilder.h"
#include "system/config/SystemConfig.h"
#include "system/scene/Scene.h"
#include "system/sceneobj/SceneObjRecords.h"
#include "vantor/Vantor.h"

namespace
{
constexpr DWORD kNoStateEffect = 0xFFFFFFFFu;
constexpr DWORD kStateIDCount = 256;

// The limit, combined effect and its sing place of groups A to D.
struct SStateGroupConfig
{
    int32_t limit;
    DWORD combinedEffect;
    int singPlace;
};

SStateGroupConfig StateGroupConfigOf(int group)
{
    const SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    switch (group)
    {
        case CBattleUnit::SEG_A:
            return {g.r_TRESSEffect_MaxColonyMoraleNum, g.r_TRESSEffect_AssortedColonyMorale, 18};
        case CBattleUnit::SEG_B:
            return {g.r_TRESSEffect_MaxColonyBellowNum, g.r_TRESSEffect_AssortedColonyBellow, 18};
        case CBattleUnit::SEG_C:
            return {g.r_TRESSEffect_MaxColonyMoraleSourceNum, g.r_TRESSEffect_AssortedColonyMoraleSource, 18};
        default:
            return {g.r_TRESSEffect_MaxIndividualMoraleNum, g.r_TRESSEffect_AssortedIndividualMorale, 0};
    }
}

// The time a player of the phase spread runs through: its effect's length, 1 when none.
float StateEffectCycle(const CGraphicEffectPlayer* player)
{
    const float total = player->GetTotalTime();
    return total > 0.0f ? total : 1.0f;
}
}  // namespace

// --- players and maps

CGraphicEffectPlayer* CBattleUnit::NewBuiltPlayer(const SGEPlayerInit& init)
{
    auto* player = new CGraphicEffectPlayer;
    if (FAILED(player->Build(&init, 0, Vantor_GetDevice()))) FreePlayer(player);
    return player;
}

HRESULT CBattleUnit::AddEffectPlayerToMap(GEPlayerMap* map, DWORD key, DWORD effectID, int singPlace, int inceptYaw)
{
    if (effectID == kNoStateEffect || !map || map->count(key)) return 1;
    SGEPlayerInit init;
    init.m_dwEffectID = effectID;
    init.m_nLinkType = 1;
    init.m_nSingPlace = singPlace;
    init.m_dwParentCRID = GetCRID();
    init.m_fDelay = 0.0f;
    init.m_bInceptYaw = inceptYaw;
    CGraphicEffectPlayer* player = NewBuiltPlayer(init);
    if (!player) return E_FAIL;
    (*map)[key] = player;
    return 0;
}

HRESULT CBattleUnit::AddStateEffectToEffectMap(GEPlayerMap* map, DWORD state, DWORD effectID, int singPlace)
{
    if (state >= kStateIDCount) return E_FAIL;
    return AddEffectPlayerToMap(map, state, effectID, singPlace, GetStateListIntAttrib(state, 17, nullptr));
}

HRESULT CBattleUnit::DeleteStateEffectFormEffectMap(GEPlayerMap* map, DWORD state)
{
    if (state >= kStateIDCount || !map) return E_FAIL;
    RemoveAtGraphicEffectPlayerMap(map, state);
    return 0;
}

void CBattleUnit::RemoveAtGraphicEffectPlayerMap(GEPlayerMap*& map, DWORD key)
{
    if (!map) return;
    const auto it = map->find(key);
    if (it == map->end()) return;
    CGraphicEffectPlayer* player = it->second;
    map->erase(it);
    FreePlayer(player);
}

void CBattleUnit::DeleteGraphicEffectPlayerMap(GEPlayerMap*& map)
{
    if (!map) return;
    for (auto& entry : *map) FreePlayer(entry.second);
    delete map;
    map = nullptr;
}

void CBattleUnit::ChangeEffectParentCRID(GEPlayerMap* map, DWORD oldCRID, DWORD newCRID)
{
    if (!map || oldCRID == newCRID) return;
    for (auto& entry : *map)
        if (entry.second && entry.second->GetParentCRID() == oldCRID) entry.second->SetParentCRID(newCRID);
}

HRESULT CBattleUnit::FrameMoveGraphicEffect(CGraphicEffectPlayer* player)
{
    if (!player || !player->IsBuilt()) return 0;
    const float now = GetClockAppTime();
    if (player->IsPlaying())
        player->FrameMove(now);
    else
        player->Play(now);
    return 0;
}

HRESULT CBattleUnit::FrameMoveGraphicEffectPlayerMap(GEPlayerMap* map)
{
    if (!map) return 0;
    for (auto& entry : *map) FrameMoveGraphicEffect(entry.second);
    return 0;
}

HRESULT CBattleUnit::RenderGraphicEffect(CGraphicEffectPlayer* player, IDirect3DDevice8* device)
{
    if (player && player->IsBuilt()) player->Render(device, nullptr, nullptr);
    return 0;
}

HRESULT CBattleUnit::RenderGraphicEffectPlayerMap(GEPlayerMap* map, IDirect3DDevice8* device)
{
    if (!map) return 0;
    for (auto& entry : *map) RenderGraphicEffect(entry.second, device);
    return 0;
}

const CBattleUnit::GEPlayerMap* CBattleUnit::GetStateEffectMap(int group, int which) const
{
    if (group < 0 || group >= SEG_COUNT || which < 0 || which > 1) return nullptr;
    return m_pStateEffectMap[group][which];
}

CGraphicEffectPlayer* CBattleUnit::GetCombinedEffectPlayer(int group) const
{
    return group >= 0 && group < SEG_E ? m_pCombinedPlayer[group] : nullptr;
}

int CBattleUnit::IsStateEffectCombined(int group) const
{
    return group >= 0 && group < SEG_E ? m_bStateCombined[group] : 0;
}

void CBattleUnit::FreeStateEffects()
{
    for (int g = 0; g < SEG_COUNT; ++g)
    {
        if (g < SEG_E)
        {
            FreePlayer(m_pCombinedPlayer[g]);
            m_bStateCombined[g] = 0;
        }
        DeleteGraphicEffectPlayerMap(m_pStateEffectMap[g][0]);
        DeleteGraphicEffectPlayerMap(m_pStateEffectMap[g][1]);
    }
    m_dwStateEffectCursor = 0xFFFFFFFFu;
}

// --- skill states

HRESULT CBattleUnit::EnableSkillState(DWORD state, int inner, int outer)
{
    SSceneObjAttrib* attrib = GetObjAttrib();
    if (state >= kStateIDCount)
    {
        if (attrib) return E_FAIL;
    }
    else if (attrib)
    {
        const uint64_t bit = uint64_t{1} << (state % 64);
        uint64_t& in = attrib->m_qwInnerState[state / 64];
        uint64_t& out = attrib->m_qwExteriorState[state / 64];
        in = inner ? in | bit : in & ~bit;
        out = outer ? out | bit : out & ~bit;
    }
    switch (GetStateListIntAttrib(state, 1, nullptr))
    {
        case 0:
            ApplyStateEffectGroup(SEG_A, state, inner, 2);
            ApplyStateEffectGroup(SEG_C, state, outer, 10);
            break;
        case 2:
            ApplyStateEffectGroup(SEG_B, state, inner, 2);
            break;
        case 1:
            ApplyStateEffectGroup(SEG_D, state, inner, 10);
            break;
        default:
            ApplyStateEffectGroup(SEG_E, state, inner, 2);
            break;
    }
    return 0;
}

void CBattleUnit::ApplyStateEffectGroup(int group, DWORD state, int on, int firstColumn)
{
    GEPlayerMap*& first = m_pStateEffectMap[group][0];
    GEPlayerMap*& second = m_pStateEffectMap[group][1];
    if (!first) first = new GEPlayerMap;
    if (!second) second = new GEPlayerMap;
    HRESULT changed = 0;
    if (on)
    {
        changed = AddStateEffectToEffectMap(first, state, GetStateListDWordAttrib(state, firstColumn, nullptr),
                                            GetStateListIntAttrib(state, firstColumn + 1, nullptr));
        AddStateEffectToEffectMap(second, state, GetStateListDWordAttrib(state, firstColumn + 2, nullptr),
                                  GetStateListIntAttrib(state, firstColumn + 3, nullptr));
    }
    else
    {
        changed = DeleteStateEffectFormEffectMap(first, state);
        DeleteStateEffectFormEffectMap(second, state);
    }
    if (group == SEG_E || changed != 0) return;
    // A negative limit (not configured) never combines.
    const SStateGroupConfig config = StateGroupConfigOf(group);
    if (config.limit < 0 || first->size() < static_cast<size_t>(config.limit))
    {
        m_bStateCombined[group] = 0;
        FreePlayer(m_pCombinedPlayer[group]);
        return;
    }
    m_bStateCombined[group] = 1;
    if (m_pCombinedPlayer[group] || config.combinedEffect == kNoStateEffect) return;
    SGEPlayerInit init;
    init.m_dwEffectID = config.combinedEffect;
    init.m_nSingPlace = config.singPlace;
    init.m_nLinkType = 1;
    init.m_dwParentCRID = GetCRID();
    init.m_fDelay = 0.0f;
    m_pCombinedPlayer[group] = NewBuiltPlayer(init);
}

void CBattleUnit::DoObjectNationFire(int type)
{
    if (type < 0 || type > 4) return;
    for (DWORD state = 65; state <= 68; ++state) EnableSkillState(state, 0, 1);
    if (type > 0) EnableSkillState(64 + static_cast<DWORD>(type), 1, 1);
}

void CBattleUnit::OnAfterChangeCRID(DWORD oldCRID)
{
    const DWORD now = GetCRID();
    if (oldCRID == now) return;
    for (int g = 0; g < SEG_COUNT; ++g)
    {
        if (g < SEG_E && m_pCombinedPlayer[g] && m_pCombinedPlayer[g]->GetParentCRID() == oldCRID)
            m_pCombinedPlayer[g]->SetParentCRID(now);
        ChangeEffectParentCRID(m_pStateEffectMap[g][0], oldCRID, now);
        ChangeEffectParentCRID(m_pStateEffectMap[g][1], oldCRID, now);
    }
}

// --- one-shot and world effects

HRESULT CBattleUnit::CreateTressEffect(const SGraphicEffect* effect, float param, float parentYaw)
{
    if (!effect) return E_FAIL;
    if (effect->m_nLinkType == 1)
    {
        if (!m_pTressEffectArray) return 0;
        SGEPlayerInit init;
        init.m_dwEffectID = effect->m_dwEffectID;
        init.m_nLinkType = effect->m_nLinkType;
        init.m_nSingPlace = effect->m_nSingPlace;
        init.m_dwParentCRID = GetCRID();
        init.m_bInceptYaw = 1;
        init.m_fParentYaw = parentYaw;
        init.m_matRoot = *GetRootMatrix();
        init.m_fDelay = param;
        auto* player = new CGraphicEffectPlayer;
        player->Build(&init, 0, Vantor_GetDevice());
        m_pTressEffectArray->InsertPointerGrow(player, 1);
        player->Play(GetClockAppTime());
        return 0;
    }
    CObjBuilder* builder = CObjBuilder::GetObjBuilder();
    if (!builder || !m_pScene) return 0;
    CSceneObj* obj = nullptr;
    if (FAILED(builder->CreateObj(obj, 2000, m_pScene->GetSceneIndex())) || !obj) return 0;
    D3DXMATRIX matrix = *GetRootMatrix();
    if (effect->m_nLinkType == 2)
        if (const D3DXMATRIX* place = GetSingPlace(effect->m_nSingPlace))
            D3DXMatrixMultiply(&matrix, place, GetRootMatrix());
    SSurfaceObjInit init;
    init.m_pRootMatrix = &matrix;
    init.m_vPos = D3DXVECTOR3(matrix._41, matrix._42, matrix._43);
    init.m_fDir = GetDir();
    init.m_nSurfaceKind = SURFACE_KIND_EFFECT;
    init.m_dwEffectID = effect->m_dwEffectID;
    init.m_fEffectDelay = param;
    init.m_bCreateEffectByID = 1;
    HRESULT hr = obj->Init(&init);
    if (FAILED(hr)) return hr;
    hr = m_pScene->AttachObj(obj->GetCRID(), static_cast<ECurrentState>(2));
    return FAILED(hr) ? hr : 0;
}

HRESULT CBattleUnit::InsertTressEffect(const SGraphicEffect* effect, float, float param)
{
    return CreateTressEffect(effect, param, 0.0f);
}

CGraphicEffectPlayer* CBattleUnit::GetTressEffectByID(DWORD id) const
{
    if (IsServer() || !m_pTressEffectArray) return nullptr;
    for (DWORD i = 0; i < m_pTressEffectArray->GetLength(); ++i)
    {
        auto* player = static_cast<CGraphicEffectPlayer*>(m_pTressEffectArray->GetPointer(i));
        if (player && player->GetEffectID() == id) return player;
    }
    return nullptr;
}

// --- display frame

void CBattleUnit::FrameMoveSpreadPhases(GEPlayerMap* map)
{
    if (!map || map->empty()) return;
    const float now = GetClockAppTime();
    auto it = map->begin();
    CGraphicEffectPlayer* first = it->second;
    FrameMoveGraphicEffect(first);
    const float step = 1.0f / static_cast<float>(map->size());
    const float cycle = StateEffectCycle(first);
    float phase = (now - first->GetStartTime()) / cycle + step;
    phase -= std::floor(phase);
    for (++it; it != map->end(); ++it)
    {
        CGraphicEffectPlayer* player = it->second;
        if (!player) continue;
        if (!player->IsPlaying()) player->Play(now);
        player->FrameMove(player->GetStartTime() + phase * StateEffectCycle(player));
        phase += step;
        if (phase > 1.0f) phase -= 1.0f;
    }
}

CGraphicEffectPlayer* CBattleUnit::StateEffectAtCursor(GEPlayerMap* map)
{
    if (!map || map->empty()) return nullptr;
    auto it = map->find(m_dwStateEffectCursor);
    if (it == map->end())
    {
        it = map->begin();
        m_dwStateEffectCursor = it->first;
    }
    return it->second;
}

void CBattleUnit::MoveStateEffectCursor(GEPlayerMap* map)
{
    if (!map || map->empty()) return;
    auto it = map->upper_bound(m_dwStateEffectCursor);
    if (it == map->end()) it = map->begin();
    m_dwStateEffectCursor = it->first;
}

void CBattleUnit::FrameMove_StateEffects()
{
    for (int g : {SEG_A, SEG_B, SEG_D})
    {
        if (m_bStateCombined[g])
        {
            FrameMoveGraphicEffect(m_pCombinedPlayer[g]);
            continue;
        }
        FrameMoveGraphicEffectPlayerMap(m_pStateEffectMap[g][0]);
        FrameMoveGraphicEffectPlayerMap(m_pStateEffectMap[g][1]);
    }
    if (m_bStateCombined[SEG_C])
    {
        FrameMoveGraphicEffect(m_pCombinedPlayer[SEG_C]);
    }
    else
    {
        FrameMoveSpreadPhases(m_pStateEffectMap[SEG_C][0]);
        FrameMoveSpreadPhases(m_pStateEffectMap[SEG_C][1]);
    }
    // Map E1 shows every state, map E2 one state after another.
    GEPlayerMap* all = m_pStateEffectMap[SEG_E][0];
    if (CGraphicEffectPlayer* shown = StateEffectAtCursor(all))
        if (shown->IsBuilt() && !shown->IsPlaying()) MoveStateEffectCursor(all);
    FrameMoveGraphicEffectPlayerMap(all);
    GEPlayerMap* serial = m_pStateEffectMap[SEG_E][1];
    if (CGraphicEffectPlayer* shown = StateEffectAtCursor(serial))
    {
        FrameMoveGraphicEffect(shown);
        if (!shown->IsPlaying()) MoveStateEffectCursor(serial);
    }
}

void CBattleUnit::FrameMove_ScriptEffects()
{
    FrameMoveGraphicEffectPlayerMap(m_pScriptEffectMap);
}

void CBattleUnit::FrameMove_OwnEffects()
{
    const float now = GetClockAppTime();
    if (GetProfession() == 3)
    {
        static constexpr DWORD kOffsetAttacks[] = {21, 22, 23, 27, 28, 29, 30, 31, 32, 33, 36, 37,
                                                   38, 39, 40, 41, 42, 44, 45, 46, 47, 48, 49};
        float offset = 0.0f;
        if (m_pAttackPlayer)
            for (DWORD index : kOffsetAttacks)
                if (m_pAttackPlayer->GetAttackIndex() == index) offset = 0.9f;
        if (m_pMixPlayer[0]) m_pMixPlayer[0]->SetOffsetDir(offset);
        if (m_pWingPlayer) m_pWingPlayer->SetOffsetDir(offset);
    }
    FrameMoveGraphicEffect(m_pMixPlayer[0]);
    FrameMoveGraphicEffect(m_pScrollPlayer);
    FrameMoveGraphicEffect(m_pWingPlayer);
    if (m_pGeneralSoulPlayer) m_pGeneralSoulPlayer->SetOffsetDir(0.0f);
    FrameMoveGraphicEffect(m_pGeneralSoulPlayer);
    FrameMoveGraphicEffectPlayerMap(m_pNpcEffectMap);
    // One-shot players leave the array in the frame after they stopped.
    if (CPointerArray* array = m_pTressEffectArray)
        for (DWORD i = 0; i < array->GetLength(); ++i)
        {
            auto* player = static_cast<CGraphicEffectPlayer*>(array->GetPointer(i));
            if (!player) continue;
            if (!player->IsPlaying())
            {
                array->RemovePointer(i);
                FreePlayer(player);
                continue;
            }
            player->FrameMove(now);
        }
    FrameMoveVirtualPhantom();
    FrameMoveSoulLock();
}

// --- rendering

HRESULT CBattleUnit::RenderTressEffect(IDirect3DDevice8* device)
{
    HRESULT last = CDynamicObj::RenderTressEffect(device);
    if (g_CfgMirvane.m_UI.ui_HidePlayerAbnormityFlag)
    {
        if (m_pSoulLockPlayer && m_pSoulLockPlayer->IsPlaying())
            last = m_pSoulLockPlayer->Render(device, nullptr, nullptr);
        return last;
    }
    if (GetCRType() == 0)
    {
        if (m_eBattleUnitLogic != BUL_DEATH)
        {
            for (int g = SEG_A; g < SEG_E; ++g)
            {
                if (m_bStateCombined[g])
                {
                    last = RenderGraphicEffect(m_pCombinedPlayer[g], device);
                    continue;
                }
                RenderGraphicEffectPlayerMap(m_pStateEffectMap[g][0], device);
                last = RenderGraphicEffectPlayerMap(m_pStateEffectMap[g][1], device);
            }
            for (GEPlayerMap* map : m_pStateEffectMap[SEG_E])
            {
                if (!map) continue;
                const auto it = map->find(m_dwStateEffectCursor);
                if (it != map->end()) last = RenderGraphicEffect(it->second, device);
            }
        }
        last = RenderGraphicEffectPlayerMap(m_pScriptEffectMap, device);
    }
    RenderGraphicEffect(m_pMixPlayer[0], device);
    RenderGraphicEffectPlayerMap(m_pNpcEffectMap, device);
    RenderGraphicEffect(m_pScrollPlayer, device);
    RenderGraphicEffect(m_pWingPlayer, device);
    last = RenderGraphicEffect(m_pGeneralSoulPlayer, device);
    if (m_pTressEffectArray)
    {
        // Effects aimed at the use target get its middle as their second matrix.
        D3DXMATRIX target;
        const D3DXMATRIX* aim = nullptr;
        if (CSceneObj* obj = m_dwUseTargetCRID != 0xFFFFFFFFu ? GetSceneObjByCRID(m_dwUseTargetCRID) : nullptr)
        {
            target = *obj->GetRootMatrix();
            target._42 += obj->GetHeight() * 0.5f;
            aim = &target;
        }
        for (DWORD i = 0; i < m_pTressEffectArray->GetLength(); ++i)
        {
            auto* player = static_cast<CGraphicEffectPlayer*>(m_pTressEffectArray->GetPointer(i));
            if (player && player->IsPlaying()) last = player->Render(device, nullptr, aim);
        }
    }
    if (m_pSoulLockPlayer && m_pSoulLockPlayer->IsPlaying()) last = m_pSoulLockPlayer->Render(device, nullptr, nullptr);
    return last;
}
