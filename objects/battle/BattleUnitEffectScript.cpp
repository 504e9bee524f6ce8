// Script effects, NPC effect lists, the appearance players of player characters, the soul
// lock, the birth, relive and level-up effects and the virtual phantom.

#include <cstring>

#include "objects/battle/BattleUnit.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/LevelLookups.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/records/RuleHelpers.h"
#include "system/actor/Attack.h"
#include "system/actor/GraphicEffect.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/input/Checker.h"
#include "vantor/Vantor.h"

namespace
{
constexpr DWORD kFreeScriptEffect = 0xFFFFFFFFu;
constexpr int kScriptEffectProp = 159;
constexpr DWORD kSoulLockEndText = 26438;

bool IsClientRunMode()
{
    return g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT;
}

// A stopped, released and deleted appearance player.
void DropAppearancePlayer(CGraphicEffectPlayer*& player)
{
    if (!player) return;
    player->Stop();
    player->Release(1);
    delete player;
    player = nullptr;
}

CKVPlayer* RulesPlayerOf(CKVObject* kv)
{
    return IsKVPlayerObject(kv) ? static_cast<CKVPlayer*>(kv) : nullptr;
}
}  // namespace

// --- script effects of the server

int CBattleUnit::AddEffectPropInServer(const EffectPropInfo* info)
{
    if (!info) return 0;
    for (const EffectPropInfo& e : m_ScriptEffect)
        if (e.m_dwEffectID == info->m_dwEffectID) return 1;
    for (EffectPropInfo& e : m_ScriptEffect)
        if (e.m_dwEffectID == kFreeScriptEffect)
        {
            e = *info;
            ChangeProp(kScriptEffectProp);
            return 1;
        }
    return 0;
}

int CBattleUnit::ChangeEffectPropInServer(DWORD oldID, DWORD newID)
{
    // A free entry is not an effect: giving it an id would leave a used entry behind free ones.
    if (oldID == kFreeScriptEffect) return 0;
    for (EffectPropInfo& e : m_ScriptEffect)
        if (e.m_dwEffectID == oldID)
        {
            e.m_dwEffectID = newID;
            ChangeProp(kScriptEffectProp);
            return 1;
        }
    return 0;
}

int CBattleUnit::DelEffectPropInServer(DWORD id)
{
    if (id == kFreeScriptEffect) return 0;
    for (int i = 0; i < kScriptEffects; ++i)
    {
        if (m_ScriptEffect[i].m_dwEffectID != id) continue;
        for (int j = i; j + 1 < kScriptEffects; ++j) m_ScriptEffect[j] = m_ScriptEffect[j + 1];
        m_ScriptEffect[kScriptEffects - 1] = EffectPropInfo();
        ChangeProp(kScriptEffectProp);
        return 1;
    }
    return 0;
}

int CBattleUnit::DelAllEffectPropInServer()
{
    for (EffectPropInfo& e : m_ScriptEffect) e = EffectPropInfo();
    ChangeProp(kScriptEffectProp);
    return 1;
}

void CBattleUnit::FillScriptEffectIDToBuf(EffectPropInfo* entries) const
{
    if (entries) std::memcpy(entries, m_ScriptEffect, sizeof(m_ScriptEffect));
}

// --- script effects of the client

void CBattleUnit::ClientUpdateScriptEffect(const EffectPropInfo* entries)
{
    if (!entries)
    {
        DeleteAllScriptEffect(1);
        return;
    }
    EffectPropInfo dropped[kScriptEffects];
    EffectPropInfo added[kScriptEffects];
    std::memcpy(dropped, m_ScriptEffect, sizeof(dropped));
    std::memcpy(m_ScriptEffect, entries, sizeof(m_ScriptEffect));
    std::memcpy(added, entries, sizeof(added));
    // Effects on both lists go on playing untouched.
    for (EffectPropInfo& old : dropped)
    {
        if (old.m_dwEffectID == kFreeScriptEffect) continue;
        bool kept = false;
        for (EffectPropInfo& now : added)
            if (now.m_dwEffectID == old.m_dwEffectID)
            {
                now.m_dwEffectID = kFreeScriptEffect;
                kept = true;
            }
        if (kept) old.m_dwEffectID = kFreeScriptEffect;
    }
    for (const EffectPropInfo& old : dropped)
        if (old.m_dwEffectID != kFreeScriptEffect) RemoveAtGraphicEffectPlayerMap(m_pScriptEffectMap, old.m_dwEffectID);
    for (const EffectPropInfo& now : added)
        if (now.m_dwEffectID != kFreeScriptEffect)
            CreateScriptEffect(now.m_dwEffectID, now.m_wSingPlace, now.m_wLinkType);
}

int CBattleUnit::CreateScriptEffect(DWORD effectID, int singPlace, int linkType)
{
    if (effectID == kFreeScriptEffect) return 0;
    if (!m_pScriptEffectMap) m_pScriptEffectMap = new GEPlayerMap;
    if (m_pScriptEffectMap->count(effectID)) return 1;
    SGEPlayerInit init;
    init.m_dwEffectID = effectID;
    init.m_nLinkType = linkType;
    init.m_nSingPlace = singPlace;
    init.m_dwParentCRID = GetCRID();
    init.m_fDelay = -1.0f;
    init.m_matRoot = *GetRootMatrix();
    init.m_bInceptYaw = 0;
    CGraphicEffectPlayer* player = NewBuiltPlayer(init);
    if (!player) return 0;
    (*m_pScriptEffectMap)[effectID] = player;
    return 1;
}

int CBattleUnit::DeleletScriptEffect(DWORD effectID)
{
    if (effectID == kFreeScriptEffect || !m_pScriptEffectMap) return 0;
    RemoveAtGraphicEffectPlayerMap(m_pScriptEffectMap, effectID);
    if (IsServer()) ChangeProp(kScriptEffectProp);
    return 1;
}

void CBattleUnit::DeleteAllScriptEffect(int mark)
{
    if (!m_pScriptEffectMap) return;
    DeleteGraphicEffectPlayerMap(m_pScriptEffectMap);
    if (IsServer() && mark) ChangeProp(kScriptEffectProp);
    for (EffectPropInfo& e : m_ScriptEffect) e = EffectPropInfo();
}

// --- NPC effects

HRESULT CBattleUnit::CreateNpcEffectListByID(DWORD npcEffectID)
{
    if (IsServer()) return 1;
    DeleteGraphicEffectPlayerMap(m_pNpcEffectMap);
    m_dwNpcEffectID = 0xFFFFFFFFu;
    if (npcEffectID != 0xFFFFFFFFu)
        // Every listed effect shows, each under its pair's index.
        for (int pair = 0; pair < 4; ++pair)
        {
            const DWORD effectID = GetNPCEffectDwordPro(npcEffectID, 1 + 2 * pair, nullptr);
            if (effectID == 0xFFFFFFFFu) continue;
            if (!m_pNpcEffectMap) m_pNpcEffectMap = new GEPlayerMap;
            AddEffectPlayerToMap(m_pNpcEffectMap, static_cast<DWORD>(pair), effectID,
                                 GetNPCEffectIntPro(npcEffectID, 2 + 2 * pair, nullptr), 0);
        }
    m_dwNpcEffectID = npcEffectID;
    return 0;
}

HRESULT CBattleUnit::DeleteNpcEffectList()
{
    if (IsServer()) return 1;
    DeleteGraphicEffectPlayerMap(m_pNpcEffectMap);
    m_dwNpcEffectID = 0xFFFFFFFFu;
    return 0;
}

// --- appearance effects

int CBattleUnit::ReplaceAppearancePlayer(CGraphicEffectPlayer*& player, int effectID, int singPlace, bool* built)
{
    DropAppearancePlayer(player);
    SGEPlayerInit init;
    init.m_dwEffectID = static_cast<DWORD>(effectID);
    init.m_nSingPlace = singPlace;
    init.m_nLinkType = 1;
    init.m_dwParentCRID = GetCRID();
    init.m_fDelay = -1.0f;
    init.m_matRoot = *GetRootMatrix();
    init.m_bInceptYaw = 0;
    player = new CGraphicEffectPlayer;
    if (FAILED(player->Build(&init, 0, Vantor_GetDevice())))
    {
        DropAppearancePlayer(player);
        if (built) *built = false;
        return 0;
    }
    if (built) *built = true;
    return 1;
}

int CBattleUnit::StartEffectByID(DWORD effectID)
{
    if (CPlayerData* data = CPlayerData::s_pPlayerData; data && data->GetPDItem(3, 14, 0)) return 0;
    if (!IsClientRunMode() || !IsPlayerObj() || effectID == 0xFFFFFFFFu) return 0;
    ReplaceAppearancePlayer(m_pMixPlayer[0], static_cast<int>(effectID), 0, nullptr);
    return 1;
}

int CBattleUnit::StopEffectByID(DWORD)
{
    if (IsClientRunMode() && IsPlayerObj()) DropAppearancePlayer(m_pMixPlayer[0]);
    return 1;
}

int CBattleUnit::UpdataMixEffect(int on, DWORD effectID)
{
    if (!IsClientRunMode()) return 0;
    if (on)
        StartEffectByID(effectID);
    else
        StopEffectByID(effectID);
    return 1;
}

int CBattleUnit::UpdataSCrollEffect(int effectID, int singPlace)
{
    if (!IsClientRunMode()) return 0;
    if (effectID == 0)
    {
        DropAppearancePlayer(m_pScrollPlayer);
        return 1;
    }
    if (!IsPlayerObj()) return 1;
    if (effectID == -1) return 0;
    ReplaceAppearancePlayer(m_pScrollPlayer, effectID, singPlace, nullptr);
    return 1;
}

int CBattleUnit::UpdataChiBangEffect(int effectID, int singPlace)
{
    if (!IsClientRunMode()) return 0;
    if (effectID == 0)
    {
        DropAppearancePlayer(m_pWingPlayer);
        return 1;
    }
    if (!IsPlayerObj()) return 1;
    if (effectID == -1) return 0;
    // The wings take the mix effect's place.
    ReplaceAppearancePlayer(m_pWingPlayer, effectID, singPlace, nullptr);
    DropAppearancePlayer(m_pMixPlayer[0]);
    return 1;
}

int CBattleUnit::UpdataJiangHunEffect(int effectID, int singPlace)
{
    if (!IsClientRunMode()) return 0;
    if (effectID == 0)
    {
        DropAppearancePlayer(m_pGeneralSoulPlayer);
        return 1;
    }
    if (!IsPlayerObj()) return 1;
    if (effectID == -1) return 0;
    ReplaceAppearancePlayer(m_pGeneralSoulPlayer, effectID, singPlace, nullptr);
    return 1;
}

int CBattleUnit::FillEffectToBuffer(MixEffectPropInfo* info)
{
    CKVPlayer* player = IsServer() ? RulesPlayerOf(GetKVObject()) : nullptr;
    if (!player || !info) return 0;
    info->m_dwEffectID = player->GetKVMixPlayerEffectID();
    info->m_bOn = static_cast<int32_t>(player->GetMixPlayerFlag());
    return 1;
}

int CBattleUnit::FillSCrollEffectToBuffer(ScrollEffectPropInfo* info)
{
    CKVPlayer* player = IsServer() ? RulesPlayerOf(GetKVObject()) : nullptr;
    if (!player || !info) return 0;
    info->m_nEffectID = player->GetScrollEffectID();
    info->m_nSingPlace = player->GetScrollEffectPos();
    return 1;
}

int CBattleUnit::FillChiBangEffectToBuffer(ChiBangEffectPropInfo* info)
{
    CKVPlayer* player = IsServer() ? RulesPlayerOf(GetKVObject()) : nullptr;
    if (!player || !info) return 0;
    info->m_nEffectID = player->GetChiBangEffectID();
    info->m_nSingPlace = player->GetChiBangEffectPos();
    return 1;
}

int CBattleUnit::FillJiangHunEffectToBuffer(JiangHunEffectPropInfo* info)
{
    CKVPlayer* player = IsServer() ? RulesPlayerOf(GetKVObject()) : nullptr;
    if (!player || !info) return 0;
    info->m_nEffectID = player->GetJiangHunEffectID();
    info->m_nSingPlace = player->GetJiangHunEffectPos();
    return 1;
}

// --- soul lock

void CBattleUnit::StartSoulLockEffect()
{
    if (!IsClientRunMode()) return;
    FreePlayer(m_pSoulLockPlayer);
    if (m_fSoulLockTime < 0.001f) return;
    m_fSoulStartTime = GetClockAppTime();
    SGEPlayerInit init;
    init.m_dwEffectID = g_CfgMirvane.m_Graphic.r_TRESSEffect_SoulLockEffect;
    init.m_nSingPlace = 16;
    init.m_dwParentCRID = GetCRID();
    init.m_fDelay = 0.0f;
    init.m_nLinkType = 1;
    m_pSoulLockPlayer = NewBuiltPlayer(init);
}

void CBattleUnit::EndSoulLockEffect()
{
    FreePlayer(m_pSoulLockPlayer);
}

void CBattleUnit::FrameMoveSoulLock()
{
    if (!m_pSoulLockPlayer) return;
    if (GetClockAppTime() <= m_fSoulStartTime + m_fSoulLockTime)
    {
        if (IsDeathLogic())
            EndSoulLockEffect();
        else
            FrameMoveGraphicEffect(m_pSoulLockPlayer);
        return;
    }
    EndSoulLockEffect();
    CPlayerData* data = CPlayerData::s_pPlayerData;
    CSceneObj* local = GetCheckerCurrentPlayer();
    if (data && local && local->GetGlobalID() == m_dwSoulTargetGlobalID)
        data->SetRollMessage(-1, Quillet_GetStringW(kSoulLockEndText), 0, -1, nullptr, 0);
}

// --- birth, relive and level-up effects

void CBattleUnit::CreateConfiguredEffect(DWORD effectID)
{
    SGraphicEffect effect;
    effect.m_dwEffectID = effectID;
    effect.m_nSingPlace = 18;
    effect.m_nLinkType = 1;
    CreateTressEffect(&effect, 0.0f, 0.0f);
}

void CBattleUnit::BirthCreateEffect()
{
    const DWORD id = g_CfgMirvane.m_Graphic.r_TRESSEffect_ActorOnline;
    if (IsPlayerObj() && id != 0xFFFFFFFFu) CreateConfiguredEffect(id);
}

void CBattleUnit::CreateReliveEffect()
{
    const DWORD id = g_CfgMirvane.m_Graphic.r_TRESSEffect_Revive;
    if (id != 0xFFFFFFFFu) CreateConfiguredEffect(id);
}

void CBattleUnit::OnLevelUp()
{
    if (IsClientRunMode() && m_dwHirerCRID != 0xFFFFFFFFu)
        CreateConfiguredEffect(static_cast<DWORD>(g_CfgMirvane.m_Graphic.r_TRESSEffect_LevelUp_Summon));
}

// --- virtual phantom

void CBattleUnit::FrameMoveVirtualPhantom()
{
    if (!IsSkillInnerStateEnable(28) && !IsSkillExteriorStateEnable(28)) return;
    const D3DXVECTOR3* pos = GetPos();
    const float dx = pos->x - m_fLastPhantomX;
    const float dz = pos->z - m_fLastPhantomZ;
    if (dx * dx + dz * dz < 0.01f) return;
    SVirtualPhantomParam param;
    param.m_fDuration = 0.5f;
    param.m_nStartAlpha = 128;
    param.m_nEndAlpha = 0;
    param.m_fStartScale = 1.0f;
    param.m_fEndScale = 1.0f;
    param.m_nRed = 255;
    param.m_nGreen = 255;
    param.m_nBlue = 255;
    CreateVirtualPhantom(m_pAttackPlayer, &param, m_fLastPhantomX, m_fLastPhantomZ);
    m_fLastPhantomX = pos->x;
    m_fLastPhantomZ = pos->z;
}
