#include "base/records/HousecarlInfo.h"

#include "base/records/RecordIO.h"
#include "base/records/WideText.h"

using recio::Io;

int SHousecarlInfo::Serialize(CBXArchive& ar, DWORD)
{
    recio::IoFormat(ar);
    recio::IoFlag(ar, bNone);
    if (bNone) return 1;

    Io(ar, dwID1);
    Io(ar, dwID2);
    Io(ar, dwID3);
    Io(ar, nValue1);
    Io(ar, nValue2);
    Io(ar, fValue1);
    Io(ar, dwID4);
    Io(ar, llValue);
    recio::IoByte<uint8_t>(ar, nByte1);
    recio::IoByte<int8_t>(ar, nByte2);
    recio::IoFlag(ar, bFlag);
    Io(ar, fValue2);
    Io(ar, dwValue);
    Io(ar, fValue3);
    Io(ar, fValue4);
    Io(ar, fValue5);
    Io(ar, fValue6);
    if (ar.IsStoring())
        SaveShortWideText(ar, wszName);
    else
        LoadShortWideText(ar, wszName);
    return 1;
}
