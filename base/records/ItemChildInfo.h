#pragma once
// SSTOCUpdateItemChildInfo: the state of one item as the server tells it to the client.
//
// The record travels through its own Serialize, led by a format version: a writer always
// writes the current version and every field; a reader takes every version, fills what an
// older one lacks with the defaults and reads a newer one as the current.

#include <cstddef>
#include <cstdint>

#include "base/records/ItemSubRecords.h"
#include "win32/types.h"

class CBXArchive;

#pragma pack(push, 1)
struct SSTOCUpdateItemChildInfo
{
    static constexpr uint8_t CURRENT_VERSION = 18;
    static constexpr uint8_t MAX_CHILD_NUM = 6;

    DWORD dwKVID;        // object id in the rules library, 0xFFFFFFFF none
    DWORD dwExcelID;     // table id, 0xFFFFFFFF none
    uint8_t byPos[3];    // container, two indices
    uint8_t byChildNum;  // items set into this one, 0 to 6
    int32_t nCurNum;
    int32_t nWear;
    float fRepairIntensity;
    DWORD dwReserve1;
    DWORD dwState;
    DWORD dwEffectFlag;  // bits 16 to 31 bring the extended effect blocks
    uint8_t byEffectPoint[3][8];
    DWORD dwEffectValue[8];
    DWORD dwSpecialFlag;
    int16_t wSpecialValue[8];  // travel when dwSpecialFlag is nonzero
    uint8_t byFlag;
    uint8_t byExtra[3];
    // Hireling block, by word: 0 flag, 1-2 f32, 3-4 i64, 5-6 i64, 7-8 f32, 9-10 i32,
    // 11-14 f32, 15 i32, 16 i32, 17 f32. It travels as its memory image.
    int32_t nHousecarl[18];
    int32_t nStone[8];  // words 1, 4, 6 and 7 unsigned
    int32_t nAttrib[32];
    int32_t nXTValue[2];
    int32_t nXuanTian[4];  // words 2 and 3 unsigned
    float fXuanTianA[16];
    float fXuanTianB[16];
    int32_t nXuanTianEx[2];
    SKVSoldierSoul sSoldierSoul;  // its first 12 bytes travel
    int32_t nBingHunA[32];
    int32_t nBingHunB[32];
    SJewelrySets_Appends sJewelrySetsAppends;
    SKVXingHunInfo sXingHun;
    SKVJiangHunInfo sJiangHun;

    SSTOCUpdateItemChildInfo();
    // Back to the constructor's defaults, every field.
    void Clear();
    // Always 1.
    int Serialize(CBXArchive& ar);

    // The table ids whose extended effect blocks carry the effect values.
    static bool CarriesEffectValues(DWORD dwExcelID);
};
#pragma pack(pop)

static_assert(sizeof(SSTOCUpdateItemChildInfo) == 893);
static_assert(offsetof(SSTOCUpdateItemChildInfo, byPos) == 8);
static_assert(offsetof(SSTOCUpdateItemChildInfo, nCurNum) == 12);
static_assert(offsetof(SSTOCUpdateItemChildInfo, dwReserve1) == 24);
static_assert(offsetof(SSTOCUpdateItemChildInfo, dwState) == 28);
static_assert(offsetof(SSTOCUpdateItemChildInfo, byEffectPoint) == 36);
static_assert(offsetof(SSTOCUpdateItemChildInfo, dwSpecialFlag) == 92);
static_assert(offsetof(SSTOCUpdateItemChildInfo, byFlag) == 112);
static_assert(offsetof(SSTOCUpdateItemChildInfo, nHousecarl) == 116);
static_assert(offsetof(SSTOCUpdateItemChildInfo, nStone) == 188);
static_assert(offsetof(SSTOCUpdateItemChildInfo, nXTValue) == 348);
static_assert(offsetof(SSTOCUpdateItemChildInfo, fXuanTianA) == 372);
static_assert(offsetof(SSTOCUpdateItemChildInfo, sSoldierSoul) == 508);
static_assert(offsetof(SSTOCUpdateItemChildInfo, nBingHunA) == 540);
static_assert(offsetof(SSTOCUpdateItemChildInfo, sJewelrySetsAppends) == 796);
static_assert(offsetof(SSTOCUpdateItemChildInfo, sXingHun) == 853);
static_assert(offsetof(SSTOCUpdateItemChildInfo, sJiangHun) == 861);
