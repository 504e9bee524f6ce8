#include "system/config/ConfigGraphic.h"

#include <cstring>

#include "base/log/ErrorReport.h"
#include "system/config/ProfileReaders.h"
#include "system/core/MathFunctions.h"
#include "system/core/SysGlobals.h"
#include "tress/TressEffectLib.h"
#include "win32/crt.h"
#include "win32/system.h"

namespace
{
constexpr float kWorldUnitsPerMapUnit = 0.0625f;
constexpr DWORD kConfigErrorCode = 0xE0010000u;
constexpr const char* kConfigSource = "SystemConfig";
constexpr DWORD kNoEffect = 0xFFFFFFFFu;

// The product is rounded to a float before the floor.
int VisibleDistLevel(float range, float fraction)
{
    const float product = range * fraction * kWorldUnitsPerMapUnit;
    return FloorToInt(product);
}

void ReportEffectName(const char* sourceFile, int line, const char* name)
{
    if (!name || !name[0])
        OutputError(kConfigErrorCode, sourceFile, line, "没有给出文件名");
    else
        OutputError(kConfigErrorCode, sourceFile, line, " 没有找到指定的文件:%s", name);
}

std::vector<SGameEffectKey> BuildGameEffectKeys()
{
#define KV_EFFECT_ID(name)                    \
    {                                         \
#name, &SConfigGraphic::name, nullptr \
    }
#define KV_EFFECT_NUMBER(name)                \
    {                                         \
#name, nullptr, &SConfigGraphic::name \
    }
    return {
        KV_EFFECT_ID(r_TRESSEffect_DieBlood_Red),
        KV_EFFECT_ID(r_TRESSEffect_DieBlood_ModenaSmog),
        KV_EFFECT_ID(r_TRESSEffect_DieBlood_Wood),
        KV_EFFECT_ID(r_TRESSEffect_DieBlood_Rock),
        KV_EFFECT_ID(r_TRESSEffect_DieBlood_Metal),
        KV_EFFECT_ID(r_TRESSEffect_DieBlood_GreySmog),
        KV_EFFECT_ID(r_TRESSEffect_DieBlood_Turquoise),
        KV_EFFECT_ID(r_TRESSEffect_BadDie_Red),
        KV_EFFECT_ID(r_TRESSEffect_BadDie_ModenaSmog),
        KV_EFFECT_ID(r_TRESSEffect_BadDie_Wood),
        KV_EFFECT_ID(r_TRESSEffect_BadDie_Rock),
        KV_EFFECT_ID(r_TRESSEffect_BadDie_Metal),
        KV_EFFECT_ID(r_TRESSEffect_BadDie_GreySmog),
        KV_EFFECT_ID(r_TRESSEffect_BadDie_Turquoise),
        KV_EFFECT_ID(r_TRESSEffect_LightDamage_Red),
        KV_EFFECT_ID(r_TRESSEffect_LightDamage_ModenaSmog),
        KV_EFFECT_ID(r_TRESSEffect_LightDamage_Wood),
        KV_EFFECT_ID(r_TRESSEffect_LightDamage_Rock),
        KV_EFFECT_ID(r_TRESSEffect_LightDamage_Metal),
        KV_EFFECT_ID(r_TRESSEffect_LightDamage_GreySmog),
        KV_EFFECT_ID(r_TRESSEffect_LightDamage_Turquoise),
        KV_EFFECT_ID(r_TRESSEffect_HighDamage_Red),
        KV_EFFECT_ID(r_TRESSEffect_HighDamage_ModenaSmog),
        KV_EFFECT_ID(r_TRESSEffect_HighDamage_Wood),
        KV_EFFECT_ID(r_TRESSEffect_HighDamage_Rock),
        KV_EFFECT_ID(r_TRESSEffect_HighDamage_Metal),
        KV_EFFECT_ID(r_TRESSEffect_HighDamage_GreySmog),
        KV_EFFECT_ID(r_TRESSEffect_HighDamage_Turquoise),
        KV_EFFECT_ID(r_TRESSEffect_LevelUp),
        KV_EFFECT_ID(r_TRESSEffect_Drop),
        KV_EFFECT_ID(r_TRESSEffect_ItemCoruscate),
        KV_EFFECT_ID(r_TRESSEffect_CantPickup1),
        KV_EFFECT_ID(r_TRESSEffect_CantPickup2),
        KV_EFFECT_ID(r_TRESSEffect_Revive),
        KV_EFFECT_ID(r_TRESSEffect_Die),
        KV_EFFECT_ID(r_TRESSEffect_ActorOnline),
        KV_EFFECT_ID(r_TRESSEffect_SelectedFriendActor),
        KV_EFFECT_ID(r_TRESSEffect_SelectedNormalActor),
        KV_EFFECT_ID(r_TRESSEffect_SelectedEnemyActor),
        KV_EFFECT_ID(r_TRESSEffect_SelectedItem),
        KV_EFFECT_ID(r_TRESSEffect_ReviveSite_Active),
        KV_EFFECT_ID(r_TRESSEffect_ReviveSite_Select),
        KV_EFFECT_ID(r_TRESSEffect_SelectAttackRange_Friendly),
        KV_EFFECT_ID(r_TRESSEffect_SelectAttackRange_Adiaphorous),
        KV_EFFECT_ID(r_TRESSEffect_SelectAttackRange_Baleful),
        KV_EFFECT_ID(r_TRESSEffect_OutPort),
        KV_EFFECT_ID(r_TRESSEffect_Dust),
        KV_EFFECT_ID(r_TRESSEffect_SpraySplash),
        KV_EFFECT_ID(r_TRESSEffect_CreateMonster),
        KV_EFFECT_ID(r_TRESSEffect_Shell_SelectBarbarian),
        KV_EFFECT_ID(r_TRESSEffect_Shell_SelectWarrior),
        KV_EFFECT_ID(r_TRESSEffect_Shell_SelectArcher),
        KV_EFFECT_ID(r_TRESSEffect_Shell_SelectDarter),
        KV_EFFECT_ID(r_TRESSEffect_Shell_SelectWarlock),
        KV_EFFECT_ID(r_TRESSEffect_Shell_SelectAdviser),
        KV_EFFECT_NUMBER(r_TRESSEffect_MaxColonyMoraleNum),
        KV_EFFECT_ID(r_TRESSEffect_AssortedColonyMorale),
        KV_EFFECT_NUMBER(r_TRESSEffect_MaxColonyBellowNum),
        KV_EFFECT_ID(r_TRESSEffect_AssortedColonyBellow),
        KV_EFFECT_NUMBER(r_TRESSEffect_MaxIndividualMoraleNum),
        KV_EFFECT_ID(r_TRESSEffect_AssortedIndividualMorale),
        KV_EFFECT_ID(r_TRESSEffect_PlayerPositionMarker),
        KV_EFFECT_NUMBER(r_TRESSEffect_MaxColonyMoraleSourceNum),
        KV_EFFECT_ID(r_TRESSEffect_AssortedColonyMoraleSource),
        KV_EFFECT_ID(r_TRESSEffect_SoulLockEffect),
        KV_EFFECT_ID(r_TRESSEffect_VirtualPhantom),
        KV_EFFECT_NUMBER(r_TRESSEffect_LevelUp_Summon),
        KV_EFFECT_NUMBER(r_PhysicsHighDamageHPBourn),
        KV_EFFECT_NUMBER(r_MagicHighDamageHPBourn),
    };
#undef KV_EFFECT_ID
#undef KV_EFFECT_NUMBER
}
}  // namespace

SConfigGraphic::SConfigGraphic()
{
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    r_MTSkeletonAni = info.dwNumberOfProcessors > 1 ? 1 : 0;
    UpdateVisibleDistSq(100.0f);
}

void SConfigGraphic::UpdateVisibleDistSq(float visibleRange)
{
    const float whole = visibleRange * kWorldUnitsPerMapUnit;
    m_nVisibleDistSq[CHA_VISIBLERANGE_ALL] = FloorToInt(whole) + 1;
    m_nVisibleDistSq[CHA_VISIBLERANGE_FAR] = VisibleDistLevel(visibleRange, r_VisibleDistFar);
    m_nVisibleDistSq[CHA_VISIBLERANGE_MIDDLE] = VisibleDistLevel(visibleRange, r_VisibleDistMiddle);
    m_nVisibleDistSq[CHA_VISIBLERANGE_NEAR] = VisibleDistLevel(visibleRange, r_VisibleDistNear);
}

BOOL SConfigGraphic::IsAllowedToRenderObjType(int objType) const
{
    switch (objType)
    {
        case 2000:
            return r_RenderSurface;
        case 2011:
            return r_RenderGroundSpot;
        case 2013:
            return r_RenderShatter;
        case 2015:
            return r_RenderLoudSpeaker;
        default:
            break;
    }
    if (objType >= 0 && objType <= 999) return r_RenderBuilding;
    if (objType >= 1000 && objType <= 1099) return r_RenderTree;
    if (objType >= 1100 && objType <= 1999) return r_RenderCha;
    return 1;
}

const std::vector<SGameEffectKey>& GameEffectKeys()
{
    static const std::vector<SGameEffectKey> keys = BuildGameEffectKeys();
    return keys;
}

void SConfigGraphic::LoadGamEffectConfigFromFile(const char* file)
{
    CIndexLib* lib = g_SysGobals.pTressEffectLib;
    CProfileReadScope scope(file);
    for (const SGameEffectKey& key : GameEffectKeys())
    {
        if (key.number)
        {
            ReadProfileInt(&(this->*key.number), "Graphic", key.key, file);
            continue;
        }
        char name[kProfileTextSize];
        ReadProfileText(name, "Graphic", key.key, file);
        _strlwr(name);
        this->*key.id = FindIndexItemIDByItemName(kConfigSource, __LINE__, lib, name);
    }
}

DWORD FindIndexItemIDByItemName(const char* sourceFile, int line, CIndexLib* lib, const char* name)
{
    if (!lib || !name)
    {
        ReportEffectName(sourceFile, line, name);
        return kNoEffect;
    }
    if (std::strncmp(name, "-1", 2) == 0) return kNoEffect;
    DWORD index = lib->FindFistIndexByItemNameEx(name, 0, 0);
    if (index == CIndexLib::NONE) index = lib->FindFistIndexByItemNameEx(name, 0, 1);
    if (index == CIndexLib::NONE)
    {
        ReportEffectName(sourceFile, line, name);
        return kNoEffect;
    }
    if (!lib->IsLoaded()) return kNoEffect;
    const SIdxLibItem* item = lib->GetItemByIndex(index);
    return item ? item->GetID() : kNoEffect;
}
