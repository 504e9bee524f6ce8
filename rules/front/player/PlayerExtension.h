#pragma once
// SPlayerExtension: the part of a player's state kept in a record of its own (owned by the
// player, made by its constructor and deleted by Destroy).

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "rules/services/TimeToken.h"
#include "win32/types.h"

// Where a player is about to change room to, and until when (seconds since 1970).
struct SPlayerReadyChangeRoom
{
    DWORD dwSceneID = 0xFFFFFFFFu;
    float fX = 0.0f;
    float fY = 0.0f;
    float fZ = 0.0f;
    int32_t nExpireTime = 0;
};

// A value kept in the extension's first map; deleted through its virtual destructor.
class CPlayerExtensionEntry
{
public:
    virtual ~CPlayerExtensionEntry() = default;
};

struct SPlayerExtension
{
    // Bits of dwFlags.
    static constexpr DWORD FLAG_RECOUNT_TALISMANS = 1u << 0;  // after the next relive
    static constexpr DWORD FLAG_NO_OFFLINE_ITEMS = 1u << 1;   // no offline experience or items
    static constexpr DWORD FLAG_COMPETITION_WEEK_SENT = 1u << 2;

    SPlayerExtension();

    std::map<int32_t, std::unique_ptr<CPlayerExtensionEntry>> Entries;
    int32_t nActiveTalismanCount = 0;
    orlan::CTimeToken TradeMoneyToken;
    orlan::CTimeToken SysTradeMoneyToken;
    orlan::CTimeToken ManTradeMoneyToken;
    orlan::CTimeToken MoneyRefreshToken;
    std::map<int32_t, int32_t> SecondMap;
    int32_t nValue1 = 0;
    int32_t nValue2 = 0;
    DWORD dwFlags = 0;
    SPlayerReadyChangeRoom ReadyChangeRoom;
    std::vector<int32_t> DeferredBesetItems;
    int64_t tLastOpenGameShop = 0;
    int64_t tLastCompetitionWeek = 0;
    int32_t nItemCopyCheckCountdown = 5;
};
