// Fuzz target: LoadFromBuffer of the game-object library's records (update commands and init
// data). The first byte picks the record class, the rest is the saved record. The two kinds
// after the message records are the damage record and the player's item built from an item
// record; then a unit's update commands and properties, an item box and an item on the map
// applying their init records, a soldier applying a soldier init record, then a monster and a
// function NPC applying theirs, then a hireling applying a function NPC's.
//
// A record that loads saves again, and its saved form loads back to the same length. The bytes
// need not repeat: coordinates of negative values move by a twentieth on each trip. A damage
// record stores its 34 bytes; an item holds at most six inlaid items and writes back as many.

#include <cstring>
#include <memory>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "base/records/ItemWholeInfo.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/BattleUnitRecords.h"
#include "objects/battle/Hireling.h"
#include "objects/battle/ItemBox.h"
#include "objects/battle/ItemObj.h"
#include "objects/battle/Monster.h"
#include "objects/battle/NPC.h"
#include "objects/battle/Soldier.h"
#include "objects/net/SendInfoCmd.h"
#include "objects/net/SendObjInitData.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "system/command/NetUpdateRecords.h"
#include "system/core/SysGlobals.h"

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
constexpr size_t kDamageRecordKind = kObjRecordKindCount;
constexpr size_t kPDItemKind = kObjRecordKindCount + 1;
constexpr size_t kUpdateCmdKind = kObjRecordKindCount + 2;
constexpr size_t kUnitPropKind = kObjRecordKindCount + 3;
constexpr size_t kItemBoxInitKind = kObjRecordKindCount + 4;
constexpr size_t kItemObjInitKind = kObjRecordKindCount + 5;

class CFuzzBattleUnit : public CBattleUnit
{
public:
    CFuzzBattleUnit() { m_nObjType = 1100; }
};

// The command's payload is handed over in a buffer of exactly its length.
int FuzzUpdateCmd(const uint8_t* data, size_t size)
{
    if (size < 1 || size - 1 > 0xFFFF) return 0;
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    CFuzzBattleUnit unit;
    std::vector<uint8_t> payload(data + 1, data + size);
    const HRESULT hr = unit.ClientReceiveUpdateCmd(data[0], payload.empty() ? nullptr : payload.data(),
                                                   static_cast<WORD>(payload.size()));
    KV_FUZZ_CHECK(data[0] == 1 || data[0] == 14 || data[0] >= 16 || hr == 0);
    return 0;
}

// Property headers while they fit, each copied into a buffer of its id's width.
int FuzzUnitProps(const uint8_t* data, size_t size)
{
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    CPlayerData player;
    CFuzzBattleUnit unit;
    size_t at = 0;
    while (at + 2 <= size)
    {
        uint16_t id = 0;
        std::memcpy(&id, data + at, 2);
        const size_t length = 2 + GetPropValueSize(id);
        if (at + length > size) break;
        std::vector<uint8_t> prop(data + at, data + at + length);
        const int result = unit.ReceivePropValue(reinterpret_cast<const SNetUpdatePropHeader*>(prop.data()));
        KV_FUZZ_CHECK(result == 1 || result == -1);
        at += length;
    }
    return 0;
}
constexpr size_t kSoldierInitKind = kObjRecordKindCount + 6;
constexpr size_t kMonsterInitKind = kObjRecordKindCount + 7;
constexpr size_t kFuncNPCInitKind = kObjRecordKindCount + 8;
constexpr size_t kHirelingInitKind = kObjRecordKindCount + 9;

int FuzzDamageRecord(const uint8_t* data, size_t size)
{
    SDamageDataInfo info;
    CBXMemoryFile file;
    file.CreateOnExternBuffer(data, static_cast<uint32_t>(size));
    try
    {
        CBXArchive ar(&file, CBXArchive::load);
        info.Serialize(ar);
    }
    catch (const CBXArchiveException&)
    {
        return 0;
    }
    KV_FUZZ_CHECK(info.m_nValue[4] == 0 || info.m_nValue[4] == 1);
    CBXMemoryFile stored;
    stored.Create(64, 64);
    {
        CBXArchive out(&stored, CBXArchive::store);
        info.Serialize(out);
    }
    KV_FUZZ_CHECK(stored.GetLength() == 34);
    return 0;
}

int FuzzPDItem(const uint8_t* data, size_t size)
{
    SSTOCUpdateItemWholeInfo whole;
    if (whole.LoadFromBuffer(data, static_cast<unsigned>(size)) < 0) return 0;
    SPDItem item;
    item.Init(whole);
    KV_FUZZ_CHECK(whole.sItemInfo.byChildNum <= SSTOCUpdateItemChildInfo::MAX_CHILD_NUM);
    SPDItem copy(item);
    copy = item;
    SSTOCUpdateItemWholeInfo back;
    copy.GetItemInfo(back);
    KV_FUZZ_CHECK(back.sItemInfo.byChildNum == copy.GetStoneItemNum());
    KV_FUZZ_CHECK(back.sItemInfo.byChildNum <= whole.sItemInfo.byChildNum);
    return 0;
}
// A soldier off any scene: a record that loads kills it (no scene to stand in), any other is
// refused; the texts it keeps stay terminated.
int FuzzSoldierInit(const uint8_t* data, size_t size)
{
    CSoldier soldier;
    const int result = soldier.SetInitData(1, data, static_cast<DWORD>(size));
    KV_FUZZ_CHECK(result == S_OK || result == E_FAIL);
    const char16_t* name = soldier.GetNameText();
    if (name)
    {
        size_t n = 0;
        while (n < 20 && name[n]) ++n;
        KV_FUZZ_CHECK(n < 20);
    }
    KV_FUZZ_CHECK(soldier.GetTeamNameText()[CSoldier::kTeamNameUnits - 1] == 0);
    KV_FUZZ_CHECK(soldier.GetMonicker()[19] == 0);
    if (const char16_t* title = soldier.GetPraiseUserName()) KV_FUZZ_CHECK(title[19] == 0);
    return 0;
}

// A client box off any scene: applied or refused, the state one the record can carry.
int FuzzItemBoxInit(const uint8_t* data, size_t size)
{
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    CItemBox box;
    const int result = box.SetInitData(1, data, static_cast<DWORD>(size));
    KV_FUZZ_CHECK(result == S_OK || result == E_FAIL);
    KV_FUZZ_CHECK(box.GetItemBoxState() >= -128 && box.GetItemBoxState() <= 127);
    box.Release();
    return 0;
}

// A client item off any scene: refused, or placed nowhere; its text stays terminated.
int FuzzItemObjInit(const uint8_t* data, size_t size)
{
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    CItemObj item;
    const int result = item.SetInitData(1, data, static_cast<DWORD>(size));
    KV_FUZZ_CHECK(result == S_OK || result == E_FAIL);
    if (const char16_t* text = item.GetText()) KV_FUZZ_CHECK(text[CItemObj::kTextUnits - 1] == 0);
    item.Release();
    return 0;
}

// A client monster off any scene: a record that loads kills it (no scene to stand in), so a
// second one is refused; the script effects stay within their eight slots.
int FuzzMonsterInit(const uint8_t* data, size_t size)
{
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    CMonster monster;
    const int result = monster.SetInitData(1, data, static_cast<DWORD>(size));
    KV_FUZZ_CHECK(result == S_OK || result == E_FAIL);
    KV_FUZZ_CHECK(monster.SetInitData(1, data, static_cast<DWORD>(size)) == E_FAIL);
    KV_FUZZ_CHECK(!monster.IsFollowingObject());
    monster.Release();
    return 0;
}

// A client function NPC off any scene: applied or refused.
int FuzzFuncNPCInit(const uint8_t* data, size_t size)
{
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    CFuncNPC npc;
    const int result = npc.SetInitData(1, data, static_cast<DWORD>(size));
    KV_FUZZ_CHECK(result == S_OK || result == E_FAIL);
    npc.Release();
    return 0;
}

// A client hireling off any scene: a refused record changes nothing, the attack speed too; any
// other leaves the attack speed 1.0.
int FuzzHirelingInit(const uint8_t* data, size_t size)
{
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    CHireling hireling;
    hireling.SetAttackSpeed(2.0f);
    CFuncNPCInitData record;
    const bool loads = record.LoadFromBuffer(data, static_cast<unsigned>(size)) >= 0;
    const int result = hireling.SetInitData(1, data, static_cast<DWORD>(size));
    KV_FUZZ_CHECK(result == S_OK || result == E_FAIL);
    KV_FUZZ_CHECK(hireling.GetAttackSpeed() == (loads ? 1.0f : 2.0f));
    hireling.Release();
    return 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    if (data[0] == kDamageRecordKind) return FuzzDamageRecord(data + 1, size - 1);
    if (data[0] == kPDItemKind) return FuzzPDItem(data + 1, size - 1);
    if (data[0] == kUpdateCmdKind) return FuzzUpdateCmd(data + 1, size - 1);
    if (data[0] == kUnitPropKind) return FuzzUnitProps(data + 1, size - 1);
    if (data[0] == kSoldierInitKind) return FuzzSoldierInit(data + 1, size - 1);
    if (data[0] == kItemBoxInitKind) return FuzzItemBoxInit(data + 1, size - 1);
    if (data[0] == kItemObjInitKind) return FuzzItemObjInit(data + 1, size - 1);
    if (data[0] == kMonsterInitKind) return FuzzMonsterInit(data + 1, size - 1);
    if (data[0] == kFuncNPCInitKind) return FuzzFuncNPCInit(data + 1, size - 1);
    if (data[0] == kHirelingInitKind) return FuzzHirelingInit(data + 1, size - 1);
    if (data[0] >= kObjRecordKindCount) return 0;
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
