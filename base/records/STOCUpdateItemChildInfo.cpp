#include "base/records/STOCUpdateItemChildInfo.h"

#include <cstring>

#include "base/records/RecordIo.h"

using recio::Io;
using recio::IoRaw;

namespace
{
// Items whose extended effect blocks carry the 32 bytes of effect values.
bool HasEffectValues(uint32_t excelID)
{
    return (excelID >= 490000 && excelID <= 490029) || (excelID >= 495000 && excelID <= 495043);
}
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

int SSTOCUpdateItemChildInfo::Serialize(CBXArchive& ar)
{
    const bool loading = ar.IsLoading() != 0;
    uint8_t version = kVersion;
    Io(ar, version);
    if (version > kVersion) version = kVersion;

    Io(ar, dwKVID);
    Io(ar, dwExcelID);
    IoRaw(ar, byPos, sizeof(byPos));
    Io(ar, nCurNum);
    Io(ar, nWear);
    Io(ar, fRepairIntensity);
    Io(ar, dwReserve1);
    Io(ar, byChildNum);
    Io(ar, dwEffectFlag);
    uint8_t* effectPoints = &byEffectPoint[0][0];
    IoRaw(ar, effectPoints, 8);
    if (dwEffectFlag > 0xFFFF)
    {
        IoRaw(ar, effectPoints + 8, 16);
        if (HasEffectValues(dwExcelID)) IoRaw(ar, dwEffectValue, sizeof(dwEffectValue));
    }
    Io(ar, dwSpecialFlag);
    if (dwSpecialFlag != 0) IoRaw(ar, wSpecialValue, sizeof(wSpecialValue));

    // Fields of later versions; a loading archive of an older version gives them defaults.
    auto since = [&](uint8_t first) { return !loading || version >= first; };
    if (since(1))
        Io(ar, byFlag);
    else
        byFlag = 0;
    if (since(2))
        Io(ar, dwState);
    else
        dwState = 0;
    // The hireling block in four steps: 44, 16, 4 and 8 bytes.
    const uint32_t housecarlSteps[][2] = {{0, 44}, {44, 16}, {60, 4}, {64, 8}};
    for (uint8_t step = 0; step < 4; ++step)
    {
        uint8_t* block = reinterpret_cast<uint8_t*>(nHousecarl) + housecarlSteps[step][0];
        if (since(static_cast<uint8_t>(3 + step)))
            IoRaw(ar, block, housecarlSteps[step][1]);
        else
            std::memset(block, 0, housecarlSteps[step][1]);
    }
    for (uint8_t i = 0; i < 3; ++i)
    {
        if (since(static_cast<uint8_t>(7 + i)))
            Io(ar, byExtra[i]);
        else
            byExtra[i] = 0;
    }
    if (since(10))
    {
        IoRaw(ar, nStone, sizeof(nStone));
        IoRaw(ar, nAttrib, sizeof(nAttrib));
    }
    else
    {
        std::memset(nStone, 0, sizeof(nStone));
        std::memset(nAttrib, 0, sizeof(nAttrib));
    }
    if (since(11))
    {
        IoRaw(ar, nXTValue, sizeof(nXTValue));
    }
    else
    {
        nXTValue[0] = 1;
        nXTValue[1] = 0;
    }
    if (since(12))
    {
        IoRaw(ar, nXuanTian, sizeof(nXuanTian));
    }
    else
    {
        nXuanTian[0] = -1;
        nXuanTian[1] = -1;
        nXuanTian[2] = 0;
        nXuanTian[3] = 0;
    }
    for (int i = 0; i < 16; ++i)
    {
        if (since(13))
        {
            Io(ar, fXuanTianA[i]);
            Io(ar, fXuanTianB[i]);
        }
        else
        {
            fXuanTianA[i] = 0;
            fXuanTianB[i] = 0;
        }
    }
    if (since(14))
        IoRaw(ar, nXuanTianEx, sizeof(nXuanTianEx));
    else
        std::memset(nXuanTianEx, 0, sizeof(nXuanTianEx));
    if (since(15))
    {
        IoRaw(ar, sSoldierSoul, 12);
        for (int i = 0; i < 32; ++i)
        {
            Io(ar, nBingHunA[i]);
            Io(ar, nBingHunB[i]);
        }
    }
    else
    {
        std::memset(nBingHunA, 0, sizeof(nBingHunA));
        std::memset(nBingHunB, 0, sizeof(nBingHunB));
    }
    if (since(16))
        IoRaw(ar, sJewelrySetsAppends, sizeof(sJewelrySetsAppends));
    else
        std::memset(sJewelrySetsAppends, 0, sizeof(sJewelrySetsAppends));
    if (since(17))
        IoRaw(ar, sXingHun, sizeof(sXingHun));
    else
        std::memset(sXingHun, 0, sizeof(sXingHun));
    if (since(18))
        IoRaw(ar, sJiangHun, sizeof(sJiangHun));
    else
        std::memset(sJiangHun, 0, sizeof(sJiangHun));
    return 1;
}
