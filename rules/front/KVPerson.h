#pragma once
// CKVPerson: a person (type 102: NPC, monster; the base of players) with the person's 155
// attributes, its fighting records, item panel status, experience, special states and the
// small state that the person rules read and write; the person rules extend it.

#include <cstdint>
#include <list>

#include "brelix/PointerArray.h"
#include "kelmor/TaggedAllocator.h"
#include "rules/front/AutoPanel.h"
#include "rules/front/KVObject.h"
#include "rules/front/PersonRecords.h"
#include "rules/records/CombatRecords.h"
#include "rules/records/RuleSmallRecords.h"

// The four phases of a mine cycle, each with its minimum and maximum duration in seconds.
struct SMineCycleRow
{
    int nMin[4] = {0, 0, 0, 0};
    int nMax[4] = {0, 0, 0, 0};
};

// The lists a person owns allocate under the person's tag.
template <class T>
using KVPersonList = std::list<T, kelmor::TaggedAllocator<T, "__ALLOC__KV_PERSON__H__">>;

class CKVPlayer;
class CKVRoom;

class CKVPerson : public CKVObject
{
public:
    static constexpr int ATTR_COUNT = 155;
    static constexpr int ITEM_PANEL_COUNT = 52;
    static constexpr int ATTR_STATE = 98;
    static constexpr int ATTR_AI_INTERVAL = 111;
    // Filled by CORE_Init.
    static BYTE m_AttrTypeTable[ATTR_COUNT];
    static constexpr int BASE_ATTR_COUNT = 6;
    // Base attributes of professions 0 to 5, filled by the data load from "Role_Attrib".
    static SBaseAttr m_BaseAttr[BASE_ATTR_COUNT];

    CKVPerson();
    // Frees the quick-bar entries.
    ~CKVPerson() override;

    void SetMineCycleRow(const SMineCycleRow& row) { m_MineCycleRow = row; }
    const SMineCycleRow& GetMineCycleRow() const { return m_MineCycleRow; }

    // A duration of the phase's row entry: minimum + rand() mod (maximum - minimum), so
    // from the minimum up to maximum - 1; 0 when both are equal or the phase is not 0-3.
    int RandomInRangeOf(int phase) const;
    // Advances the phase with fresh durations while the time reached lies before now, sets
    // the stamp to now and returns the time reached plus the last duration (the stored time
    // when nothing was drawn). Stops after a full cycle of four draws that added nothing.
    int64_t RollTimedItemValues(int& phase, int64_t& stamp) const;

    // Person virtual hooks; the bodies here are the defaults.
    virtual int OnGetSellGoods(DWORD id);
    virtual DWORD OnGetNpcTradeInfo(int kind, DWORD id);
    virtual int OnSetStallTimer();
    virtual int ShowInfo(int kind, UINT a, UINT b, UINT c);
    virtual void CloseStall(int reason);
    virtual void OnBeforeUseItem(DWORD itemID);
    virtual int IsCanUseSkillItemLgc(DWORD a, DWORD b);
    virtual void OnHPChange(int oldHP, int newHP);
    virtual void OnMPChange(int oldMP, int newMP);
    virtual void OnBeforeChaseTarget(CKVPerson* target, float x, float y);
    virtual void OnAfterBirth();
    virtual void OnDeadGetExp(CKVObject* killer, CKVObject** objects, int* values, int count, int* extra);
    virtual void OnChangeTaskValue(CKVObject** objects, int* values, int count);
    virtual void OnEffectChangeLgc(int a, int b, int c);
    // Resets the person for the rules of its scene; nothing here.
    virtual void PersonRe() {}

    // The person's item panel (ENUM_UI_PANEL 0 to 51). The person holds no item panels
    // until the panel rules give it some: the handle is empty.
    CAutoPanel GetItemPanel(int panel);
    // The room the person is in.
    CKVRoom* ThisRoom() const { return m_pThisRoom; }
    void SetThisRoom(CKVRoom* room) { m_pThisRoom = room; }
    // Attribute 1; -1 without it.
    int GetSceneID() const { return GetInt(1); }
    // Whether the player may mine this person; 0 until the mining rules say otherwise.
    int IfCanBeMining(const CKVPlayer* player) const;

    SEquipNeedAttChange& GetEquipNeedAttChange() { return m_EquipNeedAttChange; }
    // Stores the value when it is above 1.0, else 0; a type outside 0-3 is ignored.
    void SetEffectTempReplace(ENUM_EFFECT_TEMP_ATT_TYPE type, float value);
    // 0.0 for a type outside 0-3.
    float GetEffectTempReplace(ENUM_EFFECT_TEMP_ATT_TYPE type) const;
    // 1 when the stored value is above 0.5.
    int IsHaveEffectTempReplace(ENUM_EFFECT_TEMP_ATT_TYPE type) const
    {
        return GetEffectTempReplace(type) > 0.5f ? 1 : 0;
    }
    DWORD GetPlayerNowGhostPotKVID() const { return m_dwPlayerNowGhostPotKVID; }

    // Only the low 8 bits are kept.
    void SetHPMPTransfer(int value) { m_byHPMPTransfer = static_cast<uint8_t>(value & 0xFF); }
    int GetHPMPTransfer() const { return m_byHPMPTransfer; }
    void SetMonsterAttackPersonCRID(DWORD crid) { m_dwMonsterAttackPersonCRID = crid; }
    DWORD GetMonsterAttackPersonCRID() const { return m_dwMonsterAttackPersonCRID; }

    // The quick-bar entries (SShortcutData*, owned by the person).
    CPointerArray& GetShortcutDataList() { return m_ShortcutDataList; }
    // Appends a copy of the entry: 1, or 0 for null or when the list refuses it.
    int AddShortcutData(const SShortcutData* data);
    SSkillData& GetSkillData() { return m_SkillData; }
    const SSkillData& GetSkillData() const { return m_SkillData; }
    SPKData& GetPKData() { return m_PKData; }
    const SPKData& GetPKData() const { return m_PKData; }
    SBeAttackData& GetBeAttackData() { return m_BeAttackData; }
    const SBeAttackData& GetBeAttackData() const { return m_BeAttackData; }
    SSubeffectAbilityData& GetSubEffectAbilityData() { return m_SubEffectAbilityData; }
    const SSubeffectAbilityData& GetSubEffectAbilityData() const { return m_SubEffectAbilityData; }
    SSubeffectStatus& GetSubEffectStatusInfo() { return m_SubEffectStatus; }
    const SSubeffectStatus& GetSubEffectStatusInfo() const { return m_SubEffectStatus; }
    SSceneZone& GetSceneZone() { return m_SceneZone; }
    const SSceneZone& GetSceneZone() const { return m_SceneZone; }

    int IsInSafeZone() const { return (m_SceneZone.dwZoneFlags & SSceneZone::ZONE_SAFE) ? 1 : 0; }
    int IsInDiscardForbiddenZone() const
    {
        return (m_SceneZone.dwZoneFlags & SSceneZone::ZONE_DISCARD_FORBIDDEN) ? 1 : 0;
    }
    int IsInPKNoPunishZone() const { return 0; }

    void SetRecruitMaster(CKVMonsterMaster* master) { m_pRecruitMaster = master; }
    CKVMonsterMaster* GetRecruitMaster() const { return m_pRecruitMaster; }
    // Stores the tick count now.
    void SetLastTestEffectTime();
    DWORD GetLastTestEffectTime() const { return m_dwLastTestEffectTime; }

    SGSSaveInfo& GetGSSaveInfo() { return m_GSSaveInfo; }
    void SetPickupItemFlag(int flag) { m_nPickupItemFlag = flag; }
    int GetPickupItemFlag() const { return m_nPickupItemFlag; }
    KVPersonList<SKVPersonSubEffect>& GetPersonSubEffectList() { return m_PersonSubEffectList; }
    KVPersonList<SFireballEffect>& GetFireballEffectList() { return m_FireballEffectList; }
    int IsHaveFireballEffect() const { return m_FireballEffectList.empty() ? 0 : 1; }
    void SetFireballLastHitTime(DWORD time) { m_dwFireballLastHitTime = time; }
    DWORD GetFireballLastHitTime() const { return m_dwFireballLastHitTime; }

    void SetHaveKill(int killed) { m_bHaveKill = killed; }
    int IsHaveKill() const { return m_bHaveKill; }
    int IsDead() const { return m_bHaveKill; }
    // State 0 is 0 while the killed flag is set; otherwise 1 when attribute 98 equals the
    // state.
    int IsState(ENUM_PERSON_STATE state) const;
    float GetAIInterval() const { return GetFloat(ATTR_AI_INTERVAL); }

    void SetPersonType(int type) { m_nPersonType = type; }
    int GetPersonType() const { return m_nPersonType; }
    int IsPersonSummon() const
    {
        return m_nPersonType == 3 || m_nPersonType == 4 || m_nPersonType == 5 || m_nPersonType == 7 ? 1 : 0;
    }
    int IsHireling() const { return m_nPersonType == 8 ? 1 : 0; }
    int IsPersonSummonNoHit() const { return m_nPersonType == 7 ? 1 : 0; }

    // 0 for a panel outside 0-51.
    int GetItemPanelStatus(int panel) const;

    int64_t GetExp() const { return m_n64Exp; }
    void SetExpEx(int64_t exp) { m_n64Exp = exp; }
    int64_t GetDebtExp() const { return m_n64DebtExp; }
    void SetDebtExp(int64_t exp) { m_n64DebtExp = exp; }
    KVPersonList<STeamExpInfo>& GetTeamExpList() { return m_TeamExpList; }
    void TeamExpListClear() { m_TeamExpList.clear(); }

    // Special states 0-4; other states are refused (setters ignore them, getters give -1).
    // The time only ever rises here.
    void SetSpecialStateTime(int state, int time);
    int GetSpecialStateTime(int state) const;
    void SetSpecialStatePersonCRID(int state, DWORD crid);
    DWORD GetSpecialStatePersonCRID(int state) const;
    // 1 when the state's time is at least 1.
    int IsSpecialState(int state) const { return GetSpecialStateTime(state) >= 1 ? 1 : 0; }

    void SetBirthItemKVID(DWORD id) { m_dwBirthItemKVID = id; }
    DWORD GetBirthItemKVID() const { return m_dwBirthItemKVID; }

    // The first skill slot 0-23 holding the skill ID; -1 when none.
    int FindSkillIndex(int skillID) const;

    // The two current skills of a player (kept in the skill record's two further ints):
    // which != 0 sets the first, 0 the second. Other persons are not changed.
    void SetCurrentSkillID(int which, int skillID);
    // Attribute 5 (HP) and 7 (MP) as the person's scale values; 10000 each at first.
    void SetHPScaleValue(int value) { m_nHPScale = value; }
    void SetMPScaleValue(int value) { m_nMPScale = value; }
    int GetHPScaleValue() const { return m_nHPScale; }
    int GetMPScaleValue() const { return m_nMPScale; }
    // Recomputes the derived attributes after a set-up; nothing here.
    virtual void UpdateAttr();
    // The NPC table's resentful-spirit switch and model; a player gives 0 and -1.
    void CanBurstResentfulSpirit(int flag) { m_bCanBurstResentfulSpirit = flag; }
    int CanBurstResentfulSpirit() const;
    void ResentfulSpiritGraphicModelID(int id) { m_nResentfulSpiritModelID = id; }
    int ResentfulSpiritGraphicModelID() const;
    // Milliseconds before the dead body is removed; only values above 0 are stored.
    CKVPerson* SetDeadDelayTime(int time);
    int GetDeadDelayTime() const { return m_nDeadDelayTime; }

private:
    static bool IsSpecialStateIndex(int state) { return state >= 0 && state < PERSON_SPECIAL_STATE_COUNT; }

    struct SSpecialState
    {
        int nTime = -1;
        DWORD dwCRID = 0xFFFFFFFFu;
    };

    SMineCycleRow m_MineCycleRow;
    SEquipNeedAttChange m_EquipNeedAttChange;
    float m_fEffectTempReplace[EFFECT_TEMP_ATT_COUNT] = {};
    DWORD m_dwPlayerNowGhostPotKVID = 0xFFFFFFFFu;
    CPointerArray m_ShortcutDataList;
    SPKData m_PKData;
    SBeAttackData m_BeAttackData;
    SSkillData m_SkillData;
    SSubeffectAbilityData m_SubEffectAbilityData;
    SSubeffectStatus m_SubEffectStatus;
    uint8_t m_byHPMPTransfer = 0;
    DWORD m_dwMonsterAttackPersonCRID = 0xFFFFFFFFu;
    SSceneZone m_SceneZone;
    CKVMonsterMaster* m_pRecruitMaster = nullptr;
    DWORD m_dwLastTestEffectTime = 0;
    uint8_t m_byItemPanelStatus[ITEM_PANEL_COUNT] = {};
    int m_nPersonType = 2;
    SGSSaveInfo m_GSSaveInfo;
    KVPersonList<SKVPersonSubEffect> m_PersonSubEffectList;
    int m_nPickupItemFlag = 0;
    DWORD m_dwFireballLastHitTime = 0;
    KVPersonList<SFireballEffect> m_FireballEffectList;
    int m_bHaveKill = 0;
    int64_t m_n64Exp = 0;
    int64_t m_n64DebtExp = 0;
    SSpecialState m_SpecialState[PERSON_SPECIAL_STATE_COUNT];
    KVPersonList<STeamExpInfo> m_TeamExpList;
    DWORD m_dwBirthItemKVID = 0xFFFFFFFFu;
    int m_nHPScale = 10000;
    int m_nMPScale = 10000;
    int m_bCanBurstResentfulSpirit = 0;
    int m_nResentfulSpiritModelID = -1;
    int m_nDeadDelayTime = 0;
    CKVRoom* m_pThisRoom = nullptr;
};
