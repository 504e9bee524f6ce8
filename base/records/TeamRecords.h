#pragma once
// Team, friend and online-user records kept or sent as memory images (1-byte packing):
// team members and summaries, comrades in arms, friends, radar markers of important players
// and the online-user entries.
//
// Names are 20 UTF-16 units at odd offsets in some records: they are set with SetName and
// read by copying their bytes, never through a plain char16_t pointer.

#include <cstddef>
#include <cstdint>

#include "brelix/KVString.h"

class CBXArchive;

#pragma pack(push, 1)
struct SComradeInArmsInfo
{
    // At most 19 units and a terminator; null empties the name.
    void SetName(const char16_t* pszName);

    int32_t nInUse = 0;
    int32_t nDetailReceived = 0;
    int32_t nBillboard = 0;
    int32_t nReserve = 0;
    int32_t nCRID = -1;
    int32_t nGlobleID = -1;
    int32_t nValue24[3] = {};
    char16_t szName[20] = {};
    int32_t nLevel = -1;
    float fHP = 0;
    float fMaxHP = 0;
    float fMaxHP0 = 0;
    float fMP = 0;
    float fMaxMP = 0;
    float fMaxMP0 = 0;
    int32_t nSceneID = -1;
    int32_t nPosX = 0;
    int32_t nPosZ = 0;
    int32_t nRelation = -1;
};

struct SSToCFriendInfo
{
    // At most 19 units and a terminator; null empties the name.
    void SetName(const char16_t* pszName);

    int32_t nCRID = -1;
    int32_t nGlobleID = -1;
    int32_t nRelationValue = -1;
    uint8_t byOnline = 0;
    uint8_t byRelation = 0;
    uint8_t byValue14 = 255;
    char16_t szName[20] = {};
};

// A radar marker of an important player.
struct SRadarVipInfo
{
    // Marker id -1, value -1 and 0; the position stays.
    void CleanUp()
    {
        nID = -1;
        dwValue12 = 0xFFFFFFFFu;
        nValue16 = 0;
    }
    // The five fields in order, no format byte. Returns 1.
    int Serialize(CBXArchive& ar, uint32_t dwPara);

    int32_t nID = -1;
    float fX = 0;
    float fY = 0;
    uint32_t dwValue12 = 0xFFFFFFFFu;
    int32_t nValue16 = 0;
};

struct SSTOCTeamMember
{
    SSTOCTeamMember() { Clear(); }
    void Clear();
    // At most 19 units and a terminator; null keeps the name.
    void SetName(const char16_t* pszName);

    int32_t nKind;  // 0 the leader's record in a team-information message, 1 any other
    uint32_t dwCRID;
    uint32_t dwGlobleID;
    uint32_t dwSceneID;
    uint8_t byAttr161;
    uint8_t byAttr137;
    uint16_t wLevel;
    char16_t szName[20];
};

struct STeamMemberPos
{
    STeamMemberPos() { Clear(); }
    void Clear()
    {
        nMemberID = -1;
        fPosX = 0;
        fPosY = 0;
    }

    int32_t nMemberID;
    float fPosX;
    float fPosY;
};

struct STOCTeamBaseInfo
{
    STOCTeamBaseInfo() { Clear(); }
    void Clear();

    int32_t nValue0;
    int32_t nLeaderID;
    int32_t nValue8[10];
    char16_t szTeamName[32];
    uint8_t byMemberNum;
    uint8_t byMode;
    uint8_t byValue114;
};

struct SOnlineUserInfoBase
{
    int32_t nGlobleID = -1;
    int32_t nNetID = -1;
    int32_t nSceneID = -1;
    int32_t nValue12 = -1;
    int32_t nGameServerID = -1;
    int32_t nValue20 = -1;
    uint8_t byAttr161 = 255;
    uint8_t byAttr137 = 255;
    uint8_t byValue26 = 255;
    uint16_t wLevel = 0xFFFF;
    int32_t nValue29 = -1;
    int32_t nValue33 = -1;
    uint8_t byValue37 = 1;
    int32_t nValue38 = -1;
    int32_t nValue42 = -1;
};

struct SOnlineUserInfoUpdate
{
    uint32_t dwValue[4] = {};
};
#pragma pack(pop)

// An online user: the base image and the name. Copies copy both.
struct SOnlineUserInfo : SOnlineUserInfoBase
{
    CKVStringW strName;
};

static_assert(sizeof(SComradeInArmsInfo) == 120);
static_assert(offsetof(SComradeInArmsInfo, nCRID) == 16 && offsetof(SComradeInArmsInfo, nValue24) == 24 &&
              offsetof(SComradeInArmsInfo, szName) == 36 && offsetof(SComradeInArmsInfo, nLevel) == 76 &&
              offsetof(SComradeInArmsInfo, fHP) == 80 && offsetof(SComradeInArmsInfo, nSceneID) == 104 &&
              offsetof(SComradeInArmsInfo, nPosX) == 108 && offsetof(SComradeInArmsInfo, nRelation) == 116);
static_assert(sizeof(SSToCFriendInfo) == 55 && offsetof(SSToCFriendInfo, byOnline) == 12 &&
              offsetof(SSToCFriendInfo, byValue14) == 14 && offsetof(SSToCFriendInfo, szName) == 15);
static_assert(sizeof(SRadarVipInfo) == 20 && offsetof(SRadarVipInfo, dwValue12) == 12);
static_assert(sizeof(SSTOCTeamMember) == 60 && offsetof(SSTOCTeamMember, byAttr161) == 16 &&
              offsetof(SSTOCTeamMember, wLevel) == 18 && offsetof(SSTOCTeamMember, szName) == 20);
static_assert(sizeof(STeamMemberPos) == 12);
static_assert(sizeof(STOCTeamBaseInfo) == 115 && offsetof(STOCTeamBaseInfo, nValue8) == 8 &&
              offsetof(STOCTeamBaseInfo, szTeamName) == 48 && offsetof(STOCTeamBaseInfo, byMemberNum) == 112);
static_assert(sizeof(SOnlineUserInfoBase) == 46);
static_assert(offsetof(SOnlineUserInfoBase, byAttr161) == 24 && offsetof(SOnlineUserInfoBase, wLevel) == 27 &&
              offsetof(SOnlineUserInfoBase, nValue29) == 29 && offsetof(SOnlineUserInfoBase, byValue37) == 37 &&
              offsetof(SOnlineUserInfoBase, nValue42) == 42);
static_assert(sizeof(SOnlineUserInfoUpdate) == 16);
