#include "rules/records/SkillRows.h"

#include <cstddef>
#include <cstring>
#include <iterator>
#include <new>
#include <type_traits>

#include "base/tables/ArchiveBounds.h"
#include "base/tables/ExcelItemArray.h"
#include "brelix/BXArchive.h"
#include "brelix/ExcelTextTable.h"
#include "rules/front/KVObjList.h"

namespace
{
// Typed cell reads with the reader's defaults: -1 for int and u32 cells, 0.0 for floats.
class RowReader
{
public:
    RowReader(const CExcelTextTable* table, int row) : m_pTable(table), m_nRow(row) {}

    int32_t Int(int col, int32_t def = -1) const
    {
        int32_t v = def;
        if (m_pTable) m_pTable->Get(m_nRow, col, v, def);
        return v;
    }
    uint32_t Dword(int col) const
    {
        DWORD v = 0xFFFFFFFFu;
        if (m_pTable) m_pTable->Get(m_nRow, col, v, 0xFFFFFFFFu);
        return v;
    }
    float Float(int col, float def = 0.0f) const
    {
        float v = def;
        if (m_pTable) m_pTable->Get(m_nRow, col, v, def);
        return v;
    }
    // An int cell kept in a byte field: its low byte.
    uint8_t Byte(int col) const { return static_cast<uint8_t>(Int(col)); }
    // Bits 0 .. count - 1 from the flag cells from `first` on: a cell other than 0 sets it.
    uint32_t Flags(int first, int count) const
    {
        uint32_t caps = 0;
        for (int b = 0; b < count; ++b)
            if (Int(first + b) != 0) caps |= 1u << b;
        return caps;
    }

private:
    const CExcelTextTable* m_pTable;
    int m_nRow;
};

// Inlined: a row record is dozens of these.
template <class T>
[[gnu::always_inline]] inline void Serial(CBXArchive& ar, T& v)
{
    if (ar.IsLoading())
        ar >> v;
    else
        ar << v;
}

// A packed record written as its bytes behind a 32-bit version word. A record cut short
// leaves `data` as it was.
template <class T>
void SerialImage(CBXArchive& ar, T& data)
{
    static_assert(std::is_trivially_copyable_v<T>);
    uint32_t version = 0;
    Serial(ar, version);
    if (ar.IsLoading())
    {
        if (const uint8_t* bytes = ar.Peek(sizeof(T)))
        {
            std::memcpy(&data, bytes, sizeof(T));
            ar.Skip(sizeof(T));
            return;
        }
        T loaded;
        ar.Read(&loaded, sizeof(T));
        data = loaded;
    }
    else
    {
        ar.Write(&data, sizeof(T));
    }
}

// A listed row belongs to the object list; every other row to the table.
bool IsListed(const CKVNewSkill* row)
{
    return gpKVObjList && row->ID() >= 0 && gpKVObjList->GetByID(row->ID()) == row;
}

// The elements of a list stored as their own bytes (4-byte fields, no padding), read at any
// alignment.
template <class T>
class StoredElements
{
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = T;

    StoredElements() = default;
    explicit StoredElements(const uint8_t* at) : m_pAt(at) {}
    T operator*() const
    {
        T v;
        std::memcpy(&v, m_pAt, sizeof(T));
        return v;
    }
    StoredElements& operator++()
    {
        m_pAt += sizeof(T);
        return *this;
    }
    StoredElements operator++(int)
    {
        StoredElements old = *this;
        m_pAt += sizeof(T);
        return old;
    }
    bool operator==(const StoredElements& other) const { return m_pAt == other.m_pAt; }

private:
    const uint8_t* m_pAt = nullptr;
};

// Reads a list of `count` elements stored as their own bytes. The list is made only once the
// file is seen to hold all of them: in one step from the bytes read ahead when they are there,
// else after a check of what the file has left. A list cut short throws and leaves it empty.
template <class T>
void LoadList(CBXArchive& ar, std::vector<T>& list, uint32_t count)
{
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % 4 == 0);
    list.clear();
    const uint64_t bytes = static_cast<uint64_t>(count) * sizeof(T);
    if (bytes == 0) return;
    if (bytes <= 0xFFFFFFFFu)
    {
        if (const uint8_t* stored = ar.Peek(static_cast<uint32_t>(bytes)))
        {
            list.assign(StoredElements<T>(stored), StoredElements<T>(stored + bytes));
            ar.Skip(static_cast<uint32_t>(bytes));
            return;
        }
    }
    ArchiveCheckLeft(ar, count, sizeof(T));
    list.resize(count);
    if (bytes <= 0xFFFFFFFFu)
    {
        ar.Read(list.data(), static_cast<uint32_t>(bytes));
        return;
    }
    for (T& item : list) ar.Read(&item, sizeof(T));
}
static_assert(sizeof(SSkillAttackInfo) == 4);
static_assert(sizeof(SSkillDamageInfo) == 8 && offsetof(SSkillDamageInfo, fValue) == 4);

CKVNewSkill** SkillSlots(SExcelTableItem* block)
{
    return reinterpret_cast<CKVNewSkill**>(block);
}
}  // namespace

// ---- rows -------------------------------------------------------------------

CKVNewSkill::CKVNewSkill() : CKVObject(m_AttrTypeTable, ATTR_COUNT, m_AttrStore, ATTR_COUNT)
{
    CKVObject::Destroy();
    SetType(KV_TYPE_SKILL);
    // The record is cleared as it is made; only the key differs from a cleared one.
    m_Data.nID = -1;
}

CKVNewSkill::~CKVNewSkill()
{
    if (m_pTable) m_pTable->ForgetRow(m_dwSlot, this);
}

void CKVNewSkill::OnAfterLoad()
{
    CKVSkillNewMng* mng = CKVSkillNewMng::m_pKVSkillNewMng;
    if (!mng) return;
    for (const SKVSkillLevelEntry& level : m_Data.Levels)
    {
        const DWORD unitID = level.dwUnitID;
        if (unitID == 0xFFFFFFFFu) continue;
        if (CKVNewSkillUnit* unit = mng->GetSkillUnitByExcelID(unitID)) unit->SetParentID(m_Data.nID);
    }
}

void CKVNewSkillUnit::OnAfterLoad()
{
    CKVSkillNewMng* mng = CKVSkillNewMng::m_pKVSkillNewMng;
    if (!mng) return;
    for (const SSkillAttackInfo& info : m_Data.AttackIDs)
        if (CKVNewSkillAttack* attack = mng->GetSkillAttackByExcelID(info.dwAttackID)) attack->SetParentID(m_Data.nID);
}

void CKVNewSkillAttack::OnAfterLoad()
{
    CKVSkillNewMng* mng = CKVSkillNewMng::m_pKVSkillNewMng;
    if (!mng) return;
    for (const SSkillDamageInfo& info : m_Data.DamageInfos)
        if (CKVNewSkillDamage* damage = mng->GetSkillDamageByExcelID(info.dwDamageID)) damage->SetParentID(m_Data.dwID);
}

void CKVNewSkill::Create()
{
    CKVObject::Create();
}

void CKVNewSkill::Destroy()
{
    CKVObject::Destroy();
}

void CKVNewSkill::InitFromExcelTable(const CExcelTextTable* table, int row)
{
    const RowReader r(table, row);
    m_Data.Clear();
    m_Data.nID = r.Int(0);
    m_Data.byStudyAbility = r.Byte(1);
    m_Data.nHostility = r.Int(2);
    m_Data.byKind = r.Byte(3);
    m_Data.dwCaps = r.Flags(4, 12);
    m_Data.byOnHorse = r.Byte(16);
    for (int l = 0; l < SKVSkillData::LEVEL_COUNT; ++l)
    {
        m_Data.Levels[l].dwUnitID = r.Dword(17 + 2 * l);
        m_Data.Levels[l].fLevelValue = r.Float(18 + 2 * l);
    }
    m_dwID = static_cast<DWORD>(m_Data.nID);
    OnAfterLoad();
}

void CKVNewSkill::BinSerialize(CBXArchive& ar)
{
    SerialImage(ar, m_Data);
    if (!ar.IsLoading()) return;
    m_dwID = static_cast<DWORD>(m_Data.nID);
    OnAfterLoad();
}

void CKVNewSkillUnit::InitFromExcelTable(const CExcelTextTable* table, int row)
{
    const RowReader r(table, row);
    m_Data.Clear();
    m_Data.nID = r.Int(0);
    for (int i = 0; i < 7; ++i) m_Data.nCol[i] = r.Int(1 + i);
    m_Data.nLinkUnitID = r.Int(8);
    for (int i = 0; i < SKVSkillUnitData::TEXT_ATTACKS; ++i) m_Data.AttackIDs.push_back({r.Dword(9 + i)});
    m_Data.nCol19 = r.Int(19);
    m_dwID = static_cast<DWORD>(m_Data.nID);
    OnAfterLoad();
}

void CKVNewSkillUnit::BinSerialize(CBXArchive& ar)
{
    uint32_t version = 1;
    Serial(ar, version);
    Serial(ar, m_Data.nID);
    for (int32_t& v : m_Data.nCol) Serial(ar, v);
    Serial(ar, m_Data.nLinkUnitID);
    uint32_t count = static_cast<uint32_t>(m_Data.AttackIDs.size());
    Serial(ar, count);
    if (ar.IsLoading())
    {
        LoadList(ar, m_Data.AttackIDs, count);
    }
    else
    {
        for (SSkillAttackInfo& info : m_Data.AttackIDs) Serial(ar, info.dwAttackID);
    }
    if (version != 0) Serial(ar, m_Data.nCol19);
    if (!ar.IsLoading()) return;
    m_dwID = static_cast<DWORD>(m_Data.nID);
    OnAfterLoad();
}

void CKVNewSkillAttack::InitFromExcelTable(const CExcelTextTable* table, int row)
{
    const RowReader r(table, row);
    SKVSkillAttackData& d = m_Data;
    d.Clear();
    d.dwID = r.Dword(0);
    d.nGraphID = r.Int(1);
    d.fCol2 = r.Float(2);
    d.byCol3 = r.Byte(3);
    d.fCol4 = r.Float(4);
    d.fCol5 = r.Float(5);
    d.byCol6 = r.Byte(6);
    d.fCol7 = r.Float(7);
    d.fCol8 = r.Float(8, -1.0f);
    d.byCol9 = r.Byte(9);
    d.nNeedWeapon = r.Int(10);
    d.byUseCount1 = r.Byte(11);
    d.fWear1 = r.Float(12);
    d.byUseCount2 = r.Byte(13);
    d.fWear2 = r.Float(14);
    d.nWearTiming = r.Int(15, 0);
    d.fCost1 = r.Float(16);
    d.fCost2 = r.Float(17);
    d.fCost3 = r.Float(18);
    d.byCol19 = r.Byte(19);
    d.fCol20 = r.Float(20);
    d.dwCaps = r.Flags(21, 12);
    for (int k = 0; k < SKVSkillAttackData::TEXT_DAMAGES; ++k)
        d.DamageInfos.push_back({r.Dword(33 + 2 * k), r.Float(34 + 2 * k)});
    m_dwID = d.dwID;
    OnAfterLoad();
}

void CKVNewSkillAttack::BinSerialize(CBXArchive& ar)
{
    SKVSkillAttackData& d = m_Data;
    uint32_t version = 0;
    Serial(ar, version);
    Serial(ar, d.dwID);
    Serial(ar, d.nGraphID);
    Serial(ar, d.fCol2);
    Serial(ar, d.byCol3);
    Serial(ar, d.fCol4);
    Serial(ar, d.fCol5);
    Serial(ar, d.byCol6);
    Serial(ar, d.fCol7);
    Serial(ar, d.fCol8);
    Serial(ar, d.byCol9);
    Serial(ar, d.nNeedWeapon);
    Serial(ar, d.byUseCount1);
    Serial(ar, d.fWear1);
    Serial(ar, d.byUseCount2);
    Serial(ar, d.fWear2);
    Serial(ar, d.nWearTiming);
    Serial(ar, d.fCost1);
    Serial(ar, d.fCost2);
    Serial(ar, d.fCost3);
    Serial(ar, d.byCol19);
    Serial(ar, d.fCol20);
    Serial(ar, d.dwCaps);
    uint32_t count = static_cast<uint32_t>(d.DamageInfos.size());
    Serial(ar, count);
    if (ar.IsLoading())
    {
        LoadList(ar, d.DamageInfos, count);
    }
    else
    {
        for (SSkillDamageInfo& info : d.DamageInfos)
        {
            Serial(ar, info.dwDamageID);
            Serial(ar, info.fValue);
        }
    }
    if (!ar.IsLoading()) return;
    m_dwID = d.dwID;
    OnAfterLoad();
}

void CKVNewSkillDamage::InitFromExcelTable(const CExcelTextTable* table, int row)
{
    const RowReader r(table, row);
    SKVSkillDamageData& d = m_Data;
    d.Clear();
    d.dwID = r.Dword(0);
    d.dwCol1 = r.Dword(1);
    d.byCol2 = r.Byte(2);
    d.nHostility = r.Int(3);
    d.dwCol4 = r.Dword(4);
    d.dwCol5 = r.Dword(5);
    d.dwCol6 = r.Dword(6);
    d.fCol7 = r.Float(7);
    d.dwCaps = r.Flags(8, 9);
    d.nStatusID = r.Int(17);
    d.nStatusLevel = r.Int(18);
    d.nCol19 = r.Int(19);
    d.byHitKind = r.Byte(20);
    d.fStatusTime = r.Float(21);
    d.fCol22 = r.Float(22);
    for (int i = 0; i < SKVSkillDamageData::EFFECT_COUNT; ++i)
    {
        d.dwEffectID[i] = r.Dword(23 + 3 * i);
        d.nEffectValue[i] = r.Int(24 + 3 * i);
        d.nEffectOnSelf[i] = r.Int(25 + 3 * i);
    }
    m_dwID = d.dwID;
}

void CKVNewSkillDamage::BinSerialize(CBXArchive& ar)
{
    SerialImage(ar, m_Data);
    if (ar.IsLoading()) m_dwID = m_Data.dwID;
}

// ---- table managers ---------------------------------------------------------

CKVNewSkillMng::~CKVNewSkillMng()
{
    CleanUp();
}

HRESULT CKVNewSkillMng::ReadFromExcelTextFile(const char* path, int idCol, int option1, int option2)
{
    const HRESULT hr = CExcelTableMng::ReadFromExcelTextFile(path, idCol, option1, option2);
    if (SUCCEEDED(hr) && m_bLoaded) ListRows();
    return hr;
}

HRESULT CKVNewSkillMng::ReadFromVirtualFile(IVirtualFile& file, const char* name)
{
    const HRESULT hr = CExcelTableMng::ReadFromVirtualFile(file, name);
    if (SUCCEEDED(hr) && m_bLoaded) ListRows();
    return hr;
}

void CKVNewSkillMng::ListRows()
{
    if (!gpKVObjList) return;
    for (DWORD i = 0; i < m_dwNumItems; ++i)
    {
        CKVNewSkill* row = GetSkillByIndex(i);
        if (!row || IsListed(row)) continue;
        const int id = gpKVObjList->Add(row, -1);
        if (id >= 0xFFF00) gpKVObjList->Remove(id);
        if (id < 0 || id >= 0xFFF00)
        {
            row->SetID(-1);
            continue;
        }
        row->Create();
        row->Init(nullptr);
    }
}

void CKVNewSkillMng::ForgetRow(DWORD slot, const CKVNewSkill* row) const
{
    if (!m_pItems || slot >= m_dwNumItems) return;
    CKVNewSkill*& held = SkillSlots(m_pItems)[slot];
    if (held == row) held = nullptr;
}

const SExcelTableItem* CKVNewSkillMng::GetItemByIndex(DWORD index) const
{
    return GetSkillByIndex(index);
}

SExcelTableItem* CKVNewSkillMng::GetItemByIndex(DWORD index)
{
    return GetSkillByIndex(index);
}

CKVNewSkill* CKVNewSkillMng::GetSkillByIndex(DWORD index) const
{
    if (!m_pItems || index >= m_dwNumItems) return nullptr;
    return SkillSlots(m_pItems)[index];
}

SExcelTableItem* CKVNewSkillMng::NewItemArray(DWORD count, DWORD& stride) const
{
    if (count == 0) return nullptr;
    CKVNewSkill** slots = new (std::nothrow) CKVNewSkill*[count]();
    if (!slots) return nullptr;
    for (DWORD i = 0; i < count; ++i)
    {
        slots[i] = new (std::nothrow) CKVNewSkill;
        if (!slots[i])
        {
            for (DWORD j = 0; j < i; ++j) delete slots[j];
            delete[] slots;
            return nullptr;
        }
        slots[i]->m_pTable = this;
        slots[i]->m_dwSlot = i;
    }
    stride = sizeof(CKVNewSkill*);
    return reinterpret_cast<SExcelTableItem*>(slots);
}

void CKVNewSkillMng::DeleteItemArray(SExcelTableItem* rows, DWORD count) const
{
    if (!rows) return;
    CKVNewSkill** slots = SkillSlots(rows);
    for (DWORD i = 0; i < count; ++i)
    {
        CKVNewSkill* row = slots[i];
        if (!row) continue;
        slots[i] = nullptr;
        row->m_pTable = nullptr;
        if (!IsListed(row)) delete row;
    }
    delete[] slots;
}

void CKVNewSkillMng::MoveItemArray(SExcelTableItem* dst, SExcelTableItem* src, DWORD count) const
{
    CKVNewSkill** to = SkillSlots(dst);
    CKVNewSkill** from = SkillSlots(src);
    for (DWORD i = 0; i < count; ++i)
    {
        // The grown block made fresh rows for these positions: the moved rows replace them.
        CKVNewSkill* fresh = to[i];
        to[i] = from[i];
        from[i] = nullptr;
        if (fresh)
        {
            fresh->m_pTable = nullptr;
            delete fresh;
        }
    }
}

#define KV_SKILL_ROW_TABLE(Mng, Row)                                                       \
    Mng::~Mng()                                                                            \
    {                                                                                      \
        CleanUp();                                                                         \
    }                                                                                      \
    SExcelTableItem* Mng::NewItemArray(DWORD count, DWORD& stride) const                   \
    {                                                                                      \
        return TExcelItemArray<Row>::New(count, stride);                                   \
    }                                                                                      \
    void Mng::DeleteItemArray(SExcelTableItem* rows, DWORD count) const                    \
    {                                                                                      \
        TExcelItemArray<Row>::Delete(rows, count);                                         \
    }                                                                                      \
    void Mng::MoveItemArray(SExcelTableItem* dst, SExcelTableItem* src, DWORD count) const \
    {                                                                                      \
        TExcelItemArray<Row>::Move(dst, src, count);                                       \
    }

KV_SKILL_ROW_TABLE(CKVNewSkillUnitMng, CKVNewSkillUnit)
KV_SKILL_ROW_TABLE(CKVNewSkillAttackMng, CKVNewSkillAttack)
KV_SKILL_ROW_TABLE(CKVNewSkillDamageMng, CKVNewSkillDamage)

#undef KV_SKILL_ROW_TABLE
