#pragma once
// The records of the units' update commands: what a unit is doing now (standing, moving,
// attacking, beaten back, dying, put somewhere, turned, soul-locked, changing equipment or
// mount, holding a ball, playing an action), as the game server writes them and the client
// reads them back. Each Serialize stores or loads after the archive's mode; SaveToBuffer adds
// the trailing u16 length.
//
// A received position or heading float that is not finite makes Serialize return 0, so
// LoadFromBuffer refuses the record (the archive's end of data does the same for a short one).

#include <cfloat>
#include <cstdint>

#include "base/records/SendInfoBase.h"

// Update kind 5: standing at a place. u8 0, coordinate x, z.
class CIdleInfo : public CSendInfoBase
{
public:
    float m_fX = 0.0f;
    float m_fZ = 0.0f;

protected:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;
};

// Update kind 7: moving toward a destination.
class CMoveInfo : public CSendInfoBase
{
public:
    float m_fX = 0.0f;
    float m_fZ = 0.0f;
    float m_fDestX = 0.0f;
    float m_fDestZ = 0.0f;
    int32_t m_bRunning = 0;  // bit 7 of the state byte
    int32_t m_nLogic = 0;    // bits 0-6: the battle-unit logic state
    uint32_t m_dwTargetCRID = 0;
    int32_t m_nAttackObjID = 0;
    float m_fAttackTimer = 0.0f;

protected:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;
};

// Update kind 8: hit and beaten back.
class CBeatBackInfo : public CSendInfoBase
{
public:
    int32_t m_nBeHitKind = 0;  // travels as its low byte
    float m_fDir = 0.0f;
    float m_fValue = 0.0f;

protected:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;
};

// Update kind 2: a rules item used.
class CUseKvItemInfo : public CSendInfoBase
{
public:
    uint32_t m_dwUsedObjID = 0;

protected:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;
};

// Update kind 3: an attack.
class CDoAttackInfo : public CSendInfoBase
{
public:
    int32_t m_nTargetLogic = 0;  // one signed byte on the wire
    float m_fDir = 0.0f;
    uint8_t m_byAttackFlags = 0;  // bits 0-2: the three attack switches
    float m_fX = 0.0f;
    float m_fZ = 0.0f;
    float m_fTargetX = 0.0f;
    float m_fTargetZ = 0.0f;
    uint32_t m_dwSkillID = 0xFFFFFFFFu;
    uint32_t m_dwAttackStep = 0xFFFFFFFFu;
    uint32_t m_dwTargetCRID = 0xFFFFFFFFu;
    int32_t m_nAttackObjID = -1;
    float m_fAttackTimer = -1.0f;

protected:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;
};

// Update kind 0: put at a place. u32 1000, f32 x, z.
class CSetPosInfo : public CSendInfoBase
{
public:
    float m_fX = 0.0f;
    float m_fZ = 0.0f;

protected:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;
};

// Update kind 12: a position correction, the same record.
class CPosRectifyInfo : public CSetPosInfo
{
};

// Update kind 10: death at a place, then u32 1000 and the death value.
class CDeathInfo : public CSetPosInfo
{
public:
    float m_fDeathValue = FLT_MAX;

protected:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;
};

// Update kind 1 of a dynamic object: position and heading. u32 1000, f32 x, z, heading.
class CSetDirInfo : public CSendInfoBase
{
public:
    float m_fX = 0.0f;
    float m_fZ = 0.0f;
    float m_fDir = 0.0f;

protected:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;
};

// Update kind 11: a map-unit correction in one 24-bit word (bits 4-13 x, 14-23 z).
class CMuRectifyInfo : public CSendInfoBase
{
public:
    uint16_t m_wUnitX = 0;  // 10 bits travel
    uint16_t m_wUnitZ = 0;

protected:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;
};

// Update kind 13: the soul lock. Version 1001; a version-1000 record has no receiver id.
class CSoulInfo : public CSendInfoBase
{
public:
    uint32_t m_dwSoulTargetID = 0xFFFFFFFFu;
    float m_fLockTime = 0.0f;
    uint32_t m_dwSoulTargetCRID = 0xFFFFFFFFu;

protected:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;
};

// Update kind 14 of a soldier: one equipment part changed.
class CChangeEquipmentInfo : public CSendInfoBase
{
public:
    int32_t m_nPart = 0;
    uint32_t m_dwItemID = 0xFFFFFFFFu;
    int32_t m_nWeaponUseState = 0;  // filled for the weapon parts 4 and 5

protected:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;
};

// Update kind 17 of a soldier: one riding equipment part changed.
class CChangeRideEquipInfo : public CSendInfoBase
{
public:
    int32_t m_nPart = 0;
    uint32_t m_dwItemID = 0xFFFFFFFFu;

protected:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;
};

// Update kind 16 of a soldier: mounting or dismounting.
class CRideInfo : public CSendInfoBase
{
public:
    uint32_t m_dwRideID = 0xFFFFFFFFu;
    int32_t m_nRideState = 0;

protected:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;
};

// Update kind 18 of a soldier: the ball it controls.
class CFootballInfo : public CSendInfoBase
{
public:
    uint32_t m_dwBallCRID = 0xFFFFFFFFu;

protected:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;
};

// Update kind 15 of a soldier: an action, with both places for actions 204 and 205.
class CDoActionInfo : public CSendInfoBase
{
public:
    uint32_t m_dwActionIndex = 0xFFFFFFFFu;
    uint32_t m_dwTargetCRID = 0xFFFFFFFFu;
    int32_t m_bApplyPlayer = 1;
    float m_fOwnX = 0.0f;
    float m_fOwnZ = 0.0f;
    float m_fOwnDir = 0.0f;
    float m_fTargetX = 0.0f;
    float m_fTargetZ = 0.0f;
    float m_fTargetDir = 0.0f;

protected:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;
};
