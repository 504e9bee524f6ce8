#pragma once
// Command and info records: a few numbers each behind a leading format byte.
//
// NPC script commands (effects, states, forced attacks), the state of a scripted building and
// of a scene link, a purchase request, money and gold notices, and the room and PK summaries
// of the game server. Every Serialize returns 1. The own fields start at 0; copies and
// assignments copy them.

#include <cstdint>

#include "base/records/SendInfoBase.h"

// Removes effect property nEffectID.
class CDeleteNPCEffect : public CSendInfoBase
{
public:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    int32_t nEffectID = 0;
};

// Changes effect property nID (or the unit's state) to dwValue.
class CChangeNPCState : public CSendInfoBase
{
public:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    int32_t nID = 0;
    uint32_t dwValue = 0;
};

// Adds an effect property built from nEffectID, nValue and nParam.
class CAttachNPCEffect : public CSendInfoBase
{
public:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    int32_t nEffectID = 0;
    int32_t nValue = 0;
    int32_t nParam = 0;
};

// Uses skill nSkillID at the point (fX, fY).
class CCommandNPCForceAttack : public CSendInfoBase
{
public:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    int32_t nSkillID = 0;
    float fX = 0;
    float fY = 0;
};

// Uses skill nSkillID without a target point.
class CCommandNPCForceAttackAngle : public CSendInfoBase
{
public:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    int32_t nSkillID = 0;
    float fAngle = 0;
};

// The id and state of a scripted building object.
class CBuildingStateInfo : public CSendInfoBase
{
public:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    int32_t nID = 0;
    int32_t nState = 0;
};

// A scene, one of its links and the link's state (0 or 1).
class CModiSceneLinkState : public CSendInfoBase
{
public:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    uint32_t dwSceneID = 0;
    int32_t nLinkID = 0;
    int32_t nState = 0;
};

// A purchase: the money to pay, the goods id and the count.
class CBuyGoodsInfo : public CSendInfoBase
{
public:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    int32_t nMoney = 0;
    int32_t nGoodsID = 0;
    int32_t nCount = 0;
};

// A money notice of three values.
class CGetMoneyInfo : public CSendInfoBase
{
public:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    int32_t nValue[3] = {};
};

class CChangeGoldInfo : public CSendInfoBase
{
public:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    int32_t nID = 0;
    uint32_t dwGold = 0;
};

// Room summary. Values 1 and 2 and values 4 and 5 travel swapped; the name is a raw block.
class CKVRoomInfo : public CSendInfoBase
{
public:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    int32_t nInfo[8] = {};
    char16_t wszName[20] = {};
};

// PK summary. nInfo2 and dwInfo3 travel swapped; the name is a raw block.
class CKVPlayerPKInfo : public CSendInfoBase
{
public:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    uint32_t dwInfo0 = 0;
    int32_t nInfo1 = 0;
    int32_t nInfo2 = 0;
    uint32_t dwInfo3 = 0;
    int32_t nInfo4 = 0;
    int32_t nInfo5 = 0;
    int32_t nInfo6 = 0;
    int32_t nInfo7 = 0;
    char16_t wszName[20] = {};
};
