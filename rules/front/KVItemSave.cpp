// The item record as the character save stores it (version 1040): the entries, the writer
// and the four presence-byte sub-records. The reader is in KVItemLoad.cpp.
#include <cstring>
#include <type_traits>

#include "base/log/ErrorReport.h"
#include "brelix/BXArchive.h"
#include "rules/data/FormulaParameter.h"
#include "rules/data/ItemIdentifiers.h"
#include "rules/front/ItemRecordFormat.h"
#include "rules/front/KVItem.h"
#include "rules/functions/KVFunc_ItemKind.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr DWORD kItemSaveGemError = 0xE0010016u;
// Version to the advanced indexes; hero star to the effect parameters.
constexpr uint32_t kItemRecordHeadSize = 85;
constexpr uint32_t kItemRecordStarsSize = 163;

// A fixed run of a record's values gathered and stored with one write: the same bytes as
// the values stored one by one (raw little-endian copies).
template <uint32_t N>
class SItemRecordBytes
{
public:
    template <class T>
    void Put(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (m_nUsed + sizeof(T) > N) throw CBXArchiveException(CBXArchiveException::noBuffer);
        std::memcpy(m_bytes + m_nUsed, &value, sizeof(T));
        m_nUsed += static_cast<uint32_t>(sizeof(T));
    }
    void WriteTo(CBXArchive& ar) const { ar.Write(m_bytes, m_nUsed); }

private:
    uint8_t m_bytes[N];
    uint32_t m_nUsed = 0;
};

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

// The int arrays are written as they lie in memory: little-endian 32-bit values.
int CKVItem::Serialize_Save(CBXArchive& ar)
{
    if (ar.IsLoading()) return -1;
    const int excelID = GetInt(3);
    const DWORD kind = static_cast<DWORD>(excelID);

    // The fixed head straight into the archive's buffer.
    {
        SItemRecordBytes<kItemRecordHeadSize> head;
        head.Put(static_cast<uint32_t>(kItemRecordVersion));
        head.Put(static_cast<int32_t>(GetInt(104)));
        head.Put(static_cast<int32_t>(GetInt(66)));
        head.Put(static_cast<uint8_t>(m_pHairInfo ? 1 : 0));
        head.Put(static_cast<int32_t>(GetInt(25)));
        head.Put(static_cast<int32_t>(GetInt(97)));
        const GUID& guid = m_key.guid;
        head.Put(guid.Data1);
        head.Put(guid.Data2);
        head.Put(guid.Data3);
        head.Put(guid.Data4);
        head.Put(m_key.createTime);
        head.Put(m_cEffectSeed);
        head.Put(m_byAdEffectIndex);
        head.WriteTo(ar);
    }
    if (IsScrollItem(kind) || IsStampItem(kind)) ar.Write(m_nAdEffectLevelEx, sizeof(m_nAdEffectLevelEx));
    ar << GetFloat(72);

    const int count = ChildCount();
    ar << static_cast<int32_t>(count);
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
        int childExcelID = child->GetInt(3);
        if (static_cast<DWORD>(childExcelID) == gFormulaParaSet.ItemInvalidExcelID) childExcelID = child->GetInt(100);
        ar << static_cast<int32_t>(childExcelID);
        const int result = child->Serialize(ar);
        if (result != 1) return NestedRecordFailure(result);
        ar << static_cast<int32_t>(child->GetInt(39));
    }

    if (m_pHairInfo)
    {
        int32_t length = 0;
        while (length < 20 && m_pHairInfo->szName[length]) ++length;
        if (length > 19) length = 19;
        ar << static_cast<uint32_t>(m_pHairInfo->dwOwnerID) << length;
        for (int32_t i = 0; i < length; ++i) ar << m_pHairInfo->szName[i];
        ar << char16_t{0};
    }
    ar << static_cast<int32_t>(GetInt(46)) << static_cast<int32_t>(GetInt(47));
    const uint32_t special = static_cast<uint32_t>(GetInt(65));
    ar << special;
    if (special != 0)
    {
        const bool capThird =
            gFormulaParaSet.MarrowBoatFestival.CHECKFORTOOL == 1 && !IsScrollItem(kind) && !IsHaveFMForTool();
        for (int k = 0; k < 8; ++k)
        {
            uint32_t value = static_cast<uint32_t>(GetInt(50 + 2 * k));
            if (k == 2 && capThird && GetInt(54) > 3) value = 3;
            ar << static_cast<uint16_t>(value & 0xFFFFu);
        }
    }
    ar << m_key.talismanActive;
    ar << static_cast<uint8_t>(m_pItemHirelInfo ? 1 : 0);
    if (m_pItemHirelInfo) WriteHirelingBlock(ar, *m_pItemHirelInfo);
    {
        SItemRecordBytes<kItemRecordStarsSize> stars;
        stars.Put(m_byHeroStar);
        stars.Put(m_byCollEquip);
        stars.Put(m_byProStarLv);
        stars.Put(m_nConsolValue);
        stars.Put(static_cast<uint32_t>(m_dwConsolCoolTime));
        stars.Put(m_nConsolFull);
        stars.Put(static_cast<uint32_t>(m_dwCurrentExp));
        stars.Put(m_nCurrentLevel);
        stars.Put(m_nSocketSteps);
        stars.Put(static_cast<uint32_t>(m_dwCoolDownStart));
        stars.Put(static_cast<uint32_t>(m_dwCoolDownEnd));
        stars.Put(m_nEffectParam);
        stars.WriteTo(ar);
    }
    if (FuMoShu(kind) || IsNewItemUseEffectEx(kind)) ar.Write(m_nAdEffectLevelEx, sizeof(m_nAdEffectLevelEx));
    ar << static_cast<int32_t>(GetInt(23)) << m_nHaveDealEx << m_nSavedAttr98;

    if (IsXuanTian(kind) || IsFaBao(kind))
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
    if (FuMoShu(kind))
    {
        ar << static_cast<uint32_t>(m_dwCurrentExp) << static_cast<uint32_t>(m_dwWYChange[1]);
        ar.Write(m_nEffectParam, sizeof(m_nEffectParam));
    }

    SerializeSoldierSoul(ar);
    if (IsBingHun(kind))
        for (int k = 0; k < EFFECT_SLOTS; ++k) ar << m_nEffectID[k] << m_nEffectParam[k];
    SerializeJewelrySet(ar);
    if (IsSoldierJewerlySet(kind))
        for (int k = 0; k < EFFECT_SLOTS; ++k) ar << m_nEffectID[k] << m_nEffectParam[k];
    SerializeXingHunInfo(ar);
    SerializeJiangHunInfo(ar);
    return 1;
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
