#pragma once
// The init records of the battle units and the other moving objects: what Init reads after it
// has checked, at run time, that the record is of its own kind. Records without members of
// their own still give Init their kind.

#include <cstdint>

#include "objects/core/DynamicObj.h"

struct SBattleUnitInit : SDynamicObjInit
{
};

struct SNPCInit : SBattleUnitInit
{
};

struct SFuncNPCInit : SNPCInit
{
};

struct SMonsterInit : SFuncNPCInit
{
};

struct SGhostNPCInit : SNPCInit
{
};

struct SItemBoxInit : SNPCInit
{
};

struct SHumanInit : SBattleUnitInit
{
    int32_t m_nHumanState = 0;
};

struct SSoldierInit : SHumanInit
{
    float m_fMoraleRatio = 1.0f;  // of the reference morale
};

struct SHeroInit : SSoldierInit
{
    int32_t m_nValue = 0;  // not read by the hero
    int32_t m_nRank = 0;
    int32_t m_nLevel = 0;
};

struct SVehicleInit : SBattleUnitInit
{
};

struct SBumperInit : SVehicleInit
{
};

struct SLadderCarInit : SVehicleInit
{
};

struct STankInit : SVehicleInit
{
};

struct STowerCarInit : SVehicleInit
{
};

struct SHorseInit : SDynamicObjInit
{
    float m_fHorseValue = 0.0f;
    int32_t m_nColor = 0;
};

// The record of `init` as T when it is one, else null.
template <class T>
T* InitRecordAs(SSceneObjInit* init)
{
    return dynamic_cast<T*>(init);
}
