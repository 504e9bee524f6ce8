#pragma once
// Answers of the world server (the account database) to the shop, fee, gift and ranking
// requests, as their bytes arrive: 32-bit little-endian fields at fixed offsets.

#include <cstddef>
#include <cstdint>
#include <vector>

#pragma pack(push, 1)
// The answer to a purchase or a point charge.
struct BUY_GOODS_RETURN
{
    int32_t nLength;
    int32_t nSerial;
    int32_t nCode;  // 0 success
    int32_t nAccountID;
    int32_t nGlobalID;
    int32_t nWord1;
    int32_t nGoodsID;
    int32_t nEntry;
    int32_t nCount;
    int32_t nPayType;
    int32_t nCharge;
    int32_t nOrder;  // the database's order number
};
// The answer to a gift redemption.
struct UseGift_R
{
    int32_t nLength;
    int32_t nSerial;
    int32_t nReserved[2];
    int32_t nGlobalID;
    int32_t nGiftSerial;
    int32_t nResult;  // nonzero success
};
// The answers to a balance query and to a gold change.
struct FEE_QUERY_RETURN
{
    int32_t nLength;
    int32_t nSerial;
    int32_t nCode;
    int32_t nReserved;
    int32_t nGlobalID;
    int32_t nBalance;
    int32_t nSecond;
    int32_t nGoldReserve;
};
struct FEE_CHANGE_GOLD_RETURN
{
    int32_t nLength;
    int32_t nSerial;
    int32_t nCode;
    int32_t nReserved;
    int32_t nGlobalID;
    int32_t nBalance;
    int32_t nSecond;
    int32_t nGoldReserve;
};
// The answer to a world level ranking query.
struct GRADE_ORDER_QUERY_RETURN
{
    int32_t nLength;
    int32_t nSerial;
    int32_t nCode;
    int32_t nReserved;
    int32_t nGlobalID;
    int32_t nRanking;
};
#pragma pack(pop)
static_assert(sizeof(BUY_GOODS_RETURN) == 48 && offsetof(BUY_GOODS_RETURN, nOrder) == 44);
static_assert(offsetof(BUY_GOODS_RETURN, nGlobalID) == 16 && offsetof(BUY_GOODS_RETURN, nCharge) == 40);
static_assert(sizeof(UseGift_R) == 28 && offsetof(UseGift_R, nGlobalID) == 16 && offsetof(UseGift_R, nResult) == 24);
static_assert(sizeof(FEE_QUERY_RETURN) == 32 && offsetof(FEE_QUERY_RETURN, nGoldReserve) == 28);
static_assert(sizeof(FEE_CHANGE_GOLD_RETURN) == 32);
static_assert(sizeof(GRADE_ORDER_QUERY_RETURN) == 24 && offsetof(GRADE_ORDER_QUERY_RETURN, nRanking) == 20);

// A gift list answer: total length at 0, global ID at 16, then (gift ID, gift serial) pairs.
struct SGiftListAnswer
{
    int32_t nGlobalID = -1;
    // Pairs in arrival order: gift ID, gift serial.
    std::vector<int32_t> pairs;
    int Count() const { return static_cast<int>(pairs.size() / 2); }
};

// Bytes before the first gift entry, and the bytes of one entry.
inline constexpr int GIFT_LIST_HEAD = 20;
inline constexpr int GIFT_LIST_ENTRY = 8;

// Reads the answer from the bytes received: its length field must lie within them and the
// head must be complete. The entries are (length - 20) / 8, read only from those bytes.
// False (out untouched) for a short or inconsistent answer.
bool ReadGiftListAnswer(const void* data, int received, SGiftListAnswer& out);
