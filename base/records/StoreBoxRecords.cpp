#include "base/records/StoreBoxRecords.h"

#include "base/records/RecordIO.h"
#include "base/records/WideText.h"

namespace
{
// Exactly `count` u32 values with no count before them. Loading replaces the array.
bool SerializeFixedValues(CBXArchive& ar, std::vector<DWORD>& values, size_t count)
{
    if (ar.IsStoring())
    {
        // Exactly `count` values travel: missing ones as 0, extra ones are not sent.
        for (size_t i = 0; i < count; ++i) ar << (i < values.size() ? values[i] : DWORD(0));
        return true;
    }
    values.assign(count, 0);
    for (DWORD& v : values) ar >> v;
    return true;
}
}  // namespace

void CTOS_CStoreBox::Clear()
{
    for (DWORD& v : dwValue) v = 0;
    for (WORD& v : wValue) v = 0;
}

int CTOS_CStoreBox::Serialize(CBXArchive& ar, DWORD)
{
    SerializeFormatByte(ar);
    SerializeRaw(ar, dwValue, sizeof(dwValue));
    SerializeRaw(ar, wValue, sizeof(wValue));
    return 1;
}

void STOC_CStoreBoxCour::Clear()
{
    dwValue1 = 0;
    dwValue2 = 0;
    strText = CKVStringW();
}

int STOC_CStoreBoxCour::Serialize(CBXArchive& ar, DWORD)
{
    SerializeFormatByte(ar);
    if (ar.IsStoring())
    {
        ar << dwValue1 << dwValue2;
        SaveVarWideText(ar, strText);
    }
    else
    {
        ar >> dwValue1 >> dwValue2;
        LoadVarWideText(ar, strText);
    }
    return 1;
}

void CTOS_CStonePro::Clear()
{
    dwValue1 = 0;
    dwValue2 = 0;
    std::vector<DWORD>().swap(vecValue);
}

int CTOS_CStonePro::Serialize(CBXArchive& ar, DWORD)
{
    SerializeFormatByte(ar);
    SerializeRaw(ar, &dwValue1, 4);
    SerializeRaw(ar, &dwValue2, 4);
    return SerializeFixedValues(ar, vecValue, VALUE_NUM) ? 1 : 0;
}

void STOC_CStoreBoxGoods::Clear()
{
    sGoodsA.Clear();
    sGoodsB.Clear();
    std::vector<DWORD>().swap(vecValue);
}

int STOC_CStoreBoxGoods::Serialize(CBXArchive& ar, DWORD dwPara)
{
    SerializeFormatByte(ar);
    sGoodsA.Serialize(ar, dwPara);
    sGoodsB.Serialize(ar, dwPara);
    SerializeRaw(ar, &dwValue1, 4);
    SerializeRaw(ar, &dwValue2, 4);
    return SerializeFixedValues(ar, vecValue, VALUE_NUM) ? 1 : 0;
}
