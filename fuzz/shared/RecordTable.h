#pragma once
// The record classes of the record target: the first input byte is an index into this table,
// the rest goes to the record's LoadFromBuffer.
//
// To cover a new record class, append one line to kRecordKinds (never insert or reorder:
// the committed seeds name their class by its index), then regenerate the seeds.

#include <cstddef>
#include <memory>

#include "FieldRecords.h"
#include "base/records/ChatLine.h"
#include "base/records/ChatRoomRecords.h"
#include "base/records/CommandInfo.h"
#include "base/records/ConsignShopView.h"
#include "base/records/CurrencyActivityInfo.h"
#include "base/records/HousecarlInfo.h"
#include "base/records/ItemChildInfo.h"
#include "base/records/ItemSubRecords.h"
#include "base/records/ItemWholeInfo.h"
#include "base/records/SendInfoBase.h"
#include "base/records/StoreBoxRecords.h"
#include "base/records/TeamRecords.h"
#include "testing/base/serialize_adapter.h"

namespace kvfuzz
{
struct SRecordKind
{
    const char* name;                                  // also the seed file prefix
    std::unique_ptr<CSendInfoBase> (*make)(int seed);  // seed < 0: a default record
};

template <class T>
std::unique_ptr<CSendInfoBase> MakeRecord(int seed)
{
    auto record = std::make_unique<T>();
    if constexpr (requires(T & r) { T::FuzzSeed(r, 0); })
        if (seed >= 0) T::FuzzSeed(*record, seed);
    return record;
}

#define KV_FUZZ_RECORD(T)    \
    SRecordKind              \
    {                        \
#T, &MakeRecord < T> \
    }
// A record with its own Serialize and no record base, run through the base's conversions.
#define KV_FUZZ_ARCHIVED(T)                       \
    SRecordKind                                   \
    {                                             \
#T, &MakeRecord < CSerializeAdapter < T>> \
    }

inline const SRecordKind kRecordKinds[] = {
    KV_FUZZ_RECORD(CFixedWideTextRecord),
    KV_FUZZ_RECORD(CVarWideTextRecord),
    KV_FUZZ_RECORD(CDword128Record),
    KV_FUZZ_RECORD(COfflineMessageRecord),
    KV_FUZZ_RECORD(CDeleteNPCEffect),
    KV_FUZZ_RECORD(CChangeNPCState),
    KV_FUZZ_RECORD(CAttachNPCEffect),
    KV_FUZZ_RECORD(CCommandNPCForceAttack),
    KV_FUZZ_RECORD(CCommandNPCForceAttackAngle),
    KV_FUZZ_RECORD(CBuildingStateInfo),
    KV_FUZZ_RECORD(CModiSceneLinkState),
    KV_FUZZ_RECORD(CBuyGoodsInfo),
    KV_FUZZ_RECORD(CGetMoneyInfo),
    KV_FUZZ_RECORD(CChangeGoldInfo),
    KV_FUZZ_RECORD(CKVRoomInfo),
    KV_FUZZ_RECORD(CKVPlayerPKInfo),
    KV_FUZZ_RECORD(CTOS_CStoreBox),
    KV_FUZZ_RECORD(STOC_CStoreBoxCour),
    KV_FUZZ_RECORD(CTOS_CStonePro),
    KV_FUZZ_RECORD(STOC_CStoreBoxGoods),
    KV_FUZZ_RECORD(SJoinChatRoom_R),
    KV_FUZZ_RECORD(SCTOSChatRoomCreateInfo),
    KV_FUZZ_RECORD(SSimpleChatRoomInfo),
    KV_FUZZ_RECORD(SFullChatRoomInfo),
    KV_FUZZ_RECORD(STOC_CurrencyActivityInfo),
    KV_FUZZ_RECORD(SHousecarlInfo),
    KV_FUZZ_RECORD(SSTOCUpdateItemWholeInfo),
    KV_FUZZ_ARCHIVED(SSTOCUpdateItemChildInfo),
    KV_FUZZ_ARCHIVED(SConsignForSaleReturn_ViewShopItem),
    KV_FUZZ_ARCHIVED(SRadarVipInfo),
    KV_FUZZ_ARCHIVED(SJewelrySets_Appends),
    KV_FUZZ_ARCHIVED(SJewelrySetsEffects),
    KV_FUZZ_ARCHIVED(SKVXingHunInfo),
    KV_FUZZ_ARCHIVED(SKVJiangHunInfo),
    KV_FUZZ_ARCHIVED(SKVSoldierSoul),
    KV_FUZZ_ARCHIVED(SChatCtoSInfo),
    KV_FUZZ_ARCHIVED(SChatStoCInfo),
    // Record classes of other branches go here, one line each.
};

inline constexpr size_t kRecordKindCount = sizeof(kRecordKinds) / sizeof(kRecordKinds[0]);
}  // namespace kvfuzz
