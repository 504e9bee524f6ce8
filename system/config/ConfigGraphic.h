#pragma once
// The graphic part of the system configuration: render switches, fog, terrain, lighting and
// shadow values, detail levels, the visible-distance levels and the shared effect ids.

#include <vector>

#include "win32/types.h"

class CIndexLib;

// Indexes of the visible-distance levels.
enum ENUM_CHA_VISIBLERANGE_LEVEL : int32_t
{
    CHA_VISIBLERANGE_ALL = 0,
    CHA_VISIBLERANGE_FAR = 1,
    CHA_VISIBLERANGE_MIDDLE = 2,
    CHA_VISIBLERANGE_NEAR = 3,
};

// Number of effect ids read by name, from r_TRESSEffect_DieBlood_Red to
// r_TRESSEffect_Shell_SelectAdviser.
inline constexpr int kGameEffectIdCount = 55;

class IConsole;

struct SConfigGraphic
{
    float r_UnitMip = 1.0f;
    float r_TerrainMip = 1.0f;
    float r_EffectMip = 1.0f;
    BOOL r_Fog = 1;
    float r_FogStart = 0.3f;
    float r_FogEnd = 0.7f;
    int32_t r_FogType = 0;
    BOOL r_RangeFog = 1;
    int32_t r_FogMode = 3;
    float r_FogDensity = 0.04f;
    BOOL r_RenderTerrain = 1;
    BOOL r_TerrianLOD = 1;
    BOOL r_TerrianQuadtree = 1;
    BOOL r_TerrainDetail = 1;
    float r_TerrainDistLOD = 32.0f;
    float r_TerrainAltLOD = 1.0f;
    BOOL r_OutlyingEnable = 0;
    float r_OutlyingMaxRange = 512.0f;
    float r_OutlyingLinkRangeRate = 0.2f;
    int32_t r_OutlyingBlockSizeRate = 2;
    float r_VisibleDistFar = 0.64f;
    float r_VisibleDistMiddle = 0.32f;
    float r_VisibleDistNear = 0.16f;
    float r_DeadEffectColorR = 0.6511f;
    float r_DeadEffectColorG = 0.0164f;
    float r_DeadEffectColorB = 0.0164f;
    float r_DeadEffectColorA = 1.0f;
    BOOL r_MsdTexIDMode = 0;
    BOOL r_EnableAutoAdjustChaNum = 1;
    BOOL bAutoAdjustVisibleRange = 0;
    float r_AutoAdjustMinFPS = 4.0f;
    float r_AutoAdjustMaxFPS = 12.0f;
    float r_AutoAdjustChaNumMinFPS = 4.0f;
    float r_AutoAdjustChaNumMaxFPS = 12.0f;
    float r_AutoAdjustChaNumSpeed = 0.25f;
    float r_DayStartTime = 14400.0f;
    // The four visible-distance levels, in map units (ENUM_CHA_VISIBLERANGE_LEVEL).
    int32_t m_nVisibleDistSq[4] = {};
    float r_ChaLightSoftCoeff = 0.3f;
    BOOL r_MTSkeletonAni = 0;
    float r_SceneClipRange = -1.0f;
    float r_LoadedObjFadeInTime = 1.0f;
    float r_LoadedObjFadeOutTime = 1.0f;
    BOOL r_TressMngUseTexLib = 1;
    BOOL r_RenderUnitTypeControl = 0;
    BOOL r_RenderUnit = 1;
    BOOL r_RenderCha = 1;
    BOOL r_RenderTree = 1;
    BOOL r_RenderEffect = 1;
    BOOL r_RenderSurface = 1;
    BOOL r_RenderGroundSpot = 1;
    BOOL r_RenderBuilding = 1;
    BOOL r_RenderShatter = 1;
    BOOL r_RenderLoudSpeaker = 0;
    BOOL r_ControlFogColorBySky = 1;
    BOOL r_RenderZone = 0;
    BOOL r_RenderMU = 0;
    BOOL r_RenderBoundCircle = 0;
    BOOL r_RenderBoundTree = 0;
    BOOL r_RenderBoundBox = 0;
    BOOL r_UseTrueTypeFont = 0;
    BOOL r_UnitAlphaTestAllways = 0;
    BOOL r_RenderSky = 1;
    // No keys: set from the console only.
    BOOL r_UnitLightChange = 1;
    int32_t r_MaxLightVerticesNumPerFrame = 10000;
    BOOL bRenderObjectShadow = 1;
    DWORD dwMaxDiffuseUpdateCost = 20000;
    BOOL r_RenderWater = 1;
    BOOL r_WaterWave = 1;
    BOOL r_EnvMap = 1;
    BOOL r_RenderPath = 0;
    BOOL r_LineToWalkDest = 0;
    BOOL r_RenderServerPos = 0;
    BOOL r_TRESSUseVB = 0;
    int32_t r_DynamicLightLevel = 2;
    BOOL r_UnitDynamicLight = 0;
    BOOL r_BuildingTreeDynamicLight = 0;
    BOOL r_TerrainDynamicLight = 0;
    float r_PlayerLightRange = -1.0f;
    int32_t r_FakeHDRRenderLevel = 1;
    float r_HeaderNameDefaultHeight = 2.0f;
    float r_PlayerLightA0 = 1.0f;
    float r_PlayerLightA1 = 0.2f;
    float r_PlayerLightA2 = 0.05f;
    DWORD r_PlayerLightColor = 0xFFFFFFFFu;
    int32_t r_MipFilter = 2;
    int32_t r_MinFilter = 2;
    int32_t r_MagFilter = 2;
    BOOL r_DynamicShadow = 1;
    BOOL r_StaticShadow = 1;
    BOOL r_Footprint = 1;
    BOOL r_WeatherControl = 1;
    BOOL r_GlowEffect = 0;
    BOOL r_HighQualityText = 1;
    float r_PlayersRenderRangeSQ = 10000.0f;
    DWORD r_ShadowDayDiffuse = 0xFF969090u;
    DWORD r_ShadowNightDiffuse = 0xFFA1ACB4u;
    BOOL r_EffectSort = 0;
    int32_t r_ShadowLevel = 0;
    BOOL r_MouseInfoMU = 0;
    BOOL r_MouseInfoMB = 0;
    BOOL r_MouseInfoPos = 0;
    BOOL r_MouseInfoZone = 0;
    int32_t r_ChaTexQualityLevel = 2;
    int32_t r_SceneTexQualityLevel = 2;
    int32_t r_SKLShaderLevel = 1;
    float r_Gamma = 1.0f;
    int32_t r_ParticleLevel = 2;
    int32_t r_MissTextID = -1;

    // Effect ids (0xFFFFFFFF: no effect), each named after its key.
    DWORD r_TRESSEffect_DieBlood_Red = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_DieBlood_ModenaSmog = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_DieBlood_Wood = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_DieBlood_Rock = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_DieBlood_Metal = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_DieBlood_GreySmog = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_DieBlood_Turquoise = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_BadDie_Red = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_BadDie_ModenaSmog = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_BadDie_Wood = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_BadDie_Rock = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_BadDie_Metal = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_BadDie_GreySmog = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_BadDie_Turquoise = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_LightDamage_Red = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_LightDamage_ModenaSmog = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_LightDamage_Wood = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_LightDamage_Rock = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_LightDamage_Metal = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_LightDamage_GreySmog = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_LightDamage_Turquoise = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_HighDamage_Red = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_HighDamage_ModenaSmog = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_HighDamage_Wood = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_HighDamage_Rock = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_HighDamage_Metal = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_HighDamage_GreySmog = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_HighDamage_Turquoise = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_LevelUp = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_Drop = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_ItemCoruscate = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_CantPickup1 = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_CantPickup2 = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_Revive = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_Die = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_ActorOnline = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_SelectedFriendActor = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_SelectedNormalActor = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_SelectedEnemyActor = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_SelectedItem = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_ReviveSite_Active = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_ReviveSite_Select = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_SelectAttackRange_Friendly = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_SelectAttackRange_Adiaphorous = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_SelectAttackRange_Baleful = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_OutPort = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_Dust = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_SpraySplash = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_CreateMonster = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_Shell_SelectBarbarian = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_Shell_SelectWarrior = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_Shell_SelectArcher = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_Shell_SelectDarter = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_Shell_SelectWarlock = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_Shell_SelectAdviser = 0xFFFFFFFFu;

    int32_t r_TRESSEffect_MaxColonyMoraleNum = -1;
    DWORD r_TRESSEffect_AssortedColonyMorale = 0xFFFFFFFFu;
    int32_t r_TRESSEffect_MaxColonyBellowNum = -1;
    DWORD r_TRESSEffect_AssortedColonyBellow = 0xFFFFFFFFu;
    int32_t r_TRESSEffect_MaxIndividualMoraleNum = -1;
    DWORD r_TRESSEffect_AssortedIndividualMorale = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_PlayerPositionMarker = 0xFFFFFFFFu;
    int32_t r_TRESSEffect_MaxColonyMoraleSourceNum = -1;
    DWORD r_TRESSEffect_AssortedColonyMoraleSource = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_SoulLockEffect = 0xFFFFFFFFu;
    DWORD r_TRESSEffect_VirtualPhantom = 0xFFFFFFFFu;
    int32_t r_PhysicsHighDamageHPBourn = 0;
    int32_t r_MagicHighDamageHPBourn = 0;
    int32_t r_TRESSEffect_LevelUp_Summon = -1;

    // The defaults; r_MTSkeletonAni is on with more than one processor. Ends with the levels
    // of a visible range of 100.
    SConfigGraphic();

    // The range of a level in map units, and the four levels.
    int GetVDLRange(ENUM_CHA_VISIBLERANGE_LEVEL level) const { return m_nVisibleDistSq[level]; }
    const int32_t* GetVDLRangeArray() const { return m_nVisibleDistSq; }
    // Recomputes the levels for a visible range in world units.
    void UpdateVisibleDistSq(float visibleRange);

    // The render switch of an object type; types without one are always drawn.
    BOOL IsAllowedToRenderObjType(int objType) const;
    BOOL IsPlayerLightEnabled() const { return r_PlayerLightRange > 0.001f ? 1 : 0; }

    // Turns the effect names of the file's [Graphic] section into ids of the effect library
    // of the system globals, and reads the effect counts and damage bounds.
    void LoadGamEffectConfigFromFile(const char* file);

    // Publishes the members on the console (names and types fixed); a null console does nothing.
    void RegisterConsole(IConsole* console);
};

// One key of the effect pass: an effect name that gives `id`, or a number for `number`.
struct SGameEffectKey
{
    const char* key;
    DWORD SConfigGraphic::*id;
    int32_t SConfigGraphic::*number;
};

// The keys of the effect pass in reading order.
const std::vector<SGameEffectKey>& GameEffectKeys();

// The id of the library's item of that name (searched exactly, then ignoring case), or
// 0xFFFFFFFF; a name starting with "-1" gives 0xFFFFFFFF silently. The source file and
// line only feed the reports.
DWORD FindIndexItemIDByItemName(const char* sourceFile, int line, CIndexLib* lib, const char* name);
