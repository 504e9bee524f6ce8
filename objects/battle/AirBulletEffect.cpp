// The client's presentation of a missile: the effects that fly with it, appear where it hits
// or ends and attach to its victims, the material hit effect, its sounds and its drawing.

#include <algorithm>
#include <cmath>
#include <memory>

#include "objects/battle/AirBullet.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/Soldier.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/world/SurfaceObj.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/records/RuleHelpers.h"
#include "rules/records/SkillRows.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/actor/libs/BulletLib.h"
#include "system/command/ObjBuilder.h"
#include "system/config/SystemConfig.h"
#include "system/core/MathFunctions.h"
#include "system/env/RandIntBetween.h"
#include "system/scene/Scene.h"
#include "system/scene/map/GameMap.h"
#include "system/sound/SceneSound.h"
#include "vantor/Vantor.h"

namespace
{
constexpr int kMissileSoundBase[8] = {0, 14, 28, 42, 84, 56, 70, 98};
constexpr int kWeaponHitSoundBase[8] = {36, 44, 52, 60, 216, 200, 208, 224};
constexpr int kShieldHitSoundBase[8] = {402, 406, 410, 414, 426, 418, 422, 430};
constexpr int kShieldHitSoundStep[4] = {1, 0, 3, 2};
constexpr int kNoHitReactionScene = 295;
constexpr DWORD kRiderHitSound = 455;
constexpr int kRiderHitChance = 90;  // a 0-100 roll above it

void PlayMissileSound(const D3DXVECTOR3* at, int soundID)
{
    PlaySoundInCurrentScene(at, static_cast<DWORD>(soundID), 0, static_cast<ENUM_SORREL_PLAYMODE>(0));
}

// The material hit effect of a material kind 1 to 7; -1 for any other kind.
DWORD MaterialHitEffectID(int kind, bool heavy)
{
    const SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    switch (kind)
    {
        case 1:
            return heavy ? g.r_TRESSEffect_HighDamage_Red : g.r_TRESSEffect_LightDamage_Red;
        case 2:
            return heavy ? g.r_TRESSEffect_HighDamage_ModenaSmog : g.r_TRESSEffect_LightDamage_ModenaSmog;
        case 3:
            return heavy ? g.r_TRESSEffect_HighDamage_Wood : g.r_TRESSEffect_LightDamage_Wood;
        case 4:
            return heavy ? g.r_TRESSEffect_HighDamage_Rock : g.r_TRESSEffect_LightDamage_Rock;
        case 5:
            return heavy ? g.r_TRESSEffect_HighDamage_Metal : g.r_TRESSEffect_LightDamage_Metal;
        case 6:
            return heavy ? g.r_TRESSEffect_HighDamage_GreySmog : g.r_TRESSEffect_LightDamage_GreySmog;
        case 7:
            return heavy ? g.r_TRESSEffect_HighDamage_Turquoise : g.r_TRESSEffect_LightDamage_Turquoise;
        default:
            return 0xFFFFFFFFu;
    }
}

// A surface object of type 2000 showing one effect in the scene; E_FAIL or the failing step's
// code, the object then released and deleted.
HRESULT CreateEffectSurface(CScene* scene, DWORD effectID, const D3DXVECTOR3& at, float dir, float duration,
                            const D3DXMATRIX* root)
{
    CObjBuilder* builder = CObjBuilder::GetObjBuilder();
    if (!scene || !builder) return E_FAIL;
    CSceneObj* obj = nullptr;
    HRESULT hr = builder->CreateObj(obj, 2000, scene->GetSceneIndex());
    if (FAILED(hr) || !obj)
    {
        if (obj)
        {
            obj->Release();
            builder->DeleteObj(obj);
        }
        return FAILED(hr) ? hr : E_FAIL;
    }
    SSurfaceObjInit init;
    init.m_vPos = at;
    init.m_fDir = dir;
    init.m_nSurfaceKind = SURFACE_KIND_EFFECT;
    init.m_dwEffectID = effectID;
    init.m_fEffectDelay = duration;
    init.m_bCreateEffectByID = 1;
    init.m_pRootMatrix = root;
    hr = obj->Init(&init);
    if (SUCCEEDED(hr)) hr = scene->AttachObj(obj->GetCRID(), static_cast<ECurrentState>(2));
    if (FAILED(hr))
    {
        obj->Release();
        builder->DeleteObj(obj);
    }
    return hr;
}
}  // namespace

void CAirBullet::SelectEffects(int count, int split, int& first, int& end) const
{
    first = 0;
    end = count;
    const auto* soldier = dynamic_cast<const CSoldier*>(GetSceneObjByCRID(m_dwShooterCRID));
    if (!soldier) return;
    const int level = soldier->GetProLevel();
    if (level == 0)
        end = std::min(std::max(split, 0), count);
    else if (level == 1 && count > split && split >= 0)
        first = split;
}

void CAirBullet::ReleaseInnerEffects()
{
    for (CGraphicEffectPlayer* player : m_arrInnerTressEffect)
    {
        if (!player) continue;
        if (player->IsBuilt()) player->Release(1);
        delete player;
    }
    m_arrInnerTressEffect.clear();
}

void CAirBullet::StartFlyingEffects()
{
    ReleaseInnerEffects();
    if (m_pBullet)
    {
        const SBulletEffectList* list = m_pBullet->GetBulletEffectList(0);
        int first = 0, end = 0;
        if (list) SelectEffects(list->GetCount(), list->m_nSplitCount, first, end);
        const float now = GetClockAppTime();
        for (int i = first; list && i < end; ++i)
        {
            const SGraphicEffect* effect = list->m_Effects[static_cast<size_t>(i)].get();
            if (!effect || effect->m_dwEffectID == 0xFFFFFFFFu) continue;
            if (effect->m_dwEffectID == gFormulaParaSet.CompoundExplodeBulletEffectID)
            {
                CreateTressEffectToScene(effect, &m_vPos);
                continue;
            }
            auto player = std::make_unique<CGraphicEffectPlayer>();
            SGEPlayerInit init;
            init.m_dwEffectID = effect->m_dwEffectID;
            init.m_nLinkType = 1;
            init.m_dwParentCRID = GetCRID();
            init.m_fDelay = effect->m_fDelayTime;
            if (FAILED(player->Build(&init, 0, Vantor_GetDevice())))
            {
                player->Release(1);
                continue;
            }
            player->Play(now);
            m_arrInnerTressEffect.push_back(player.release());
        }
    }
    PlayMovingSound();
}

void CAirBullet::PlayEndEffects()
{
    int kind = -1;
    D3DXVECTOR3 at = m_vPos;
    switch (m_eDieType)
    {
        case BULLET_DIE_ON_UNIT:
            kind = 3;
            break;
        case BULLET_DIE_ON_GROUND:
            kind = 2;
            break;
        case BULLET_DIE_ON_MAPUNIT:
            kind = 4;
            break;
        case BULLET_DIE_IN_AIR:
            kind = 5;
            break;
        default:
            break;
    }
    CGameMap* map = GetGameMap();
    if (kind >= 2 && kind <= 4 && map && map->GetData().m_Rect.IsInside(at.x, at.z))
        at.y = map->GetAltitude(at.x, at.z, 7);
    const SBulletEffectList* list = kind >= 0 && m_pBullet ? m_pBullet->GetBulletEffectList(kind) : nullptr;
    if (list)
    {
        int first = 0, end = 0;
        SelectEffects(list->GetCount(), list->m_nSplitCount, first, end);
        for (int i = first; i < end; ++i)
        {
            const SGraphicEffect* effect = list->m_Effects[static_cast<size_t>(i)].get();
            if (effect && effect->m_dwEffectID != 0xFFFFFFFFu) CreateTressEffectToScene(effect, &at);
        }
    }
    HandOverInnerEffects();
    Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
}

void CAirBullet::HandOverInnerEffects()
{
    // The surface objects take no running player yet: the flying effects end with the
    // missile.
    ReleaseInnerEffects();
}

HRESULT CAirBullet::CreateTressEffectToScene(const SGraphicEffect* effect, const D3DXVECTOR3* point)
{
    CScene* scene = m_pScene;
    if (!scene)
        if (CSceneObj* shooter = GetLivingSceneObjByCRID(m_dwShooterCRID)) scene = shooter->GetScene();
    if (!scene || !effect) return E_FAIL;
    return CreateEffectSurface(scene, effect->m_dwEffectID, point ? *point : m_vPos, m_fDir + effect->m_fYawOffset,
                               effect->m_fDelayTime, GetRootMatrix());
}

void CAirBullet::ShowHitEffects(CSceneObj* unit)
{
    if (m_pBullet)
    {
        const SBulletEffectList* onHit = m_pBullet->GetBulletEffectList(3);
        int first = 0, end = 0;
        SelectEffects(onHit->GetCount(), onHit->m_nSplitCount, first, end);
        for (int i = first; i < end; ++i)
        {
            const SGraphicEffect* effect = onHit->m_Effects[static_cast<size_t>(i)].get();
            if (!effect || effect->m_dwEffectID == 0xFFFFFFFFu) continue;
            if (effect->m_nLinkType == 1)
                unit->CreateTressEffect(effect, 0.0f, NormalizeAngle(m_fDir - unit->GetDir()));
            else
                CreateTressEffectToScene(effect, &m_vPos);
        }
        const SBulletEffectList* onVictim = m_pBullet->GetBulletEffectList(1);
        SelectEffects(onVictim->GetCount(), onVictim->m_nSplitCount, first, end);
        for (int i = first; i < end; ++i)
        {
            const SGraphicEffect* effect = onVictim->m_Effects[static_cast<size_t>(i)].get();
            if (effect && effect->m_dwEffectID != 0xFFFFFFFFu)
                unit->CreateTressEffect(effect, 0.0f, NormalizeAngleSigned(unit->GetDir() - m_fDir));
        }
    }
    BirthHitUnitEffect(unit->GetCRID());
}

HRESULT CAirBullet::BirthHitUnitEffect(DWORD targetCRID)
{
    CSceneObj* victim = targetCRID != 0xFFFFFFFFu ? GetSceneObjByCRID(targetCRID) : nullptr;
    if (!victim) return 0;
    const CKVNewSkillDamage* row = GetDamageRow();
    if (row)
    {
        const int hitKind = row->GetData().byHitKind;
        if (hitKind == 0) return 0;
        const int material = victim->GetSafeAttrib()->m_nAttribValue1;
        if ((hitKind == 1 || hitKind == 3) && material >= 1 && material <= 7)
        {
            const DWORD effectID = MaterialHitEffectID(material, RandIntBetween(0, 1) == 1);
            if (effectID != 0xFFFFFFFFu)
            {
                const D3DXVECTOR3 centre = *victim->GetCenterPos();
                D3DXVECTOR3 at = centre;
                float angle = 0.0f;
                if (CSceneObj* shooter = GetSceneObjByCRID(m_dwShooterCRID))
                {
                    D3DXVECTOR3 toward = *shooter->GetCenterPos() - centre;
                    const float len = std::sqrt(toward.x * toward.x + toward.y * toward.y + toward.z * toward.z);
                    if (len > 1e-6f) at += toward * (victim->GetCanBeHitRadius() / len);
                    angle = GetDirByOffset(shooter->GetPos()->x - centre.x, shooter->GetPos()->z - centre.z);
                }
                CreateEffectSurface(m_pScene, effectID, at, angle, -1.0f, nullptr);
            }
        }
    }
    PlayHitUnitSound(targetCRID);
    if (row)
        if (auto* unit = dynamic_cast<CBattleUnit*>(victim); unit && !unit->IsPlayerObj() && !unit->IsInDeadLogic() &&
                                                             !unit->IsMoving() &&
                                                             GetSceneID() != static_cast<DWORD>(kNoHitReactionScene))
            unit->StartBeHit(1, 1.0f, unit->GetDir(), m_dwShooterCRID, row->GetData().byCol2);
    return 0;
}

HRESULT CAirBullet::PlayHitUnitSound(DWORD targetCRID)
{
    CSceneObj* victim = targetCRID != 0xFFFFFFFFu ? GetSceneObjByCRID(targetCRID) : nullptr;
    if (!victim) return 0;
    const int armour = victim->GetArmorSoundType();
    const bool armourKnown = armour >= 0 && armour <= 7;
    if (m_pBullet && armourKnown)
    {
        const int kind = m_pBullet->m_nSoundType;
        if (kind >= 0 && kind <= 13) PlayMissileSound(&m_vPos, 276 + kind + kMissileSoundBase[armour]);
        if (m_pBullet->m_bHitSound2 && m_nWeaponSoundType >= 0 && m_nWeaponSoundType <= 7)
            PlayMissileSound(&m_vPos, kWeaponHitSoundBase[armour] + m_nWeaponSoundType);
        if (m_pBullet->m_bHitSound3 && m_nShieldSoundType >= 0 && m_nShieldSoundType <= 3)
            PlayMissileSound(&m_vPos, kShieldHitSoundBase[armour] + kShieldHitSoundStep[m_nShieldSoundType]);
    }
    const DWORD own = victim->GetSafeAttrib()->m_dwHurtSoundID;
    if (own != 0xFFFFFFFFu) PlaySoundInCurrentScene(&m_vPos, own, 0, static_cast<ENUM_SORREL_PLAYMODE>(0));
    // A hit rider's mount cries out now and then.
    const auto* rider = victim->IsPlayerObj() ? dynamic_cast<const CSoldier*>(victim) : nullptr;
    if (rider && rider->GetRideState() != 0 && RandIntBetween(0, 100) > kRiderHitChance && rider->IsRideSoundPlayable())
        PlaySoundInCurrentScene(victim->GetPos(), kRiderHitSound, 0, static_cast<ENUM_SORREL_PLAYMODE>(0));
    return 0;
}

HRESULT CAirBullet::PlayMovingSound()
{
    const int kind = m_pBullet ? m_pBullet->m_nSoundType : -1;
    if (kind >= 0 && kind <= 13) PlayMissileSound(&m_vPos, 68 + kind);
    return 0;
}

// --- per frame and drawing

HRESULT CAirBullet::FrameMove()
{
    if (m_eBulletState == BULLET_STATE_FLYING) Logic_Moving(GetClockDisplayElapsedTime());
    const HRESULT hr = CAirObj::FrameMove();
    const float now = GetClockAppTime();
    for (CGraphicEffectPlayer* player : m_arrInnerTressEffect)
        if (player && player->IsBuilt()) player->FrameMove(now);
    return hr;
}

HRESULT CAirBullet::RenderTressEffect(IDirect3DDevice8* device)
{
    for (CGraphicEffectPlayer* player : m_arrInnerTressEffect)
        if (player && player->IsPlaying()) player->Render(device, &m_matRoot, nullptr);
    return CAirObj::RenderTressEffect(device);
}

void CAirBullet::ApplyRootMatrx()
{
    D3DXMATRIX scale, turn, move;
    D3DXMatrixScaling(&scale, m_fRealScaling, m_fRealScaling, m_fRealScaling);
    D3DXMatrixRotationYawPitchRoll(&turn, m_fDir, m_fPitch, 0.0f);
    D3DXMatrixTranslation(&move, m_vPos.x, m_vPos.y, m_vPos.z);
    D3DXMatrixMultiply(&m_matRoot, &scale, &turn);
    D3DXMatrixMultiply(&m_matRoot, &m_matRoot, &move);
    UpdateBoundBox();
    UpdateBoundSphere();
    DecideIsVisible();
}
