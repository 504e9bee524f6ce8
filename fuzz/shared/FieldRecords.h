#pragma once
// Message records over the field forms of base/records (fixed, short and variable wide text,
// DWORD128) and over the offline message of the rules library, for the record target and its
// seed generator. Each may give `static void FuzzSeed(T&, int i)` for seed i (0 to 3).

#include <cstring>

#include "base/records/DWORD128.h"
#include "base/records/SendInfoBase.h"
#include "base/records/WideText.h"
#include "brelix/BXArchive.h"
#include "brelix/KVString.h"
#include "rules/records/OfflineMessage.h"

namespace kvfuzz
{
inline void CopyUnits(char16_t* dst, size_t room, const char16_t* src)
{
    size_t i = 0;
    for (; i + 1 < room && src[i]; ++i) dst[i] = src[i];
    dst[i] = 0;
}

// Fixed and short wide text around numbers.
class CFixedWideTextRecord : public CSendInfoBase
{
public:
    uint8_t byFormat = 1;
    uint32_t dwId = 0;
    char16_t szName[20] = {};
    int16_t nLevel = 0;
    char16_t szTitle[32] = {};

    int Serialize(CBXArchive& ar, DWORD) override
    {
        if (ar.IsStoring())
        {
            ar << byFormat << dwId;
            SaveFixedWideText(ar, szName);
            ar << nLevel;
            SaveShortWideText(ar, szTitle);
        }
        else
        {
            ar >> byFormat >> dwId;
            LoadFixedWideText(ar, szName);
            ar >> nLevel;
            LoadShortWideText(ar, szTitle);
        }
        return byFormat == 1 ? 1 : 0;  // another format is refused
    }

    static void FuzzSeed(CFixedWideTextRecord& r, int i)
    {
        static const char16_t* const names[] = {u"", u"A", u"\u738B\u4E94", u"nineteen characters"};
        r.dwId = 1000u + static_cast<uint32_t>(i);
        r.nLevel = static_cast<int16_t>(i * 10 - 5);
        CopyUnits(r.szName, 20, names[i % 4]);
        CopyUnits(r.szTitle, 32, names[(i + 1) % 4]);
    }
};

// Variable wide text (a dynamic string) twice.
class CVarWideTextRecord : public CSendInfoBase
{
public:
    uint32_t dwId = 0;
    CKVStringW strFirst;
    CKVStringW strSecond;

    int Serialize(CBXArchive& ar, DWORD) override
    {
        if (ar.IsStoring())
        {
            ar << dwId;
            SaveVarWideText(ar, strFirst);
            SaveVarWideText(ar, strSecond);
        }
        else
        {
            ar >> dwId;
            LoadVarWideText(ar, strFirst);
            LoadVarWideText(ar, strSecond);
        }
        return 1;
    }

    static void FuzzSeed(CVarWideTextRecord& r, int i)
    {
        r.dwId = static_cast<uint32_t>(i);
        r.strFirst = i == 0 ? u"" : u"\u4F60\u597D";
        r.strSecond.str().assign(static_cast<size_t>(i) * 40, u'x');
    }
};

// 128-bit values and their counts.
class CDword128Record : public CSendInfoBase
{
public:
    DWORD128 qwMask;
    uint8_t byCount = 0;
    DWORD128 aValues[4];

    int Serialize(CBXArchive& ar, DWORD) override
    {
        if (ar.IsStoring())
        {
            ar.Write(&qwMask, sizeof(qwMask));
            ar << byCount;
            for (uint8_t i = 0; i < byCount && i < 4; ++i) ar.Write(&aValues[i], sizeof(DWORD128));
            return 1;
        }
        ar.Read(&qwMask, sizeof(qwMask));
        ar >> byCount;
        if (byCount > 4) return 0;  // more values than the record holds
        for (uint8_t i = 0; i < byCount; ++i) ar.Read(&aValues[i], sizeof(DWORD128));
        return 1;
    }

    static void FuzzSeed(CDword128Record& r, int i)
    {
        r.qwMask = 0x0123456789ABCDEFull << i;
        r.byCount = static_cast<uint8_t>(i);
        for (int k = 0; k < i; ++k) r.aValues[k] = static_cast<uint64_t>(k + 1) * 0x100000001ull;
    }
};

// The offline message of the rules library in its archive form.
class COfflineMessageRecord : public CSendInfoBase
{
public:
    OFFLINE_MESSAGE message;

    int Serialize(CBXArchive& ar, DWORD) override
    {
        if (ar.IsStoring())
            WriteOfflineMessage(ar, message);
        else
            ReadOfflineMessage(ar, message);
        return 1;
    }

    static void FuzzSeed(COfflineMessageRecord& r, int i)
    {
        uint8_t* base = reinterpret_cast<uint8_t*>(&r.message);
        const char16_t text[] = u"\u660E\u5929\u89C1 see you";
        r.message.nFirstID = 7 + i;
        r.message.nSecondID = 8;
        std::memcpy(base + offsetof(OFFLINE_MESSAGE, szFirstName), u"Lin", sizeof(u"Lin"));
        std::memcpy(base + offsetof(OFFLINE_MESSAGE, szText), text, sizeof(text));
        r.message.wStamp = static_cast<uint16_t>(0x1234 + i);
    }
};
}  // namespace kvfuzz
