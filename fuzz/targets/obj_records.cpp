// Fuzz target: LoadFromBuffer of the game-object library's records (update commands and init
// data). The first byte picks the record class, the rest is the saved record.
//
// A record that loads saves again, and its saved form loads back to the same length. The bytes
// need not repeat: coordinates of negative values move by a twentieth on each trip.

#include <memory>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "objects/net/SendInfoCmd.h"
#include "objects/net/SendObjInitData.h"

namespace
{
template <class T>
std::unique_ptr<CSendInfoBase> MakeObjRecord()
{
    return std::make_unique<T>();
}

// Never reorder: the seeds name their class by its index.
std::unique_ptr<CSendInfoBase> (*const kObjRecordKinds[])() = {
    &MakeObjRecord<CIdleInfo>,
    &MakeObjRecord<CMoveInfo>,
    &MakeObjRecord<CBeatBackInfo>,
    &MakeObjRecord<CUseKvItemInfo>,
    &MakeObjRecord<CDoAttackInfo>,
    &MakeObjRecord<CSetPosInfo>,
    &MakeObjRecord<CPosRectifyInfo>,
    &MakeObjRecord<CDeathInfo>,
    &MakeObjRecord<CSetDirInfo>,
    &MakeObjRecord<CMuRectifyInfo>,
    &MakeObjRecord<CSoulInfo>,
    &MakeObjRecord<CChangeEquipmentInfo>,
    &MakeObjRecord<CChangeRideEquipInfo>,
    &MakeObjRecord<CRideInfo>,
    &MakeObjRecord<CFootballInfo>,
    &MakeObjRecord<CDoActionInfo>,
    &MakeObjRecord<CItemObjInitData>,
    &MakeObjRecord<CItemBoxInitData>,
    &MakeObjRecord<CMonsterInitData>,
    &MakeObjRecord<CFuncNPCInitData>,
    &MakeObjRecord<CSlodierInitData>,
    &MakeObjRecord<CPlayerDataInitData>,
};
constexpr size_t kObjRecordKindCount = sizeof(kObjRecordKinds) / sizeof(kObjRecordKinds[0]);
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || data[0] >= kObjRecordKindCount) return 0;
    std::unique_ptr<CSendInfoBase> record = kObjRecordKinds[data[0]]();
    const int loaded = record->LoadFromBuffer(data + 1, static_cast<unsigned>(size - 1));
    KV_FUZZ_CHECK(loaded >= -1);
    if (loaded < 0) return 0;

    std::vector<uint8_t> saved(0x10000);
    const int n = record->SaveToBuffer(saved.data(), static_cast<unsigned>(saved.size()));
    KV_FUZZ_CHECK(n > 0);
    std::unique_ptr<CSendInfoBase> again = kObjRecordKinds[data[0]]();
    KV_FUZZ_CHECK(again->LoadFromBuffer(saved.data(), static_cast<unsigned>(n)) == n);
    return 0;
}
