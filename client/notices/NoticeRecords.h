#pragma once
// The records some notices carry as an archive: marriage proposals and partners, the cities
// of the city battle, the two side names of the PK tally, value pairs and the people-reward
// ranking. One Serialize both loads and stores, by the archive's direction. A wide string
// travels as a 32-bit count and that many UTF-16 units, no terminator. A count the rest of
// the data cannot hold is refused (the archive's end-of-data exception) before anything is
// allocated.

#include <cstdint>
#include <string>
#include <vector>

#include "rules/data/formula/FormulaRuleRecords.h"

class CBXArchive;

struct SProposeInfo
{
    std::u16string strName;
    uint32_t dwID = 0;
    uint8_t byFlag = 0;  // not archived
    uint32_t dwValue = 0;

    void Serialize(CBXArchive& ar);
};

struct SCityBattleItem
{
    static constexpr uint32_t kMaxNameUnits = 64;

    uint32_t dwID = 0;
    std::u16string strName;  // a longer name loads empty

    void Serialize(CBXArchive& ar);
};

struct SWStringPair
{
    std::u16string strFirst;
    std::u16string strSecond;

    void Serialize(CBXArchive& ar);
};

// The two values of a pair (the rules library's SDWordPair), in order.
void ArchiveDWordPair(CBXArchive& ar, SDWordPair& pair);

struct SStrPairRecord
{
    SWStringPair strings;
    SDWordPair values;
    uint32_t dwValue = 0;

    void Serialize(CBXArchive& ar);
};

struct SRewardRankList
{
    // The bytes of a row with both texts empty: the least a row can take.
    static constexpr uint32_t kMinRowBytes = 20;

    std::vector<SStrPairRecord> rows;
    uint32_t dwValue1 = 0;
    uint32_t dwValue2 = 0;

    void Serialize(CBXArchive& ar);
};

// Loads a record from a notice's data through a loading archive over it; false when the
// data cannot be read as one (nothing past the data is read).
template <class T>
bool LoadNoticeRecord(const void* data, int length, T& record);

// The wide-string form: count, units. Loading refuses a count the data cannot hold.
void ArchiveWideString(CBXArchive& ar, std::u16string& text);

#include "client/notices/NoticeRecordLoad.h"
