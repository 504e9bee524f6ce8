#pragma once
// The rows of the four skill tables, their table managers and the skill manager that owns
// them. A skill row is also a rules object (type 109) listed in the object list; unit,
// attack and damage rows are plain table rows. Each row keeps the ID of the row above it
// that names it (its parent).

#include <cstdint>

#include "base/tables/ExcelTableItem.h"
#include "base/tables/ExcelTableMng.h"
#include "rules/front/KVObject.h"
#include "rules/records/SkillData.h"

class CKVNewSkill : public SExcelTableItem, public CKVObject
{
public:
    static constexpr int TEXT_COLUMNS = 67;

    CKVNewSkill();

    using CKVObject::Create;

    void Create() override;
    void Destroy() override;

    // Columns 0 to 66 of a skill row; a flag cell sets its bit when it is not 0 (an empty
    // cell reads -1 and sets it).
    void InitFromExcelTable(const CExcelTextTable* table, int row) override;
    // A 32-bit version (0 written, skipped on reading), then the 215 bytes of the data.
    void BinSerialize(CBXArchive& ar) override;

    SKVSkillData& GetData() { return m_Data; }
    const SKVSkillData& GetData() const { return m_Data; }

private:
    SKVSkillData m_Data;
};

class CKVNewSkillUnit : public SExcelTableItem
{
public:
    static constexpr int TEXT_COLUMNS = 20;

    CKVNewSkillUnit() { m_Data.Clear(); }

    // Columns 0 to 19; all ten attack cells are appended, empty ones as 0xFFFFFFFF.
    void InitFromExcelTable(const CExcelTextTable* table, int row) override;
    // Version (1 written), nine ints, the attack count and IDs, then nCol19 when the
    // version is not 0.
    void BinSerialize(CBXArchive& ar) override;

    SKVSkillUnitData& GetData() { return m_Data; }
    const SKVSkillUnitData& GetData() const { return m_Data; }
    // Always 0xFFFFFFFF, whatever the row key.
    DWORD GetIndex() const { return 0xFFFFFFFFu; }
    void SetParentID(int id) { m_nOwnerSkill = id; }
    int GetParentID() const { return m_nOwnerSkill; }

private:
    SKVSkillUnitData m_Data;
    int32_t m_nOwnerSkill = -1;
};

class CKVNewSkillAttack : public SExcelTableItem
{
public:
    static constexpr int TEXT_COLUMNS = 97;

    // Columns 0 to 96; all 32 damage pairs are appended, empty ones as (0xFFFFFFFF, 0.0).
    void InitFromExcelTable(const CExcelTextTable* table, int row) override;
    // Version (0 written, not used), the 22 fields with their own widths, the damage count
    // and pairs.
    void BinSerialize(CBXArchive& ar) override;

    SKVSkillAttackData& GetData() { return m_Data; }
    const SKVSkillAttackData& GetData() const { return m_Data; }
    void SetParentID(int id) { m_nOwnerUnit = id; }
    int GetParentID() const { return m_nOwnerUnit; }

private:
    SKVSkillAttackData m_Data;
    int32_t m_nOwnerUnit = -1;
};

class CKVNewSkillDamage : public SExcelTableItem
{
public:
    static constexpr int TEXT_COLUMNS = 47;

    // Columns 0 to 46 of a damage row.
    void InitFromExcelTable(const CExcelTextTable* table, int row) override;
    // A 32-bit version (0 written, skipped on reading), then the 150 bytes of the data.
    void BinSerialize(CBXArchive& ar) override;

    SKVSkillDamageData& GetData() { return m_Data; }
    const SKVSkillDamageData& GetData() const { return m_Data; }
    void SetParentID(DWORD id) { m_dwOwnerAttack = id; }
    DWORD GetParentID() const { return m_dwOwnerAttack; }

private:
    SKVSkillDamageData m_Data;
    DWORD m_dwOwnerAttack = 0xFFFFFFFFu;
};

// The skill table keeps an array of pointers to separately made skill rows. A new row is
// listed in the global object list (when there is one) and gets Create and Init; a listed
// row belongs to the object list and outlives the table, an unlisted one is the table's.
class CKVNewSkillMng : public CExcelTableMng
{
public:
    CKVNewSkillMng() = default;
    ~CKVNewSkillMng() override;

    // The row pointer at that position; null when the table has no rows or the index is
    // not below the row count.
    const SExcelTableItem* GetItemByIndex(DWORD index) const override;
    SExcelTableItem* GetItemByIndex(DWORD index) override;
    CKVNewSkill* GetSkillByIndex(DWORD index) const;

    SExcelTableItem* NewItemArray(DWORD count, DWORD& stride) const override;
    void DeleteItemArray(SExcelTableItem* rows, DWORD count) const override;
    void MoveItemArray(SExcelTableItem* dst, SExcelTableItem* src, DWORD count) const override;
};

class CKVNewSkillUnitMng : public CExcelTableMng
{
public:
    CKVNewSkillUnitMng() = default;
    ~CKVNewSkillUnitMng() override;

    SExcelTableItem* NewItemArray(DWORD count, DWORD& stride) const override;
    void DeleteItemArray(SExcelTableItem* rows, DWORD count) const override;
    void MoveItemArray(SExcelTableItem* dst, SExcelTableItem* src, DWORD count) const override;
};

class CKVNewSkillAttackMng : public CExcelTableMng
{
public:
    CKVNewSkillAttackMng() = default;
    ~CKVNewSkillAttackMng() override;

    SExcelTableItem* NewItemArray(DWORD count, DWORD& stride) const override;
    void DeleteItemArray(SExcelTableItem* rows, DWORD count) const override;
    void MoveItemArray(SExcelTableItem* dst, SExcelTableItem* src, DWORD count) const override;
};

class CKVNewSkillDamageMng : public CExcelTableMng
{
public:
    CKVNewSkillDamageMng() = default;
    ~CKVNewSkillDamageMng() override;

    SExcelTableItem* NewItemArray(DWORD count, DWORD& stride) const override;
    void DeleteItemArray(SExcelTableItem* rows, DWORD count) const override;
    void MoveItemArray(SExcelTableItem* dst, SExcelTableItem* src, DWORD count) const override;
};

enum ENUM_POISON_TYPE : int
{
    POISON_TYPE_0 = 0,
    POISON_TYPE_1 = 1,
    POISON_TYPE_2 = 2,
    POISON_TYPE_COUNT = 3,
};

// One row of the poison table.
struct SPoisonTab
{
    int32_t nCol0 = 0;
    float fCol1 = 0.0f;
    float fCol2 = 0.0f;
    float fCol3 = 0.0f;
    float fCol4 = 0.0f;
    int32_t nCol5 = 0;
};

// The skill manager: the four skill tables and the poison entries. The first manager made
// while none exists becomes the single instance.
class CKVSkillNewMng
{
public:
    static CKVSkillNewMng* m_pKVSkillNewMng;

    CKVSkillNewMng();
    ~CKVSkillNewMng();
    CKVSkillNewMng(const CKVSkillNewMng&) = delete;
    CKVSkillNewMng& operator=(const CKVSkillNewMng&) = delete;

    // The entry of a poison type; null for a type outside 0 to 2.
    SPoisonTab* GetPoisonTab(ENUM_POISON_TYPE type);

    CKVNewSkillMng& GetSkillTable() { return m_SkillTable; }
    CKVNewSkillUnitMng& GetSkillUnitTable() { return m_UnitTable; }
    CKVNewSkillAttackMng& GetSkillAttackTable() { return m_AttackTable; }
    CKVNewSkillDamageMng& GetSkillDamageTable() { return m_DamageTable; }

private:
    CKVNewSkillMng m_SkillTable;
    CKVNewSkillUnitMng m_UnitTable;
    CKVNewSkillAttackMng m_AttackTable;
    CKVNewSkillDamageMng m_DamageTable;
    SPoisonTab m_PoisonTab[POISON_TYPE_COUNT];
};
