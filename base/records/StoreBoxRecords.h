#pragma once
// Store-box and stone records: the client's store-box request, the goods it gets back, the
// courier text and stone-processing request exchanged with the game server, and the plain
// per-player store-box record of the rules library.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/records/ItemWholeInfo.h"
#include "base/records/SendInfoBase.h"
#include "brelix/KVString.h"

class CTOS_CStoreBox : public CSendInfoBase
{
public:
    CTOS_CStoreBox() { Clear(); }
    void Clear();
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    DWORD dwValue[5];
    WORD wValue[5];
};

class STOC_CStoreBoxCour : public CSendInfoBase
{
public:
    STOC_CStoreBoxCour() = default;
    void Clear();
    // The text travels as a variable wide text: at most its first 255 units.
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    DWORD dwValue1 = 0;
    DWORD dwValue2 = 0;
    CKVStringW strText;
};

class CTOS_CStonePro : public CSendInfoBase
{
public:
    static constexpr size_t VALUE_NUM = 5;  // values that travel, no count before them

    CTOS_CStonePro() = default;
    // Zeros and an empty array whose storage is freed.
    void Clear();
    // Exactly 5 values travel: a loaded record holds 5; a writer holding fewer sends zeros
    // for the missing ones, one holding more sends its first 5.
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    DWORD dwValue1 = 0;
    DWORD dwValue2 = 0;
    std::vector<DWORD> vecValue;
};

class STOC_CStoreBoxGoods : public CSendInfoBase
{
public:
    static constexpr size_t VALUE_NUM = 11;  // values that travel, no count before them

    STOC_CStoreBoxGoods() = default;
    // Clears both item records and frees the array; the two values stay.
    void Clear();
    // Both item records (a refusal of either does not stop the body), the two values and
    // exactly 11 array values. A writer holding fewer sends zeros for the missing
    // ones, one holding more sends its first 11.
    int Serialize(CBXArchive& ar, DWORD dwPara) override;

    SSTOCUpdateItemWholeInfo sGoodsA;
    SSTOCUpdateItemWholeInfo sGoodsB;
    DWORD dwValue1 = 0;
    DWORD dwValue2 = 0;
    std::vector<DWORD> vecValue;
};

#pragma pack(push, 1)
// A player's store-box values in the rules library's store-box manager.
struct CPlayerStoreBox
{
    DWORD dwValue[4];

    CPlayerStoreBox() { Clear(); }
    void Clear()
    {
        for (DWORD& v : dwValue) v = 0;
    }
};
#pragma pack(pop)

static_assert(sizeof(CPlayerStoreBox) == 16);
