#pragma once
// SSTOCUpdateItemChildInfo: the versioned child record of one item, as far as the
// consignment view needs it (construction, copies, byChildNum and Serialize).
//
// The writer always writes version 18 with every field; the reader takes versions 0 to 18
// (a higher one reads as 18) and gives the fields an older version lacks their defaults.
// The small embedded records travel as their memory images and are kept as such here.

#include <cstdint>

class CBXArchive;

struct SSTOCUpdateItemChildInfo
{
    static constexpr uint8_t kVersion = 18;

    SSTOCUpdateItemChildInfo();

    // Always 1; a short read throws the archive's exception.
    int Serialize(CBXArchive& ar);

    uint32_t dwKVID;
    uint32_t dwExcelID;
    uint8_t byPos[3];
    uint8_t byChildNum;  // items set into this one, 0 to 6
    int32_t nCurNum;
    int32_t nWear;
    float fRepairIntensity;
    uint32_t dwReserve1;
    uint32_t dwState;
    uint32_t dwEffectFlag;  // above 0xFFFF: the extended effect blocks travel
    uint8_t byEffectPoint[3][8];
    uint32_t dwEffectValue[8];
    uint32_t dwSpecialFlag;  // nonzero: the special values travel
    int16_t wSpecialValue[8];
    uint8_t byFlag;
    uint8_t byExtra[3];
    int32_t nHousecarl[18];  // hireling block: words of mixed types, kept as their images
    int32_t nStone[8];
    int32_t nAttrib[32];
    int32_t nXTValue[2];
    int32_t nXuanTian[4];
    float fXuanTianA[16];
    float fXuanTianB[16];
    int32_t nXuanTianEx[2];
    uint8_t sSoldierSoul[32];  // the first 12 bytes travel
    int32_t nBingHunA[32];
    int32_t nBingHunB[32];
    uint8_t sJewelrySetsAppends[57];
    uint8_t sXingHun[8];
    uint8_t sJiangHun[32];
};
