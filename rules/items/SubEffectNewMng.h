#pragma once
// CKVSubEffectNewMng: the effect table built from the sub-effect data table (one record per
// row, in row order, owned by the manager), the lookups by ID and index, the value of a
// record, and the classification and names of effect types. A server builds the table at
// start-up; a client leaves it empty, so its lookups answer null.

#include <cstdint>

#include "brelix/PointerArray.h"
#include "rules/front/person/SubEffectRecords.h"
#include "win32/types.h"

class CExcelTableMng;
class CKVObject;

class CKVSubEffectNewMng : public CPointerArray
{
public:
    static CKVSubEffectNewMng* m_pSubEffectNewMng;
    static constexpr DWORD m_dwMaxSubEffectNum = 600;

    CKVSubEffectNewMng();
    ~CKVSubEffectNewMng() override;
    CKVSubEffectNewMng(const CKVSubEffectNewMng&) = delete;
    CKVSubEffectNewMng& operator=(const CKVSubEffectNewMng&) = delete;

    // Appends one record per table row (columns 0 to 5: effect ID, value kind, the third
    // int field, base, growth, effect type). 0 for a null table, else 1.
    int Build(CExcelTableMng* table);
    // Deletes every record and gives back the storage.
    void Release();

    // The record at a position; null at or past the record count.
    SKVSubEffect* GetEffectByIndex(DWORD index) const;
    // The first record, in table order, with that effect ID; null for an ID below 1.
    SKVSubEffect* GetEffectByID(int effectID) const;

    // Draws the seed in [-127, 127] unless keepSeed is set, then sets the record's value
    // from the value formula with the record's fields and slot code, sub-effect ID, hero
    // stars and item ID. A null record is left alone.
    static void CalculateEffectValue(SKVSubEffect* effect, int slotCode, int subEffectID, unsigned char heroStars,
                                     unsigned long itemID, int keepSeed);

    // 1 when both records carry the same value, parameter, seed, value kind, third field,
    // effect type, the two fields after it and caster; the effect ID, base and growth are
    // not compared. 0 when either is null.
    static int IsEqual(const SKVPersonSubEffect* a, const SKVPersonSubEffect* b);

    // Effect type classes.
    static int IsItemAttrEffectExp(int type);
    static int IsItemAttrEffectErp(int type);
    static int IsItemAttrEffectSelf(int type);
    static int IsItemAttrEffectOther(int type);
    static int IsItemAttrEffect(int type);
    static int IsSwitchEffect(int type);
    static int IsLgcUseEffect(int type);
    static int IsSummonEffect(int type);
    static int IsFireballEffect(int type);
    static int IsSkillforReinforce(int type);
    static int IsPersonAttrEffect(int type);
    static int IsUndoAttrEffect(int type);
    static int IsUseSkillEffect(int type);
    static int IsSkillAttrEffect(int type);

    // The GBK name of an effect type; "未知属性类型" for a type without one. Never null.
    static const char* GetEffectNameByType(int type);

    // ---- effect properties of persons (SubEffectProps.cpp) ----
    // The property of the effect type on a person: the base part with baseFlag, else the
    // part effects add (the multiply slot with mulFlag where a type keeps one). 0 for a
    // non-person, a null pointer and a type without a property.
    float GetEffectProp(CKVObject* person, int type, int mulFlag, int baseFlag);
    // Writes the property and sends its change code; value receives what the family
    // computes. delta (the factor - 1 of a multiplicative effect) counts only with mulFlag
    // and without baseFlag. recalc recomputes derived attributes after a primary attribute.
    void SetEffectProp(CKVObject* person, int type, float& value, int mulFlag, int baseFlag, float delta, int recalc);
    // The form above on the target with recalc 1; then, for type 1 between two different
    // persons, value receives the MP the target lost and message 1045 reports it.
    void SetEffectProp(CKVObject* caster, CKVObject* target, int type, float& value, int mulFlag, int baseFlag,
                       float delta);
    // The earlier form: summed types add the delta to the multiplier sum but write the value as
    // given, 40-43 always recompute, 501-515 only clear their attribute, and multiply slots
    // take the value instead of summing the delta.
    void SetEffectPropEx(CKVObject* person, int type, float& value, int mulFlag, int baseFlag, float delta);
    // Adds to the additive sum of a summed type (40-66, 68, 69, 78); a sum below 0.001
    // becomes 0. The flag is not read.
    void SetAddValue(CKVObject* person, int type, float value, int flag = 0);
    // Message 1011 {code, id} to the host while gpKVCmdCentral is installed.
    static void SendPropChangeMsg(int code, int id);
    // The earlier rescale of a multiplicative record A against record B of a summed type
    // 40-69, where the multiplier sum held converted amounts. Nothing when both share a caster.
    void ReSetMultiValue(CKVObject* person, SKVPersonSubEffect* a, SKVPersonSubEffect* b, int flag);

    // ---- applying person sub-effects (SubEffectApply.cpp) ----
    // Applies the record to the target: 1 when handled, 0 when refused (a null or non-person
    // target, a null or free record, a once record already applied, a multiplicative
    // multi-time record that cannot turn additive). x and y place a summon; heroStars feed
    // the value formula of records that recompute their value.
    int UseEffect(CKVObject* caster, CKVObject* target, SKVPersonSubEffect* record, float x, float y,
                  unsigned char heroStars);
    // Reverts the record on the target and frees it (mode -1): 1, or 0 for a non-person target
    // or a null or free record. Experience, prestige, summons and item effects stay. The caster
    // is not read; recalc goes to SetEffectProp.
    int UnDoEffect(CKVObject* caster, CKVObject* target, SKVPersonSubEffect* record, int recalc);
    // The additive amount equal to the factor for the type on the person: (factor - 1) times
    // the property where the type scales one, (factor - 1) for the summed and paired types, 0
    // for other types and non-persons.
    float ChangeMultiToAdd(CKVObject* person, int type, float factor);
    // Turns a multiplicative multi-time record on HP, MP, stamina or hunger (types 0, 1, 2, 75)
    // into an additive one of (value - 1) times the pool. 1 when done or nothing needs doing,
    // 0 for a null argument or a record of another type that would need it.
    int ChangeMutilTimeEffectToAdd(CKVObject* person, SKVPersonSubEffect* record, unsigned char heroStars);
    // Turns the person's state of a switch effect type on or off.
    void ChangeSwitchEffectProp(CKVObject* person, int type, int on);

    // ---- effects on items (SubEffectItemEffects.cpp) ----
    // Whether the effect may change the target item: 1 (also for an effect that changes no
    // item), or 0 with errorType -2 (no item or record), -5 (not an effect on another item
    // without self), -4 (not the self type 22 with self), or the effect type with reason 1
    // (nothing left to improve) or 2 (the item cannot take it).
    int IsCanUseItemEffect(CKVObject* target, const SKVSubEffect* effect, int self, int& errorType, int& reason);
    // Recomputes the effect's value with the target's hero stars and applies it (negated with
    // negate) to the target item: 1, or 0 when the effect does not suit self or the target.
    int UseItemEffect(CKVObject* target, int slot, SKVSubEffect* effect, int self, int negate);
    // IsCanUseItemEffect for every flagged effect of the source but those of IDs -1 and 41.
    int IsCanAddItemEffectToItem(CKVObject* target, CKVObject* source, int& errorType, int& reason);
    // Applies the source's flagged effects to the target. code % 100 is the mode (1 self when
    // the target is the source, all slots; 2 self; 3 self and negated; others neither) and
    // code / 100 the one slot to apply (unless the source is a gem of two or more attributes);
    // with flag41 only the effect of ID 41 applies, without it that one never. Stamp items and
    // runes offer every flagged slot. 0 unless both are items.
    int AddItemEffectToItem(CKVObject* target, CKVObject* source, int flag41, int code);

    int GetIsCanAddSkillLevel() const { return m_bCanAddSkillLevel; }

    // 1 after an effect of the skill-level types was applied, 0 after one was undone.
    int m_bCanAddSkillLevel = 0;

private:
    // SetEffectProp, or its earlier form.
    void WriteEffectProp(CKVObject* person, int type, float& value, int mulFlag, int baseFlag, float delta, int recalc,
                         int earlier);
};
