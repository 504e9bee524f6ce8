#include "base/records/ItemChildInfo.h"

#include <cstring>

#include "base/records/RecordIO.h"

namespace
{
constexpr DWORD kExtendedEffectFlags = 0xFFFF;  // a flag above this brings the extended blocks
}  // namespace

SSTOCUpdateItemChildInfo::SSTOCUpdateItemChildInfo()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    dwKVID = 0xFFFFFFFFu;
    dwExcelID = 0xFFFFFFFFu;
    nXTValue[0] = 1;
    nXuanTian[0] = -1;
    nXuanTian[1] = -1;
}

void SSTOCUpdateItemChildInfo::Clear()
{
    *this = SSTOCUpdateItemChildInfo();
}

bool SSTOCUpdateItemChildInfo::CarriesEffectValues(DWORD id)
{
    return (id >= 490000 && id <= 490029) || (id >= 495000 && id <= 495043);
}

int SSTOCUpdateItemChildInfo::Serialize(CBXArchive& ar)
{
    uint8_t version = CURRENT_VERSION;
    if (ar.IsStoring())
    {
        ar << version;
    }
    else
    {
        // What an older version lacks keeps the defaults.
        Clear();
        ar >> version;
        if (version > CURRENT_VERSION) version = CURRENT_VERSION;
        if (version < 15) sSoldierSoul.Clear();  // no soldier soul before version 15
    }

    SerializeRaw(ar, &dwKVID, 4);
    SerializeRaw(ar, &dwExcelID, 4);
    SerializeRaw(ar, byPos, 3);
    SerializeRaw(ar, &nCurNum, 4);
    SerializeRaw(ar, &nWear, 4);
    SerializeRaw(ar, &fRepairIntensity, 4);
    SerializeRaw(ar, &dwReserve1, 4);
    SerializeRaw(ar, &byChildNum, 1);
    SerializeRaw(ar, &dwEffectFlag, 4);
    SerializeRaw(ar, byEffectPoint[0], 8);
    if (dwEffectFlag > kExtendedEffectFlags)
    {
        SerializeRaw(ar, byEffectPoint[1], 16);
        if (CarriesEffectValues(dwExcelID)) SerializeRaw(ar, dwEffectValue, sizeof(dwEffectValue));
    }
    SerializeRaw(ar, &dwSpecialFlag, 4);
    if (dwSpecialFlag != 0) SerializeRaw(ar, wSpecialValue, sizeof(wSpecialValue));

    if (version >= 1) SerializeRaw(ar, &byFlag, 1);
    if (version >= 2) SerializeRaw(ar, &dwState, 4);
    if (version >= 3) SerializeRaw(ar, &nHousecarl[0], 11 * 4);
    if (version >= 4) SerializeRaw(ar, &nHousecarl[11], 4 * 4);
    if (version >= 5) SerializeRaw(ar, &nHousecarl[15], 4);
    if (version >= 6) SerializeRaw(ar, &nHousecarl[16], 2 * 4);
    for (uint8_t i = 0; i < 3; ++i)
    {
        if (version >= 7 + i) SerializeRaw(ar, &byExtra[i], 1);
    }
    if (version >= 10)
    {
        SerializeRaw(ar, nStone, sizeof(nStone));
        SerializeRaw(ar, nAttrib, sizeof(nAttrib));
    }
    if (version >= 11) SerializeRaw(ar, nXTValue, sizeof(nXTValue));
    if (version >= 12) SerializeRaw(ar, nXuanTian, sizeof(nXuanTian));
    if (version >= 13)
    {
        for (int i = 0; i < 16; ++i)
        {
            SerializeRaw(ar, &fXuanTianA[i], 4);
            SerializeRaw(ar, &fXuanTianB[i], 4);
        }
    }
    if (version >= 14) SerializeRaw(ar, nXuanTianEx, sizeof(nXuanTianEx));
    if (version >= 15)
    {
        SerializeRaw(ar, &sSoldierSoul, 12);  // the level and the 64-bit value
        for (int i = 0; i < 32; ++i)
        {
            SerializeRaw(ar, &nBingHunA[i], 4);
            SerializeRaw(ar, &nBingHunB[i], 4);
        }
    }
    if (version >= 16) sJewelrySetsAppends.Serialize(ar);
    if (version >= 17) sXingHun.Serialize(ar);
    if (version >= 18) sJiangHun.Serialize(ar);
    return 1;
}
