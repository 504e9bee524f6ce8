#pragma once
// Faction records carried whole by the faction commands between servers and to clients,
// and the corps base record. Packed records whose wide names fall on odd offsets keep the
// names as raw UTF-16LE bytes and copy them in and out.

#include <cstddef>
#include <cstdint>
#include <string>

#include "win32/types.h"

class CBXArchive;

// The faction rights, one bit each in a rights mask; the values are the bits.
enum FACTION_RIGHTS_TABALE : int
{
};

// The mask ANDed with the right: non-zero when the right is given.
int IsHaveGivenFactionRight(int rights, FACTION_RIGHTS_TABALE right);

#pragma pack(push, 1)
struct SFactionMember
{
    static constexpr int NAME_LEN = 20;

    int32_t nGlobleID;             // -1: empty
    uint8_t byTrue;                // the true flag
    uint8_t byName[NAME_LEN * 2];  // 20 UTF-16 characters
    uint16_t wJob;
    uint8_t byMid[12];
    uint32_t dwValue;  // written by the member's serialisation
    uint8_t byTail[4];

    // Global ID -1, every other byte 0.
    SFactionMember();

    int GetGlobleID() const { return nGlobleID; }
    void SetGlobleID(int id) { nGlobleID = id; }
    // The name up to its terminator (at most 20 characters).
    std::u16string GetName() const;
    // At most 19 characters and the terminator.
    void SetName(const char16_t* name);
    uint8_t IsTrue() const { return byTrue; }
    void SetTrue(uint8_t flag) { byTrue = flag; }
    int GetJob() const { return wJob; }
    // Keeps the low 16 bits.
    void SetJob(int job) { wJob = static_cast<uint16_t>(static_cast<uint32_t>(job) & 0xFFFFu); }

    // Stores u32 version 3, global ID, flag, the 40 name bytes, job and dwValue (55 bytes).
    // Loads versions 0-3: global ID, the flag from 1, the name, the job from 2 and dwValue
    // from 3; missing fields keep their values. A loaded name ends in its last unit.
    void Serialize(CBXArchive& ar, DWORD unused);
};

// Sub-id 0 of the client's faction request.
struct SFactionCreate
{
    uint8_t byHead[4];
    uint8_t byFactionName[40];  // 20 UTF-16 characters
    int32_t nPlayerID;
    uint16_t wIcon;
    uint8_t byMid[4];
    uint8_t byCreatorName[40];  // 20 UTF-16 characters
    uint8_t byTail[8];
};

// Sub-id 1001 of the client's faction request.
struct SFactionMemberDelete
{
    uint8_t byHead[4];
    int32_t nFactionID;
    uint8_t byMid[40];
    int32_t nMemberGlobleID;
    uint8_t byTail[74];
};

// Sub-id 1005 of the client's faction request.
struct SFactionAppointOffcialRank
{
    int32_t nRequesterGlobleID;
    int32_t nFactionID;
    int32_t nMemberGlobleID;
    uint16_t wMemberJob;
    uint32_t dwMemberValue;
    uint32_t dwRankID;
    uint8_t byKind;  // 2
};

struct SFactionMemberApply
{
    uint32_t dwValue[2];
    uint8_t byValue;
};

struct SFactionMemberApplyEx
{
    uint32_t dwValue[3];
    uint8_t byValue;
};

struct SOwnFactionInfo
{
    uint32_t dwValue[2];
    uint16_t wValue;
    uint8_t byValue;
};

// Records copied whole whose fields the faction commands fill.
template <size_t N>
struct SFactionBytes
{
    uint8_t byData[N];
};
#pragma pack(pop)

struct SCmdToGSFactionCreate : SFactionBytes<278>
{
};
struct SFactionDelete : SFactionBytes<42>
{
};
struct SFactionMemberAdd : SFactionBytes<53>
{
};
struct SFactionMemberAddEx : SFactionBytes<61>
{
};
struct SUpdateRankName : SFactionBytes<33>
{
};
struct SFactionMemberList : SFactionBytes<100>
{
};

// Bytes 0-5, 44-49 and 88-99 zero (every byte is zeroed).
struct SFactionRightsNotice : SFactionBytes<100>
{
    SFactionRightsNotice() : SFactionBytes<100>{} {}
};

struct SFactionHead
{
    static constexpr int NAME_LEN = 20;

    int32_t nFactionID = -1;
    char16_t wszFactionName[NAME_LEN] = {};
    int32_t nSecondID = -1;
    char16_t wszSecondName[NAME_LEN] = {};
    int64_t n64Value = 0;
    uint8_t byTail[8] = {};

    // Faction ID 0xFFFFFFFF, second ID -1, both texts empty, the paired values 0 (the
    // display bytes stay).
    void Release();
    // Stores u32 version 1, faction ID, second ID, the 40 + 40 text bytes and the paired
    // values (100 bytes); loads the same fields whatever the version.
    void Serialize(CBXArchive& ar, DWORD unused);
};

struct SFactionList
{
    uint16_t wValue;
};

struct SFactionNotice
{
    char16_t wszName1[20] = {};
    int32_t nID = -1;
    char16_t wszName2[20] = {};
    uint8_t byTail[8] = {};
};

struct SFactionNoticeEx
{
    uint8_t byHead[12] = {};
    char16_t wszName1[20] = {};
    int32_t nID = -1;
    char16_t wszName2[20] = {};
    uint8_t byTail[8] = {};
};

struct SRankNameInfo
{
    uint32_t dwWord[6];
};

struct SFactionCreateNotify
{
    char16_t wszName1[20] = {};
    char16_t wszName2[20] = {};
    int32_t nID[4] = {-1, -1, -1, -1};
};

struct CorpsBase
{
    uint32_t dwValue[2];
};

static_assert(sizeof(SFactionMember) == 67);
static_assert(offsetof(SFactionMember, byTrue) == 4 && offsetof(SFactionMember, byName) == 5 &&
              offsetof(SFactionMember, wJob) == 45 && offsetof(SFactionMember, dwValue) == 59);
static_assert(sizeof(SFactionHead) == 104);
static_assert(offsetof(SFactionHead, nSecondID) == 44 && offsetof(SFactionHead, wszSecondName) == 48 &&
              offsetof(SFactionHead, n64Value) == 88 && offsetof(SFactionHead, byTail) == 96);
static_assert(sizeof(SFactionCreate) == 102);
static_assert(offsetof(SFactionCreate, byFactionName) == 4 && offsetof(SFactionCreate, nPlayerID) == 44 &&
              offsetof(SFactionCreate, wIcon) == 48 && offsetof(SFactionCreate, byCreatorName) == 54);
static_assert(sizeof(SCmdToGSFactionCreate) == 278);
static_assert(sizeof(SFactionDelete) == 42);
static_assert(sizeof(SFactionList) == 2);
static_assert(sizeof(SFactionMemberAdd) == 53);
static_assert(sizeof(SFactionMemberAddEx) == 61);
static_assert(sizeof(SFactionMemberDelete) == 126);
static_assert(offsetof(SFactionMemberDelete, nFactionID) == 4 && offsetof(SFactionMemberDelete, nMemberGlobleID) == 48);
static_assert(sizeof(SFactionNotice) == 92);
static_assert(offsetof(SFactionNotice, nID) == 40 && offsetof(SFactionNotice, wszName2) == 44);
static_assert(sizeof(SFactionRightsNotice) == 100);
static_assert(sizeof(SFactionNoticeEx) == 104);
static_assert(offsetof(SFactionNoticeEx, wszName1) == 12 && offsetof(SFactionNoticeEx, nID) == 52 &&
              offsetof(SFactionNoticeEx, wszName2) == 56);
static_assert(sizeof(SFactionMemberApply) == 9);
static_assert(sizeof(SFactionMemberApplyEx) == 13);
static_assert(sizeof(SUpdateRankName) == 33);
static_assert(sizeof(SRankNameInfo) == 24);
static_assert(sizeof(SFactionAppointOffcialRank) == 23);
static_assert(offsetof(SFactionAppointOffcialRank, wMemberJob) == 12 &&
              offsetof(SFactionAppointOffcialRank, dwMemberValue) == 14 &&
              offsetof(SFactionAppointOffcialRank, dwRankID) == 18 &&
              offsetof(SFactionAppointOffcialRank, byKind) == 22);
static_assert(sizeof(SFactionMemberList) == 100);
static_assert(sizeof(SFactionCreateNotify) == 96);
static_assert(offsetof(SFactionCreateNotify, nID) == 80);
static_assert(sizeof(SOwnFactionInfo) == 11);
static_assert(sizeof(CorpsBase) == 8);
