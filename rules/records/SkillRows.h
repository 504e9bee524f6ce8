#pragma once
// The rows of the four skill tables, their table managers and the skill manager that owns
// them. A skill row is also a rules object (type 109) listed in the object list; unit,
// attack and damage rows are plain table rows. Each row keeps the ID of the row above it
// that names it (its parent), written when the parent row is read (the tables are read
// from the bottom up: damages, attacks, units, skills).

#include <cstdint>
#include <list>
#include <memory>
#include <set>

#include "base/tables/ExcelTableItem.h"
#include "base/tables/ExcelTableMng.h"
#include "rules/front/KVObject.h"
#include "rules/front/person/PersonRecords.h"
#include "rules/records/SkillData.h"

class CKVItem;
class CKVNewSkillMng;

class CKVNewSkill : public SExcelTableItem, public CKVObject
{
public:
    static constexpr int TEXT_COLUMNS = 67;

    CKVNewSkill();
    // A row deleted while its table still holds it (the object list deletes listed rows)
    // leaves an empty slot there.
    ~CKVNewSkill() override;
    CKVNewSkill(const CKVNewSkill&) = delete;
    CKVNewSkill& operator=(const CKVNewSkill&) = delete;

    using CKVObject::Create;

    void Create() override;
    void Destroy() override;

    // Columns 0 to 66 of a skill row; a flag cell sets its bit when it is not 0 (an empty
    // cell reads -1 and sets it).
    void InitFromExcelTable(const CExcelTextTable* table, int row) override;
    // A 32-bit version (0 written, skipped on reading), then the 215 bytes of the data.
    void BinSerialize(CBXArchive& ar) override;
    // Each unit the level entries name takes this skill as its parent.
    void OnAfterLoad();

    SKVSkillData& GetData() { return m_Data; }
    const SKVSkillData& GetData() const { return m_Data; }

    // Kept beside the stored record, which has no column for them: the self-target value (1
    // or more: the skill targets its user) and the once flag (1: a morale skill). 0 until set.
    int GetSelfTarget() const { return m_nSelfTarget; }
    void SetSelfTarget(int value) { m_nSelfTarget = value; }
    uint8_t GetOnceFlag() const { return m_byOnce; }
    void SetOnceFlag(uint8_t once) { m_byOnce = once; }

private:
    friend class CKVNewSkillMng;

    uint32_t m_AttrStore[ATTR_COUNT] = {};  // the object's attribute cells, kept in the row
    SKVSkillData m_Data;
    int32_t m_nSelfTarget = 0;
    uint8_t m_byOnce = 0;
    const CKVNewSkillMng* m_pTable = nullptr;  // the table whose slot holds this row
    DWORD m_dwSlot = 0;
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
    // Each attack the unit names takes this unit as its parent.
    void OnAfterLoad();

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
    // Each damage the attack names takes this attack as its parent.
    void OnAfterLoad();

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

// The skill table keeps an array of pointers (stride: the pointer size) to separately made
// skill rows. Once a read into the table has succeeded, its rows are listed in the global
// object list (when there is one) and get Create and Init; a listed row belongs to the
// object list and outlives the table, every other row is the table's. A failed read thus
// leaves no rows behind in the object list.
class CKVNewSkillMng : public CExcelTableMng
{
public:
    CKVNewSkillMng() = default;
    ~CKVNewSkillMng() override;

    HRESULT ReadFromExcelTextFile(const char* path, int idCol, int option1, int option2) override;
    HRESULT ReadFromVirtualFile(IVirtualFile& file, const char* name) override;

    // The row pointer at that position; null when the table has no rows, the index is not
    // below the row count or the row has been deleted.
    const SExcelTableItem* GetItemByIndex(DWORD index) const override;
    SExcelTableItem* GetItemByIndex(DWORD index) override;
    CKVNewSkill* GetSkillByIndex(DWORD index) const;

    SExcelTableItem* NewItemArray(DWORD count, DWORD& stride) const override;
    void DeleteItemArray(SExcelTableItem* rows, DWORD count) const override;
    void MoveItemArray(SExcelTableItem* dst, SExcelTableItem* src, DWORD count) const override;

private:
    friend class CKVNewSkill;

    // Lists every unlisted row; a row the list refuses stays unlisted with the table.
    void ListRows();
    // Empties the slot when it still holds `row`.
    void ForgetRow(DWORD slot, const CKVNewSkill* row) const;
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

// How a person takes a hit.
enum ENUM_PERSON_BEHIT_STATE : int
{
    PERSON_BEHIT_MISS = 0,
    PERSON_BEHIT_HIT = 1,
    PERSON_BEHIT_BACK = 2,
    PERSON_BEHIT_DOWN = 4,
    PERSON_BEHIT_BACK_DOWN = 5,
    PERSON_BEHIT_BLOCK = 6,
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

// Switches of the client's skill console; the rules never read them.
struct SSkillDebugFlag
{
    uint8_t byCost;      // costs apply
    uint8_t byCooldown;  // cooldowns run
    uint8_t byStudy;
    uint8_t byPoint;
    uint8_t byOpenAll;
    uint8_t bySwitch5;
};

// The skill manager: the four skill tables, the poison entries and the skills barred from
// draining life or rebounding damage. The first manager made while none exists becomes the
// single instance; the library makes one at load time (g_KVSkillNewMng).
class CKVSkillNewMng
{
public:
    static CKVSkillNewMng* m_pKVSkillNewMng;
    static SSkillDebugFlag m_DebugFlag;

    CKVSkillNewMng();
    ~CKVSkillNewMng();
    CKVSkillNewMng(const CKVSkillNewMng&) = delete;
    CKVSkillNewMng& operator=(const CKVSkillNewMng&) = delete;

    // Sets the debug switches to 1, 1, 1, 1, 0, 1; returns 1.
    int Build();
    void Release() {}

    // Empties the four skill tables, the poison entries and both limit lists. Shutdown calls
    // it (through ReleaseSkillTables) before the object list deletes the skill rows, so that
    // no lookup finds a deleted row and a later start-up reads every table afresh.
    void ReleaseTables();

    // The entry of a poison type; null for a type outside 0 to 2.
    SPoisonTab* GetPoisonTab(ENUM_POISON_TYPE type);

    // Rows by Excel ID; null for 0xFFFFFFFF and for an ID no row has.
    CKVNewSkill* GetSkillByExcelID(DWORD id);
    CKVNewSkillUnit* GetSkillUnitByExcelID(DWORD id);
    CKVNewSkillAttack* GetSkillAttackByExcelID(DWORD id);
    CKVNewSkillDamage* GetSkillDamageByExcelID(DWORD id);
    // The first attack row, in row order, with that figure attack ID; null for graph < 0.
    CKVNewSkillAttack* GetSkillAttackByGraphID(int graph);
    // The skill above a damage, through the parents damage -> attack -> unit -> skill;
    // 0xFFFFFFFF when a row is missing or a parent is unset.
    DWORD GetSkillIDBySkillDamageID(DWORD damageID);

    // Rows 0 to 2 of the poison table fill the three poison entries; 0 (nothing changes) for
    // a null table or one of fewer than 3 rows, else 1.
    int BuildPoisonArray(CExcelTableMng* table);
    // Appends column 0 of every row to the suck-blood limit list and column 1 to the rebound
    // limit list, skipping -1; 0 for a null or empty table, else 1.
    int BuildEffectLimitSkillArray(CExcelTableMng* table);

    // 1 unless the status is the one of "StimulationSkill_1".
    static int IsCanStatusImmune(int status);
    static int IsCanStatusClear(int status);

    const std::list<DWORD>& GetSuckBloodLimitList() const { return m_SuckBloodLimit; }
    const std::list<DWORD>& GetReboundLimitList() const { return m_ReboundLimit; }
    // The static-skill set, made on first use from the static-skill table.
    std::set<int>& GetStaticSkillSet();
    bool HasStaticSkillSet() const { return m_pStaticSkills != nullptr; }

    // ---- use rules (SkillUseRules.cpp) ----
    // Users and targets are rule objects; anything but a person (102) or a player (103) is
    // refused. Checks answer 1 or a negative code.

    // -1 no skill; a static skill's own check; -1 no user, -2 not a person, -3 dead; 1 with
    // the skip flag; -4 cooling down, -5 not in slots 0 to 23; 1 for a player's open-all
    // switch; -6 refused for the slot's level.
    int IsCanUseSkill(CKVObject* user, CKVObject* target, CKVNewSkill* skill, int a, int b, int skip);
    // -4 no skill, -1 no user, -2 not a person, -3 dead, else whether the user holds it.
    int IsCanUseStaticSkill(CKVObject* user, CKVObject* target, CKVNewSkill* skill, int a, int b) const;
    // The weapon and the three costs (truncated) against the user's values; -1 for a missing,
    // non-person or dead user or no attack; 1 for a player whose cost switch is 0. The skip
    // flag leaves the first two costs out.
    int IsCanUseSkillAttack(CKVObject* user, CKVObject* target, CKVNewSkillAttack* attack, int unused, int skip);
    // The skill an item carries, at the item's level (attribute 79): -1 not a player, no item
    // or skill; -2 level outside 0 to 24; -3 no unit, -4 no first attack, -5 attack missing;
    // -6 the attack is refused (pack 13372 {21, 0, 0xFFFF} to the player with `notify`).
    int IsCanUseItemSkillAttack(CKVObject* user, CKVObject* target, CKVItem* item, CKVNewSkill* skill, int notify);
    // Starts the skill's cool-down when `noCoolDown` is 0. 1.
    int UseSkill(CKVObject* user, CKVObject* target, CKVNewSkill* skill, int a, int b, int noCoolDown);
    // Checks, then pays the costs (the skip flag spares the first two) and takes the wear
    // due at use: 1, or -1 when refused.
    int UseSkillAttack(CKVObject* user, CKVObject* target, CKVNewSkillAttack* attack, int unused, int skip);
    // The ammunition and wear of a player's attack from the items at equipment positions 4
    // and 5: timing 0 (use) remembers them, timing 1 (hit) takes the remembered ones still
    // carried by the player; only the attack's own timing consumes.
    void CalcSkillWear(CKVObject* user, CKVObject* target, CKVNewSkillAttack* attack, int timing);
    // Lays the state of the state skill in the slot on its owner: 1, or -1 bad slot, -2 not a
    // person, -3 no skill, -5 not a state skill, -6 to -8 no unit, first attack or attack,
    // -9 no sub-effect manager, -10 a mounted skill while not mounted.
    int AddStateSkillToPerson(CKVObject* person, int slot);
    int DelStateSkillFromPerson(CKVObject*, int) { return 0; }
    // A plain attack (1000001 to 1000005) that is the player's luck attack (93 short, 94
    // long range).
    int IsLuckAttackShortRange(const CKVObject* person, int skillID) const;
    int IsLuckAttackLongRange(const CKVObject* person, int skillID) const;
    int IsLuckAttack(const CKVObject* person, int skillID) const;
    // The player's attack skill: the luck attack by its chance (82 + 24 percent), else the
    // normal one; 0xFFFFFFFF for an unknown player.
    DWORD GetAttackSkillIDShortRange(int playerCRID);
    DWORD GetAttackSkillIDLongRange(int playerCRID);
    // Membership of the static-skill set; by object ID only where an operator manager exists.
    int IsStaticSkillKVID(int skillObjectID) const;
    int IsStaticSkillExcelID(int skillExcelID) const;
    int IsSkillLimitSuckBlood(DWORD skillExcelID) const;
    int IsSkillLimitReboundHarm(DWORD skillExcelID) const;

    // ---- special states and beat-back (SkillSpecialStates.cpp) ----
    // Beat-back (2), beat-down (4, both 5) and block (6) of the target into `state`. A
    // player's blows in scenes 254-258 and 284-293 beat nothing back or down; only damage
    // of hit kind 1 or 3 is blocked, by a shield (item kind 6 or 7) at equipment position 4.
    void CalcBeatBackDown(CKVObject* attacker, CKVObject* target, ENUM_PERSON_BEHIT_STATE& state, int hitValue,
                          const CKVNewSkillDamage* damage);
    // Stiffness, slowness and the three poisons by the attacker's chances against the
    // target's resistances (5000 or more resists).
    void CalcSpecialState(CKVObject* attacker, CKVObject* target);
    // Lays the state for at least the time: 0 for no person target or a time below 1; 1
    // otherwise (states other than 0 to 4 change nothing).
    int SetSpecialState(CKVObject* attacker, CKVObject* target, ENUM_PERSON_SPECIAL_STATE state, int time);

    // ---- hits (SkillHits.cpp) ----
    // One damage row of a skill lands on the target: status flag, sub-effects, the hit hooks
    // and then AfterHitUnit. 1 handled, 0 refused by a rule, -1 bad arguments.
    int HitUnit(CKVObject* attacker, CKVObject* target, CKVNewSkillDamage* damage, int unused, DWORD skillID,
                DWORD attackID);
    // Resolves the damage: 1, or -1 for bad arguments. A killed non-player is nulled in its
    // reference (both when attacker and target are one). A person already dead is not
    // killed again.
    int AfterHitUnit(CKVObject*& attacker, CKVObject*& target, CKVNewSkillDamage* damage, int unused, DWORD skillID,
                     DWORD attackID);
    // The area missiles (skills 1000089 and 1000099) lay the damage's summon effects meant
    // for their user on the person, placed at (x, y).
    void OnAirBullet_HitUnitByArea(int personCRID, DWORD skillID, DWORD damageID, int unused, float x, float y);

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
    std::list<DWORD> m_SuckBloodLimit;
    std::list<DWORD> m_ReboundLimit;
    // The static-skill set, filled from the static-skill table when first made.
    const std::set<int>& StaticSkills() const;
    // The attacker whose kill the target's death credits.
    void SetExpAttacker(CKVObject* attacker, CKVObject* target);

    mutable std::unique_ptr<std::set<int>> m_pStaticSkills;
};

// Skill classes by Excel ID: the plain attacks (1000001 to 1000005), the riding skill
// (1000006) and skill 1080035.
int IsSkillGenerally(int skillID);
int IsOnHorseSkill(int skillID);
int IsDunJiaTianShuSkill(int skillID);

// The library's skill manager.
extern CKVSkillNewMng g_KVSkillNewMng;
