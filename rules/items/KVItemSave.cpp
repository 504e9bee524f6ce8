// The item record as the character save stores it (version 1040): the entries, the writer
// and the four presence-byte sub-records. The reader is in KVItemLoad.cpp.
#include <cstring>

#include "base/log/ErrorReport.h"
#include "brelix/BXArchive.h"
#include "brelix/BXStoreBlock.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/save/ItemRecordFormat.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr DWORD kItemSaveGemError = 0xE0010016u;
// The longest run of the record's block, an item without rare parts: the head with the
// scroll levels, the float and the gem count (125 bytes); three ints (12); the talisman
// switch and the hireling byte (5); the star block with the book levels and three ints
// (207); the four presence bytes of the sub-records. Rare parts commit the block and
// start it again after them.
constexpr uint32_t kItemRecordBlockSize = 125 + 12 + 5 + 207 + 4;
// An entry of the character file adds the template ID before the record and the column and
// row after it.
constexpr uint32_t kItemEntryBlockSize = 4 + kItemRecordBlockSize + 8;

void WriteHirelingBlock(CBXArchive& ar, const SKVItemHirelInfo& source)
{
    SKVItemHirelInfo h = source;
    h.name[19] = 0;
    uint8_t length = 0;
    while (length < 19 && h.name[length]) ++length;
    ar << h.exp << h.level << h.hp << h.mp << static_cast<uint32_t>(h.phase);
    ar << static_cast<uint8_t>(1) << h.compoundCount << h.compoundTimes << h.growth;
    const uint8_t hasSymbol = h.symbolValue != 0xFFFFFFFFu ? 1 : 0;
    ar << hasSymbol;
    if (hasSymbol) ar << static_cast<uint32_t>(h.symbolValue);
    ar << static_cast<uint8_t>(h.state & 0xFF) << static_cast<uint8_t>(h.dead != 0 ? 1 : 0) << h.phaseAtSummon;
    ar << length;
    for (uint8_t i = 0; i < length; ++i) ar << h.name[i];
    ar << h.baseStrength << h.baseAgility << h.baseConstitution << h.baseWisdom;
    ar << h.strength << h.agility << h.constitution << h.wisdom;
    ar << h.fuseReady << h.awakened << h.star << h.scored << h.score << h.composeRank;
}
}  // namespace

int CKVItem::Serialize(CBXArchive& ar)
{
    return ar.IsLoading() ? Serialize_Load(ar) : Serialize_Save(ar);
}

int CKVItem::Serialize_New(CBXArchive& ar)
{
    return ar.IsLoading() ? Serialize_Load(ar) : 1;
}

// The int arrays are written as they lie in memory: little-endian 32-bit values. The
// fixed runs are gathered in one block; the parts of rare items go through the archive,
// written by the save helpers below.
int CKVItem::SavedExcelID(int attr3, int attr100)
{
    return static_cast<DWORD>(attr3) == gFormulaParaSet.ItemInvalidExcelID ? attr100 : attr3;
}

int CKVItem::Serialize_Save(CBXArchive& ar)
{
    if (ar.IsLoading()) return -1;
    return SaveRecord(ar, -1);
}

// A loading archive throws at the first commit, as a store into it does.
int CKVItem::SaveEntry(CBXArchive& ar, int positions)
{
    return SaveRecord(ar, positions < 0 ? 0 : positions > 2 ? 2 : positions);
}

// The record, and with `positions` of 0 or more the entry around it: the template ID in the
// record's first run, the positions in its last.
int CKVItem::SaveRecord(CBXArchive& ar, int positions)
{
    // The attributes first, in one read: the stores of the record would make every read
    // check the cells again.
    const auto [excelID, attr104, attr66, attr25, attr97, attr46, attr47, attr65, attr23, attr100, column, row] =
        GetInts<3, 104, 66, 25, 97, 46, 47, 65, 23, 100, 39, 40>();
    const uint32_t special = static_cast<uint32_t>(attr65);
    const float intensity = GetFloat(72);
    const SItemRecordKinds kinds = GetItemRecordKinds(static_cast<DWORD>(excelID));
    const bool scroll = kinds.scroll;
    const bool fuMoShu = kinds.fuMoShu;

    uint8_t stage[kItemEntryBlockSize];
    CBXStoreBlock<kItemEntryBlockSize> rec(ar, stage);
    if (positions >= 0) rec.Put(static_cast<uint32_t>(SavedExcelID(excelID, attr100)));
    const GUID& guid = m_key.guid;
    rec.Put(static_cast<uint32_t>(kItemRecordVersion), attr104, attr66, static_cast<uint8_t>(m_pHairInfo ? 1 : 0),
            attr25, attr97, guid.Data1, guid.Data2, guid.Data3, guid.Data4, m_key.createTime, m_cEffectSeed,
            m_byAdEffectIndex);
    if (scroll || kinds.stamp) rec.Put(m_nAdEffectLevelEx);
    const int count = ChildCount();
    rec.Put(intensity, static_cast<int32_t>(count));
    if (count > 0)
    {
        rec.Commit();
        const int result = SaveInlaidItems(ar, excelID, count);
        if (result != 1) return result;
        rec.Start();
    }
    if (m_pHairInfo)
    {
        rec.Commit();
        SaveHairOwner(ar);
        rec.Start();
    }
    rec.Put(attr46, attr47, special);
    if (special != 0)
    {
        rec.Commit();
        SaveSpecialValues(ar, scroll);
        rec.Start();
    }
    rec.Put(m_key.talismanActive, static_cast<uint8_t>(m_pItemHirelInfo ? 1 : 0));
    if (m_pItemHirelInfo)
    {
        rec.Commit();
        WriteHirelingBlock(ar, *m_pItemHirelInfo);
        rec.Start();
    }
    rec.Put(m_byHeroStar, m_byCollEquip, m_byProStarLv, m_nConsolValue, static_cast<uint32_t>(m_dwConsolCoolTime),
            m_nConsolFull, static_cast<uint32_t>(m_dwCurrentExp), m_nCurrentLevel, m_nSocketSteps,
            static_cast<uint32_t>(m_dwCoolDownStart), static_cast<uint32_t>(m_dwCoolDownEnd), m_nEffectParam);
    if (fuMoShu || kinds.useEffectEx) rec.Put(m_nAdEffectLevelEx);
    rec.Put(attr23, m_nHaveDealEx, m_nSavedAttr98);

    const bool whiteYellow = kinds.xuanTian || kinds.faBao;
    const bool soulSlots = kinds.bingHun;
    const bool setSlots = kinds.jewelrySet;
    if (!whiteYellow && !fuMoShu && !soulSlots && !setSlots && !m_pSoldierSoul && !m_pJewelrySets && !m_pXingHun &&
        !m_pJiangHun)
    {
        // No sub-record: the four presence bytes.
        rec.Put(uint32_t{0});
    }
    else
    {
        rec.Commit();
        SaveKindParts(ar, whiteYellow, fuMoShu, soulSlots, setSlots);
        rec.Start();
    }
    if (positions >= 1) rec.Put(static_cast<int32_t>(column));
    if (positions >= 2) rec.Put(static_cast<int32_t>(row));
    rec.Commit();
    return 1;
}

// Each inlaid item: its template ID, its record, its column; a missing one as -1, the
// record of a blank item and -1.
int CKVItem::SaveInlaidItems(CBXArchive& ar, int excelID, int count)
{
    POSITION pos = GetHeadPosChild();
    for (int i = 0; i < count; ++i)
    {
        const bool walkEnded = pos == nullptr;
        CKVItem* child = walkEnded ? nullptr : CKVOperatorMng::GetItemByID(GetNextChild(pos));
        if (!child)
        {
            OutputBadlyError(kItemSaveGemError, "KvItem", __LINE__,
                             walkEnded ? "道具<%d>的宝石个数不够<%d>" : "道具<%d>的宝石个数不够(Real)<%d>", excelID,
                             count);
            ar << static_cast<int32_t>(-1);
            CKVItem blank;
            const int result = blank.Serialize(ar);
            if (result != 1) return NestedRecordFailure(result);
            ar << static_cast<int32_t>(-1);
            continue;
        }
        const auto [childExcelID, childAttr100] = child->GetInts<3, 100>();
        ar << static_cast<int32_t>(SavedExcelID(childExcelID, childAttr100));
        const int result = child->Serialize(ar);
        if (result != 1) return NestedRecordFailure(result);
        ar << static_cast<int32_t>(child->GetInt(39));
    }
    return 1;
}

void CKVItem::SaveHairOwner(CBXArchive& ar) const
{
    int32_t length = 0;
    while (length < 20 && m_pHairInfo->szName[length]) ++length;
    if (length > 19) length = 19;
    ar << static_cast<uint32_t>(m_pHairInfo->dwOwnerID) << length;
    for (int32_t i = 0; i < length; ++i) ar << m_pHairInfo->szName[i];
    ar << char16_t{0};
}

// The eight special values as 16 bits; the third capped at 3 for a tool under the festival
// check.
void CKVItem::SaveSpecialValues(CBXArchive& ar, bool scroll) const
{
    const bool capThird = gFormulaParaSet.MarrowBoatFestival.CHECKFORTOOL == 1 && !scroll && !IsHaveFMForTool();
    for (int k = 0; k < 8; ++k)
    {
        uint32_t value = static_cast<uint32_t>(GetInt(50 + 2 * k));
        if (k == 2 && capThird && GetInt(54) > 3) value = 3;
        ar << static_cast<uint16_t>(value & 0xFFFFu);
    }
}

// The white/yellow block, the book block, the four sub-records and the slot tables of
// soul and set items.
void CKVItem::SaveKindParts(CBXArchive& ar, bool whiteYellow, bool fuMoShu, bool soulSlots, bool setSlots)
{
    if (whiteYellow)
    {
        if (!m_pWYAttr) m_pWYAttr = std::make_unique<SWhiteAndYellowAttr>();
        const SWhiteAndYellowAttr& wy = *m_pWYAttr;
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 8; ++col)
                ar << wy.nChanged[row][col] << wy.fValue[row][col] << wy.nSrcSlot[row][col] << wy.nParam[row][col];
        ar << m_nWYMark[0] << m_nWYMark[1];
        ar << static_cast<uint32_t>(m_dwWYChange[0]) << static_cast<uint32_t>(m_dwWYChange[1]);
        for (const auto& values : m_fWYValue)
            for (float v : values) ar << v;
        ar << m_nWYRefine[0] << m_nWYRefine[1];
    }
    if (fuMoShu)
    {
        ar << static_cast<uint32_t>(m_dwCurrentExp) << static_cast<uint32_t>(m_dwWYChange[1]);
        ar.Write(m_nEffectParam, sizeof(m_nEffectParam));
    }

    SerializeSoldierSoul(ar);
    if (soulSlots)
        for (int k = 0; k < EFFECT_SLOTS; ++k) ar << m_nEffectID[k] << m_nEffectParam[k];
    SerializeJewelrySet(ar);
    if (setSlots)
        for (int k = 0; k < EFFECT_SLOTS; ++k) ar << m_nEffectID[k] << m_nEffectParam[k];
    SerializeXingHunInfo(ar);
    SerializeJiangHunInfo(ar);
}

namespace
{
// The presence byte and the record; a loading archive allocates a missing record first.
template <class T>
void SerializeOptionalRecord(CBXArchive& ar, std::unique_ptr<T>& record)
{
    if (ar.IsLoading())
    {
        uint8_t present = 0;
        ar >> present;
        if (!present) return;
        if (!record)
        {
            record = std::make_unique<T>();
            std::memset(static_cast<void*>(record.get()), 0, sizeof(T));
        }
        record->Serialize(ar);
        return;
    }
    ar << static_cast<uint8_t>(record ? 1 : 0);
    if (record) record->Serialize(ar);
}
}  // namespace

int CKVItem::SerializeSoldierSoul(CBXArchive& ar)
{
    SerializeOptionalRecord(ar, m_pSoldierSoul);
    return 1;
}

int CKVItem::SerializeJewelrySet(CBXArchive& ar)
{
    SerializeOptionalRecord(ar, m_pJewelrySets);
    return 1;
}

int CKVItem::SerializeXingHunInfo(CBXArchive& ar)
{
    SerializeOptionalRecord(ar, m_pXingHun);
    return 1;
}

int CKVItem::SerializeJiangHunInfo(CBXArchive& ar)
{
    SerializeOptionalRecord(ar, m_pJiangHun);
    return 1;
}
