#pragma once
// CKVPerson: a person (type 102: NPC, monster, summon, hireling; the base of players) with
// the person's 155 attributes, its fighting records, item panels, experience, special
// states and the small state that the person rules read and write. Persons live only in
// a game server's world; every message they send goes through gpKVCmdCentral and is
// skipped while it is null.

#include <cstdint>
#include <functional>
#include <list>
#include <set>
#include <vector>

#include "base/math/TruncToInt.h"
#include "brelix/PointerArray.h"
#include "kelmor/TaggedAllocator.h"
#include "rules/front/KVObject.h"
#include "rules/front/person/AutoPanel.h"
#include "rules/front/person/NpcInquiry.h"
#include "rules/front/person/PersonRecords.h"
#include "rules/front/person/StaticSkillState.h"
#include "rules/front/save/LoadFileType.h"
#include "rules/records/CombatRecords.h"
#include "rules/records/RuleSmallRecords.h"
#include "rules/services/KVAttribute.h"

// The four phases of a mine cycle, each with its minimum and maximum duration in seconds,
// and the mine row's chance and trait key of each phase. The template ID is -1 when the
// mine information table has no row for the mine.
struct SMineCycleRow
{
    int nMin[4] = {0, 0, 0, 0};
    int nMax[4] = {0, 0, 0, 0};
    float fChance[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int nTraitKey[4] = {-1, -1, -1, -1};
    int nTemplateID = -1;
};

// The lists a person owns allocate under the person's tag.
template <class T>
using KVPersonList = std::list<T, kelmor::TaggedAllocator<T, "__ALLOC__KV_PERSON__H__">>;
using KVHitPersonHPList = std::list<SHitPersonHPData, kelmor::TaggedAllocator<SHitPersonHPData, "SHitPersonHPData">>;

class CKVItem;
class CKVNewSkill;
class CKVPlayer;
class CKVRoom;

class CKVPerson : public CKVObject
{
    friend class CConstAutoPanel;

public:
    static constexpr int ATTR_COUNT = 155;
    static constexpr int ITEM_PANEL_COUNT = 52;
    static constexpr int ATTR_STATE = 98;
    static constexpr int ATTR_AI_INTERVAL = 111;
    static constexpr int EFFECT_SWITCH_COUNT = 11;
    static constexpr int EFFECT_MODIFIER_COUNT = 30;
    // The effect type of experience per kill (a paired type).
    static constexpr int EFFECT_EXP_PER_KILL = 70;
    static constexpr int MAX_HIT_RECORDS = 300;
    static constexpr int MAX_TEAM_EXP_ENTRIES = 30;
    // Levels from here wait for mission 26100, as does experience past level 210's threshold.
    static constexpr int MISSION_LEVEL_GATE = 159;
    static constexpr int MISSION_EXP_GATE_LEVEL = 210;
    static constexpr int LEVEL_GATE_MISSION = 26100;
    // Filled by CORE_Init.
    static BYTE m_AttrTypeTable[ATTR_COUNT];
    static constexpr int BASE_ATTR_COUNT = 6;
    // Base attributes of professions 0 to 5, filled by the data load from "Role_Attrib".
    static SBaseAttr m_BaseAttr[BASE_ATTR_COUNT];

    // A fresh person: the members at their first values, the mine cycle drawn, then Destroy.
    CKVPerson();
    // Destroy, then the members go.
    ~CKVPerson() override;

    // ---- lifecycle ----
    // The defaults of a new NPC or monster (after CKVObject::Create).
    void Create() override;
    // Kinds 1 (resentful spirit), 2 (monster made by hand) and 3 (mercenary) take the named
    // attribute set of the Excel ID's NPC row; then CKVObject::Create (para) runs.
    void Create(const StructCreatePara* para) override;
    // Back to a fresh state for what it touches: no quick-bar entries, no members, type 2,
    // no summon master, no sub-effects, no team experience; then CKVObject::Destroy. May run
    // more than once.
    void Destroy() override;
    // The object block, the count of integer records, the records and the trailing length of
    // this part; Load answers -1 at the first short read, keeping the records read so far.
    int Load(char* buffer, int size) override;
    int Save(char* buffer, int size) override;
    int GetSaveSize() override;
    void Init(CKVObject* object) override;
    void Fini(CKVObject* object) override;

    // ---- person virtual hooks; the bodies here are the defaults ----
    virtual float GetStaminaExpend(float seconds);
    virtual int OnInquiry(int option);
    // Opens a trade of the NPC with the current player (KVPlayerNpcTrade.cpp): 1, else 0.
    virtual int BeginNPCTrade(int netID, DWORD kind);
    virtual int OnGetSellGoods(DWORD id);
    virtual DWORD OnGetNpcTradeInfo(int kind, DWORD id);
    virtual int OnSetStallTimer();
    // A stall request of the NPC: writes 900 into `value` and returns 0 here.
    virtual int OnRequestStall(int index, int& value);
    virtual int ShowInfo(int kind, UINT a, UINT b, UINT c);
    virtual void CloseStall(int reason);
    virtual void AftEndNpcInquiry(int a, int b);
    // Experience gain of the person (see DoGetExp in KVPersonExp.cpp).
    virtual int64_t DoGetExp(int64_t gain, ENUM_PERSON_GET_EXP_TYPE type, const StructDoGetExpPara& para, int levelUp,
                             int force);
    virtual void ChangeAttForZone();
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
    // The character file: only players have one; a person answers -100 and touches nothing.
    using CKVObject::Serialize;
    virtual int Serialize(CBXArchive& ar, ENUM_LOAD_FILE_TYPE type);

    // ---- state, identity and links ----
    // Attribute 98 := state, 57 := state != 0; message 1012 {0, CRID} and notice 39. 1.
    int SetState(ENUM_PERSON_STATE state);
    // State 0 is 0 while the killed flag is set; otherwise 1 when attribute 98 equals the
    // state.
    int IsState(ENUM_PERSON_STATE state) const;
    // Attribute 112; a change sends notice 160, an unchanged value nothing.
    void SetPersonHide(int hide);
    int IsPersonHide() const { return GetInt(112); }
    // Attribute 1; -1 without it.
    int GetSceneID() const { return GetInt(1); }
    // The room the person is in.
    CKVRoom* ThisRoom() const { return m_pThisRoom; }
    void SetThisRoom(CKVRoom* room) { m_pThisRoom = room; }
    CKVChildren* GetMember() { return &m_Member; }
    // A child object of the index under this person (count objects, the last returned).
    CKVObject* SetObject(const char* alias, int count);
    // Only a player (103) can be a summon master: its CRID and global ID are kept and 1
    // returned; anything else gives 0 and keeps the previous master.
    int SetSummonMaster(CKVPerson* master);
    // The summoning player while it is the one remembered (same CRID and global ID) and,
    // with sameSceneOnly, alive in this person's scene; a master not found that way is
    // forgotten. Without one: null with nullIfNone, else this person.
    CKVPerson* GetSummonMaster(int sameSceneOnly, int nullIfNone);
    DWORD GetSummonMasterCRID() const { return m_dwSummonMasterCRID; }
    DWORD GetSummonMasterGlobalID() const { return m_dwSummonMasterGlobalID; }
    // Attribute 135 when 0 or more; else the nation of the scene of the parent room, stored
    // (-1 when room or scene record is missing; a player whose scene has none is reported and
    // gets -2 stored).
    int GetNpcNationID();
    int CreateGSPerson(int) { return 0; }
    // Recomputes the derived attributes after a set-up; nothing here.
    virtual void UpdateAttr();
    // Attribute 111 := seconds held to "NpcAIThinkInterval_Min" .. "NpcAIThinkInterval_Max".
    void SetAIInterval(float seconds);
    float GetAIInterval() const { return GetFloat(ATTR_AI_INTERVAL); }

    void SetPersonType(int type) { m_nPersonType = type; }
    int GetPersonType() const { return m_nPersonType; }
    int IsPersonSummon() const
    {
        return m_nPersonType == 3 || m_nPersonType == 4 || m_nPersonType == 5 || m_nPersonType == 7 ? 1 : 0;
    }
    int IsHireling() const { return m_nPersonType == 8 ? 1 : 0; }
    // The player whose CRID is attribute 128 (the hirer of a hireling); null when there is
    // none, and callers stand the person for itself then (HirelingItem.cpp).
    CKVPlayer* GetHirer() const;
    int IsPersonSummonNoHit() const { return m_nPersonType == 7 ? 1 : 0; }
    void SetCharacterStatus(uint8_t status) { m_byCharacterStatus = status; }
    uint8_t GetCharacterStatus() const { return m_byCharacterStatus; }
    void SetSkillLevelFlag(int flag) { m_nSkillLevelFlag = flag; }
    int GetSkillLevelFlag() const { return m_nSkillLevelFlag; }
    void SetHaveKill(int killed) { m_bHaveKill = killed; }
    int IsHaveKill() const { return m_bHaveKill; }
    int IsDead() const { return m_bHaveKill; }
    void SetBirthItemKVID(DWORD id) { m_dwBirthItemKVID = id; }
    DWORD GetBirthItemKVID() const { return m_dwBirthItemKVID; }
    // Milliseconds before the dead body is removed; only values above 0 are stored.
    CKVPerson* SetDeadDelayTime(int time);
    int GetDeadDelayTime() const { return m_nDeadDelayTime; }
    // The NPC table's resentful-spirit switch and model; a player gives 0 and -1.
    void CanBurstResentfulSpirit(int flag) { m_bCanBurstResentfulSpirit = flag; }
    int CanBurstResentfulSpirit() const;
    void ResentfulSpiritGraphicModelID(int id) { m_nResentfulSpiritModelID = id; }
    int ResentfulSpiritGraphicModelID() const;
    // The integer records of the person's save block.
    KVPersonList<CKVAttributeInt>& GetAttribIntList() { return m_AttribIntList; }

    // ---- mines ----
    void SetMineCycleRow(const SMineCycleRow& row) { m_MineCycleRow = row; }
    const SMineCycleRow& GetMineCycleRow() const { return m_MineCycleRow; }
    // A duration of the phase's row entry: minimum + rand() mod (maximum - minimum), so
    // from the minimum up to maximum - 1; 0 when both are equal or the phase is not 0-3.
    int RandomInRangeOf(int phase) const;
    // Advances the phase with fresh durations while the time reached lies before now, sets
    // the stamp to now and returns the time reached plus the last duration (the stored time
    // when nothing was drawn). Stops after a full cycle of four draws that added nothing.
    int64_t RollTimedItemValues(int& phase, int64_t& stamp) const;
    ENUM_MINE_CYCLE GetMineCycle() const { return m_eMineCycle; }
    // The previous cycle.
    ENUM_MINE_CYCLE SetMineCycle(ENUM_MINE_CYCLE cycle);
    int GetMiningPlayer() const { return m_nMiningPlayer; }

    // ---- frame logic and monster skills (KVPersonFrame.cpp) ----
    static constexpr int MONSTER_SKILL_SLOTS = 16;
    // Class 1: effects, special states, cool-downs, statuses, regeneration with hunger and
    // the HP/MP unit notices. Class 2: a mine's cycle.
    void LogicFrame(int frameClass) override;
    // Each index operation refuses players, an index outside 0-15 and an unusable slot (0).
    int SetMonsterDefaultSkillIndex(int index);
    int GetMonsterDefaultSkillIndex() const { return m_MonsterSkill.nDefaultIndex; }
    // Mode 0: for a number of uses (added to those left while some are left); mode 1: for
    // the seconds. 1, or 0 for another mode.
    int SetMonsterCurrentSkillIndex(int index, int mode, int uses, int seconds);
    int GetMonsterCurrentSkillIndex() const { return m_MonsterSkill.nCurrentIndex; }
    // After a use of the current skill: back to the default when its uses or time are spent.
    void ResetMonsterCurrentSkill();
    // Mode 2 the once bit, 3 active and not once, else the active bit; 0 for an unusable slot.
    int IsMonsterSkillActive(int index, int mode) const;
    int SetMonsterMoraleSkillOpen(int index, int open);
    int IsMonsterMoraleSkillOpen(int index) const;
    // Message 1087 (action 2) for every open morale skill, then none is open.
    void CloseMonsterMoraleSkill();
    // Sets the slot's active bit (and its once bit for a morale skill) or clears both: 1; 0
    // for a player, an unusable slot or a slot whose skill object is missing.
    int SetMonsterSkillActive(int index, int on);
    // Uses the morale skills not yet open, then the current skill, else the first usable
    // active skill (message 1087 action 1); a self-target skill targets the monster itself.
    void SetMonsterUseSkill(CKVObject* target);
    // 1 when the skill object's unit at the level, its first attack and the skill manager
    // allow the use on the target.
    int IsCanMonsterUseSkill(CKVNewSkill* skill, int level, CKVObject* target);
    // Stores the person's CRID as the target: 1; 0 for null.
    int SetMonsterAttackerPlayer(const CKVPerson* person);
    // A player: 1; another person: the skill ID of its default slot (-1 outside the vector).
    int GetDefaultSkillID() const;
    // A player's current skills (which != 0 the first; 0 the second, taking the first while
    // 0 or less); another person: its default skill.
    int GetCurrentSkillID(int which);

    // ---- static skills (KVPersonStatic.cpp) ----
    // Holds the state, then asks DoAddStaticSkill; a refusal erases it again (also when it
    // was held before): 0, else 1.
    int AddStaticSkill(const SStaticSkillState& state, void* data);
    // 1 for a state not held; a person or player whose DoRemoveStaticSkill refuses keeps it
    // (0); else it goes (1).
    int RemoveStaticSkill(const SStaticSkillState& state, void* data);
    // A source above 0 asks for that state; 0 or less for any source from 24 down to 0.
    int IsHaveStaticSkill(int skillID, int source) const;
    // Stores the sources 0-24 holding the skill (at most the capacity, cut to 25) and
    // returns how many hold it; -1 for a null array or a capacity of 0.
    int EnumStaticSkillByExcelID(int skillID, int* sources, int capacity) const;
    // The hooks of AddStaticSkill and RemoveStaticSkill: a person refuses (0).
    virtual int DoAddStaticSkill(const SStaticSkillState& state, void* data);
    virtual int DoRemoveStaticSkill(const SStaticSkillState& state, void* data);

    // ---- NPC ghosts and mines (KVPersonMine.cpp) ----
    // A mine claim lasts this many seconds.
    static constexpr int64_t MINING_CLAIM_SECONDS = 3000;
    // Reads the mine information row of the person's template ID (attribute 0); the row's
    // template ID, -1 when there is none (the row then holds the empty cells).
    int ReadMineRow(SMineCycleRow& row) const;
    // Claims the mine for the player unless another claim of at most 3000 s stands; the
    // claimer after the call.
    int SetMiningPlayer(int globalID);
    void ClrMiningPlayer() { m_nMiningPlayer = -1; }
    int IfHaveMiningPlayer() const { return m_nMiningPlayer != -1 ? 1 : 0; }
    // 0 unless the person is a mine (attribute 137 = 3); 1 for the claimer, without a
    // claimer, or when the claim is more than 3000 s old.
    int IfCanBeMining(const CKVPlayer* player) const;
    // Advances the cycle past now with fresh durations of the mine row; the cycle. Without a
    // row nothing changes.
    ENUM_MINE_CYCLE ReCalcMineCycle();
    int64_t GetMineLastChangeTime() const { return m_tMineLastChange; }
    int64_t GetMineNextChangeTime() const { return m_tMineNextChange; }
    // The NPC's ghost claim: a player person refuses (0); another claimer's live claim
    // refuses; else the player holds it for "NPCGhostSkillTime" ms. 1 when claimed.
    int SetNpcGhostData(DWORD playerGlobalID);
    // 1 when the player holds a live claim.
    int IsCanGetNpcGhost(DWORD playerGlobalID) const;
    // The claimer's pot takes the NPC's ghost (two during random activity 8): 1 when all
    // went in; pack 13372 with sub-kind 15, or 16 when some or all stayed out (then 0).
    int SuckGhostFormNpc();
    // A monster of the Excel ID, made by hand, at the person's position in its scene; the
    // object, or null when the position is unknown or nothing was placed.
    CKVObject* CreateMonsterByOwnerPos(int excelID, const char* alias) const;
    // The praise of the praise table handed to the player (CKVPlayer::AddPraise): 1 when
    // accepted; 0 for a null player, praise 0 or a praise the table does not have.
    int AddOnePlayerPraisWithEffect(CKVPlayer* player, DWORD praiseID);
    // Takes the sub-effects of the praise's row off the player.
    void DelOnePlayerPraiseEffect(CKVPlayer* player, DWORD praiseID);
    // At an NPC: the current player opens the faction list (KVPlayerCallboard.cpp).
    void OpenFactionList();
    // At an NPC: the current player opens the room's callboard (KVPlayerCallboard.cpp).
    void OpenCallboard(DWORD id);

    // ---- effects and fighting records ----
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
    // Switch counters 0 to 10: set to the value, or (relative) one up for a value other than
    // 0 and one down for 0. Other types are ignored.
    void SetEffectSwitchStatus(int type, int value, int relative);
    // 1 while the counter is above 0; a negative counter is reported and reads 0.
    int GetEffectSwitchStatus(int type) const;
    // The three rows of effect modifiers by modifier index 0 to 29: the percentage sums, the
    // cached products and the flat additions.
    float* GetEffectMulSum() { return m_afEffectMulSum; }
    float* GetEffectMulPart() { return m_afEffectMulPart; }
    float* GetEffectAddSum() { return m_afEffectAddSum; }
    // Effect values kept in the person, all 0 at construction. Plain values: types 54-56,
    // 74, 76, 77, 84, 92, 307, 308, 410, 411. Paired types 67, 70-73, 301-304, 516-521: an add
    // slot (one shared by 73 and 301-304) and a multiply slot. Requirement reductions: types
    // 10-14. Other types read 0 and are not kept.
    float GetEffectPlainValue(int type) const
    {
        const int i = EffectPlainIndex(type);
        return i < 0 ? 0.0f : m_afEffectPlain[i];
    }
    void SetEffectPlainValue(int type, float value)
    {
        const int i = EffectPlainIndex(type);
        if (i >= 0) m_afEffectPlain[i] = value;
    }
    float GetEffectPairAdd(int type) const
    {
        const int i = EffectPairAddIndex(type);
        return i < 0 ? 0.0f : m_afEffectPairAdd[i];
    }
    void SetEffectPairAdd(int type, float value)
    {
        const int i = EffectPairAddIndex(type);
        if (i >= 0) m_afEffectPairAdd[i] = value;
    }
    float GetEffectPairMul(int type) const
    {
        const int i = EffectPairMulIndex(type);
        return i < 0 ? 0.0f : m_afEffectPairMul[i];
    }
    void SetEffectPairMul(int type, float value)
    {
        const int i = EffectPairMulIndex(type);
        if (i >= 0) m_afEffectPairMul[i] = value;
    }
    // The reductions of types 10-14 are the first five requirement modifiers (level,
    // strength, wisdom, constitution, dexterity).
    int GetEffectNeedReduce(int type) const
    {
        return type >= 10 && type <= 14 ? m_EquipNeedAttChange.nValue[type - 10] : 0;
    }
    void SetEffectNeedReduce(int type, int value)
    {
        if (type >= 10 && type <= 14) m_EquipNeedAttChange.nValue[type - 10] = value;
    }
    // Pack 13547 {-1, -1, -1} with the seven requirement modifiers (28 bytes) to a player's
    // client; nothing for other persons.
    void SendEquipNeedAttChange();
    // The experience per kill of effect type 70, read from its two slots: the addition is the
    // add slot (kept as an int), the multiplier 1 + the multiply slot (the slot sums each
    // effect's factor - 1). Without an effect they are 0 and 1.0.
    float GetEffectExpMultiple() const { return 1.0f + GetEffectPairMul(EFFECT_EXP_PER_KILL); }
    int GetEffectExpAddition() const { return TruncToInt32(GetEffectPairAdd(EFFECT_EXP_PER_KILL)); }
    DWORD GetPlayerNowGhostPotKVID() const { return m_dwPlayerNowGhostPotKVID; }

    // Only the low 8 bits are kept.
    void SetHPMPTransfer(int value) { m_byHPMPTransfer = static_cast<uint8_t>(value & 0xFF); }
    int GetHPMPTransfer() const { return m_byHPMPTransfer; }
    SMonsterSkillState& GetMonsterSkillState() { return m_MonsterSkill; }
    void SetMonsterAttackPersonCRID(DWORD crid) { m_dwMonsterAttackPersonCRID = crid; }
    DWORD GetMonsterAttackPersonCRID() const { return m_dwMonsterAttackPersonCRID; }

    // The quick-bar entries (SShortcutData*, owned by the person), keyed by bar, x and y.
    CPointerArray& GetShortcutDataList() { return m_ShortcutDataList; }
    // An empty bar: 50 slots, not packed, growing by 128.
    void BuildShortcutData();
    // Frees every entry and empties the bar.
    void ClearShortcutData();
    // The entry of the same key takes the new link fields; else a copy is appended. 1, or 0
    // for null or when the list refuses it.
    int AddShortcutData(const SShortcutData* data);
    // Removes and frees the entry of the same key: 1, or 0 when there is none.
    int DelShortcurData(const SShortcutData* data);

    // ---- skills and cool-downs (KVPersonSkill.cpp) ----
    static constexpr int TIMED_LIST_COUNT = 2;
    // The first skill object in slots 0 to 21 with the Excel ID; null when none.
    CKVNewSkill* GetSkillByExcelID(int excelID) const;
    // 1 when the skill (in slots 0 to 23) may be used again; 0 while cooling, for a skill in
    // no slot and for null. A player whose cool-down switch is 0 is always ready.
    int IsCoolDown(const CKVNewSkill* skill) const;
    // 1 when the item's kind or group is not cooling (expired entries go on the way); 0
    // while it cools or for null.
    int IsCoolDown(const CKVItem* item);
    // Starts the cool-down of the skill's slot (0 to 19): its interval for the slot's level
    // with the person's addition and factor, held to "SkillCoolingLimit" and 0 .. 3000 s.
    void OnUseSkill(const CKVNewSkill* skill);
    // Appends the item's cool-down entry; past 500 entries the oldest goes (reported).
    void OnUseItem(const CKVItem* item);
    // Replaces the entry of the key with a group entry of the seconds.
    void OnUseItemByRelive(int key, float seconds);
    // Counts the two timed lists down; the player adds its counters.
    virtual void LogicCoolDown(float seconds);
    void ClearSkillCoolDown();
    void ClearItemCoolDown();
    // The two timed lists {value, seconds left}.
    KVPersonList<STimedValue>& GetTimedList(int list) { return m_TimedList[list & 1]; }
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
    // A held effect counts one more hit, another one is added; refused (0, reported) once
    // 11 effects are held, and for -1.
    int SetFireballEffect(int effectID);
    // Queues the removal of the effect as a logic task of the refresh manager: 1; 0 without
    // a refresh manager.
    int ClearFireballEffect(int effectID);
    // The queued removal: the first entry of the ID goes, whatever its count; reported when
    // there is none.
    void RemoveFireballEffect(int effectID);
    // 0 without burning effects; else 1 once "FireballSkillTime" ms have passed since the
    // last burning hit.
    int IsCanFireballHit() const;
    int IsHaveFireballEffect() const { return m_FireballEffectList.empty() ? 0 : 1; }
    void SetFireballLastHitTime(DWORD time) { m_dwFireballLastHitTime = time; }
    DWORD GetFireballLastHitTime() const { return m_dwFireballLastHitTime; }
    KVPersonList<SItemCoolDown>& GetItemCooldownList() { return m_ItemCooldownList; }

    // Special states 0-4; other states are refused (setters ignore them, getters give -1).
    // The time only ever rises here.
    void SetSpecialStateTime(int state, int time);
    int GetSpecialStateTime(int state) const;
    // Sets the time as read from a character file (SetSpecialStateTime only raises it).
    void LoadSpecialStateTime(int state, int time);
    void SetSpecialStatePersonCRID(int state, DWORD crid);
    DWORD GetSpecialStatePersonCRID(int state) const;
    // 1 when the state's time is at least 1.
    int IsSpecialState(int state) const { return GetSpecialStateTime(state) >= 1 ? 1 : 0; }
    // A non-player immune to beat-back is neither beaten back nor given special states by hits.
    void SetBeatBackImmune(int immune) { m_bBeatBackImmune = immune; }
    int IsBeatBackImmune() const { return m_bBeatBackImmune; }

    // The first skill slot 0-23 holding the skill ID; -1 when none.
    int FindSkillIndex(int skillID) const;
    // The two current skills of a player (kept in the skill record's two further ints):
    // which != 0 sets the first, 0 the second. Other persons are not changed.
    void SetCurrentSkillID(int which, int skillID);

    // ---- hit records (KVPersonHit.cpp) ----
    // Adds the HP to the record of the same kind and ID, else appends a copy (the oldest
    // goes past 300 records). 1.
    int SetHitPersonHPData(const SHitPersonHPData& record);
    // HP taken by a player, or by the owning player (attribute 128) of another source: the
    // player's record and, in a team, the team's. 0 for a null source or HP of 0 or less; 1
    // when a source without a player records nothing.
    int SetHitPersonHPData(CKVPerson* source, float hp);
    // The HP of the record of that kind and ID; 0.0 when none.
    float GetHitPersonHPData(const SHitPersonHPData& record) const;
    // The HP the player took (its team's total in a team); 0.0 for null or a non-player.
    float GetHitPersonHPData(const CKVPerson* player) const;
    // That HP as a share of max HP (5 + 70); 0.0 when max HP is 0 or less.
    float GetHitPersonHPDataRate(const CKVPerson* player) const;
    int ClearHitPersonHPData(int unused = 0);
    const KVHitPersonHPList& GetHitPersonHPList() const { return m_HitPersonHPList; }

    // ---- attributes, level and experience (KVPersonExp.cpp) ----
    // Recomputes the ten derived groups of a player (profession 0-5) from its primary
    // attributes and effect sums; nothing for other persons.
    void CalculateAttr();
    // The temporary replacement while above 0.5, else base plus added of the group.
    float GetPersonAtt(ENUM_EFFECT_TEMP_ATT_TYPE type) const;
    // "HPChangeScale" (MPChangeScale) x value x 0.01 (single-precision constant), truncated;
    // 1 or less is reported and stored as 1; values of 0 or less change nothing.
    void SetHPScaleValue(int value);
    void SetMPScaleValue(int value);
    int GetHPScaleValue() const { return m_nHPScale; }
    int GetMPScaleValue() const { return m_nMPScale; }
    // Raises a player to the level (held to its level limit without force).
    void LevelUp(int newLevel, int force);
    // Stores the experience; with levelUp the level of it is reached through LevelUp (never
    // for a hireling).
    void SetExp(int64_t exp, int levelUp, int force);
    // 1 with the threshold of level 210 in cap while the level is 210 or more and mission
    // 26100 is not complete; else 0.
    int IsExpOver(int64_t& cap) const;
    void IncreaseDebtExp(int64_t amount);
    // Experience of damage done in the nation battle scene (170), by each player's share.
    void CaltExpFromNationBattle();
    // Appends {ID, number}: 1; 0 for ID -1. A list of 31 entries or more is reported.
    int TeamExpListAddNum(DWORD id, int number);
    int64_t GetExp() const { return m_n64Exp; }
    void SetExpEx(int64_t exp) { m_n64Exp = exp; }
    int64_t GetDebtExp() const { return m_n64DebtExp; }
    void SetDebtExp(int64_t exp) { m_n64DebtExp = exp; }
    KVPersonList<STeamExpInfo>& GetTeamExpList() { return m_TeamExpList; }
    void TeamExpListClear() { m_TeamExpList.clear(); }

    // ---- item panels (KVPersonPanels.cpp) ----
    // A handle on the panel (0 to 51); an empty handle when it cannot be resolved.
    CAutoPanel GetItemPanel(int panel);
    CConstAutoPanel GetItemPanel(int panel) const;
    // Places the item in the first free cell of the panel or its group (players): 1 and the
    // panel used through outPanel, else 0 with nothing changed.
    int AutoItemPut(CKVItem* item, int panel, int* outPanel);
    int AutoItemPut(int itemID, int panel, int* outPanel);
    // Takes the item's ID out of its panel (-1: the item's attribute 108) and returns that
    // panel; -1 when not found. A stale attribute 108 is reported and the item searched.
    int RemoveItem(CKVItem* item, int panel);
    // 1 when the ID lies in the carried panels (-1) or in the given one of them.
    int IsHaveItem(int itemID, int panel);
    CKVItem* GetItemOnMe(DWORD itemID, int panel);
    // The first carried item of that Excel ID.
    CKVItem* GetItemByExcelID(DWORD excelID);
    CKVItem* GetItemByExcelIDOnSpecialPanel(DWORD excelID, const int* panels, int count);
    // A new item of the Excel ID put at (x, y) of the panel without an occupancy test.
    int ItemOn(int panel, int excelID, int x, int y);
    int IsItemExist(int itemID, int panel);
    // The state that the opening or closing of a panel or window brings; the status byte of
    // panels 0 to 51.
    void SetItemPanelStatus(int panel, int open, void* data);
    // 0 for a panel outside 0-51.
    int GetItemPanelStatus(int panel) const;

    // ---- sockets (KVPersonBeset.cpp) ----
    // 1 when the gem may go into the equipment; -1 bad arguments or refused by the extra
    // check, -2 the equipment takes no gems, -3 no free socket, -4 the gem is not allowed,
    // -5 a restricted gem outside its equipment table.
    int IsCanBeset(CKVItem* equip, CKVItem* gem, int checkExtra);
    // Puts the gem into the lowest free socket: 1; -2 a null argument, -3 the gem lies in no
    // panel, -8 a held gem with a socket index outside 0-5, else the refusal of IsCanBeset.
    int BesetItem(CKVItem* equip, CKVItem* gem, int applyEffects, int checkExtra);
    // Takes the gem out and destroys it: 1; -1 null arguments, -2 no sockets.
    int DropBesetItem(CKVItem* equip, CKVItem* gem, int removeEffects, int log);
    int DropEquipAllBeset(CKVItem* equip, int removeEffects);
    // Hands every gem to the caller (gems[0..count)): 1; -1 for a null argument or a
    // capacity below 3 or below the number of gems held, with nothing changed.
    int UnBesetAllItem(CKVItem* equip, CKVItem** gems, int& count, int unused);

    // ---- sub-effects (KVPersonSubEffect.cpp) ----
    static constexpr int MAX_SUB_EFFECTS = 1000;
    // Appends a copy, or overwrites the equal record in place (undoing it first when its
    // type asks for it); sets the changed flag. 0 for null or a list of more than 1000.
    int AddPersonSubEffect(const SKVPersonSubEffect* record);
    // The first record equal under the keys; -1 stands for any caster, level, slot, skill
    // and damage. Marked records are found too.
    SKVPersonSubEffect* GetPersonSubEffect(int casterID, int effectID, int level, int slot, int skillID, int damageID,
                                           int matchA, int disc1, int disc2, int matchB);
    // 1 and a copy (when out is set) of the first record of the type; else 0.
    int IsHavePersonSubEffectType(int propType, SKVPersonSubEffect* out) const;
    // 1 and the level of the first record of the effect; else 0.
    int IsHaveEffectLgc(int effectID, int& level) const;
    // Marks the record removed: true; false for null.
    bool DelPersonSubEffect(SKVPersonSubEffect* record, DWORD unused = 0);
    // Mark every live record of the keys removed, undoing attribute effects first; 0 when a
    // key is -1 (or the status lies outside 0-255), else 1.
    int DelPersonSubEffectBySkillID(int casterID, int skillID);
    int DelPersonSubEffectByStatusID(int status);
    int DelPersonSubEffectBySkillDamageID(int casterID, int skillID, int damageID);
    // Ticks the records (the other formulas first, then formulas 0 and 1) and applies them;
    // 0 without the sub-effect manager, else 1.
    int DoPersonSubEffect(float seconds, float x, float y, uint8_t heroStars);
    // Ends the records no longer live, then the dispels of switches 7-10, then the purge.
    void CheckPersonSubEffect();
    // Unlinks every record marked removed.
    void ClearInvalidEffect();
    // Removes the records that do not survive death (sources other than 4-9 and 11 that are
    // not persistent), then purges.
    void ClearSubEffectByDead();
    // The horse rules of state skills and statuses on mounting (1) or dismounting (0): 1.
    int DelStatusAndEffectOnChangeHorse(int mounted);
    int IsSubEffectChanged() const { return m_bSubEffectChanged; }
    // Checks of the whole list after an add and of one record while the list changed;
    // nothing for a person.
    virtual void SafeCheckPersonAllSubEffect() {}
    virtual void SafeCheckPersonSingleSubEffect(SKVPersonSubEffect*) {}

    // ---- item effects on the person ----
    // A player's usable item puts the effects of its slots on the player (source given,
    // caster the item): 1; 0 for other persons, null or a refused item.
    virtual int AddPersonItemEffect(CKVItem* item, CKVItem* holder, int source, int effectIndex);
    // Undoes and removes the records of the item's slots.
    void DelPersonItemEffect(CKVItem* item);
    // The effects of the gems socketed in the equipment (source 9): 1; 0 for null, no
    // sockets or an equipment outside the gem check indices 0-3 that is no scroll item.
    virtual int AddPersonEquipBesetEffect(CKVItem* equip);
    void DelPersonEquipBesetEffect(CKVItem* equip);

    // ---- suits (KVPersonSuit.cpp) ----
    static constexpr int SOLDIER_SOUL_PANEL = 37;
    static constexpr int JEWELRY_SET_SUIT = 1001;
    static constexpr int JEWELRY_KINDS = 6;
    struct SuitEffectInfo
    {
        int32_t nEffectID = -1;
        int32_t nEffectValue = 0;
        int32_t nSuitID = -1;
        int32_t nIndex = -1;
    };
    // Adds the tiers of the soldier-soul suits held in panel 37 and applies them: 1; 0
    // without the panel.
    int AddSoldierSoulSuitEffect();
    // With exactly six jewellery kinds in panel 37, the six set effects: 1; 0 without the
    // panel.
    int AddJewelrySetSuitEffect();
    // Undoes the tiers that the item's leaving panel 37 ends: 1; 0 for null or no panel.
    int DelSoldierSoulSuitEffect(CKVItem* item);
    int DelJewelrySetSuitEffect(CKVItem* item);
    // The effect pairs of the suit's rows in the suit value table.
    void GetSoldieRSoulSuitValue(int suitID, std::vector<SuitEffectInfo>& out) const;
    // The six jewellery set effects under suit 1001.
    void GetSoldierSoulSetsSuitValue(std::vector<SuitEffectInfo>& out) const;

    // ---- NPC inquiry (KVPlayerInquiry.cpp) ----
    // A player asks to talk to the NPC: the dialogue opens and the NPC fills it.
    void OnBeginNPCInquiry(int npcCRID, int param);
    // The player picked the option: its handler runs on the NPC, then the dialogue goes on
    // or ends.
    void OnSelectInquiry(DWORD optionID);
    // Players only: state 0, the NPC told, the dialogue closed; pack 13017 when notifying.
    void EndNpcInquiry(int notifyClient, int result, int value);
    // The dialogue to the player's client: 0 without a dialogue or nothing to send.
    int SendNpcInquiry();
    // The NPC of the dialogue, -1 without one.
    DWORD GetInquiryPersonKVID() const;
    SNpcInquiry* GetInquiry() const { return m_pInquiry; }
    // A player going away closes its open dialogue (the NPC told, its end hook not run); an
    // NPC only forgets the dialogue it was lent.
    void DropNpcInquiry();

    // ---- anomaly logs (KVPersonAtkLog.cpp) ----
    // A player's full picture to the custom log when its added physical attack is 23000 or
    // more, at most once in 6 s for the whole server.
    void OutPutLogWhenPATK0Exception(int nResPanel, int nResPosX, int nResPosY, int nDesPanel, int nDesPosX,
                                     int nDesPosY);
    void OutPutLogWhenLevelupException(int a, int b, DWORD c);

    // ---- an NPC's stall information and depot for the current player (KVPlayerStall.cpp,
    // KVPlayerDepot.cpp) ----
    // State 1 to 4 and message 13361 {1}; closing: state 4 to 0 and 13361 {0}.
    void OpenStallInfoDlg();
    void CloseStallInfoDlg();
    // The current player's depot opens without a password given.
    void OpenDepot();
    // ---- summoned hirelings (HirelingItem.cpp) ----
    // Levels the hireling up, held at ten times its item's phase and at 150; with announce
    // nothing happens when the level stays. Nothing without a birth item.
    void SummonLevelUp(int level, int announce, int unused);
    // The name in the record of the birth item; null when the item or record is missing.
    const char16_t* GetItemHiredName() const;
    // The hireling share of a base attribute behind bonus attribute 60 + k (k 0-3): the sum
    // added, the bonus factor and the last product.
    struct SHousecarlBonus
    {
        float extra = 0.0f;
        float factor = 0.0f;
        float product = 0.0f;
    };
    SHousecarlBonus& GetHousecarlBonus(int k) { return m_HousecarlBonus[k < 0 ? 0 : (k > 3 ? 3 : k)]; }

protected:
    // The dialogue filled by an NPC's OnInquiry and handlers; nothing without a dialogue.
    void AddInquiry(NpcInquiryHandler handler, DWORD textID);
    void AddInquiry(NpcInquiryHandler handler, const char16_t* text);
    void ReplyInquiry(DWORD textID, DWORD value);
    void ReplyInquiry(const char16_t* text, DWORD value);
    void RemoveInquiryAll();

    // The wear of the equipment's gems: 10 per pass; worn-out gems stay or are dropped.
    void DelChildItem(CKVItem* equip);
    // The periodic wear of the carried items: 10 per pass for items that wear with time, the
    // gems with them; run-out items of the vanishing lists go (at most 5 per pass).
    void ReduceItemWearByTime();

    // The talisman panels and the carried panels as this person uses them: a player's
    // expansion of the list, anyone else's list as it stands.
    std::vector<int> ExpandPanels(const int* panels, int count) const;

    // The special states count down once per class-1 call; an ended state sends its
    // notices and its damage over time acts.
    void LogicSpecialStateTime();
    // The sub-effect work of a frame (ticking, the validity check and the purge).
    void LogicSubEffects(float seconds);
    // The statuses' countdown of a frame.
    void LogicStatusFlags(float seconds);
    // Class 2 of a mine (attribute 137 = 3): the first cycle end is drawn from the mine row,
    // later ends move the cycle on.
    void LogicMineFrame();
    // A monster with a target in reach uses its skills; a lost target closes the morale
    // skills.
    void LogicMonsterThink();
    void SetPlayerNowGhostPotKVID(DWORD id) { m_dwPlayerNowGhostPotKVID = id; }

    // Every entry of the timed lists loses the seconds; those at 0 or below are removed and
    // passed to `ended` (list, value).
    void TickTimedLists(float seconds, const std::function<void(int list, int value)>& ended);

private:
    // Undoes the record when its type asks for it, then marks it removed.
    void UndoAndMark(SKVPersonSubEffect& record, int recalc);
    // Sets the status again for a short time (1.1 s for 5-63, 0.1 s above) and removes its
    // records, so that it ends through the status countdown.
    void ClearStatusSoon(int status);
    // Adds the suit entries as unlimited sub-effects and applies them.
    void AddSuitEntries(const std::vector<SuitEffectInfo>& entries, int source, int matchA);
    // Undoes every live record of the entries' suits and indices.
    void UndoSuitEntries(const std::vector<SuitEffectInfo>& entries);
    // The sub-effect manager's work of a gem on its equipment (mode i * 100 + 2 puts it on,
    // i * 100 + 3 takes it off).
    void GemEffectToEquip(CKVItem* equip, CKVItem* gem, int mode);
    // 1 unless the person is a player whose cool-down switch is 0.
    int IsCoolDownSwitchOn() const;
    SShortcutData* FindShortcutData(const SShortcutData& key, DWORD* slot) const;
    static constexpr int EffectPlainIndex(int type)
    {
        constexpr int types[] = {54, 55, 56, 74, 76, 77, 84, 92, 307, 308, 410, 411};
        for (int i = 0; i < 12; ++i)
            if (types[i] == type) return i;
        return -1;
    }
    // 67, 70, 71, 72, then 73 and 301-304 on one slot, then 516-521.
    static constexpr int EffectPairAddIndex(int type)
    {
        if (type == 67) return 0;
        if (type >= 70 && type <= 72) return type - 69;
        if (type == 73 || (type >= 301 && type <= 304)) return 4;
        if (type >= 516 && type <= 521) return type - 511;
        return -1;
    }
    // 67, 70-73, 301-304, 516-521.
    static constexpr int EffectPairMulIndex(int type)
    {
        if (type == 67) return 0;
        if (type >= 70 && type <= 73) return type - 69;
        if (type >= 301 && type <= 304) return type - 296;
        if (type >= 516 && type <= 521) return type - 507;
        return -1;
    }
    static bool IsSpecialStateIndex(int state) { return state >= 0 && state < PERSON_SPECIAL_STATE_COUNT; }
    // Pays the debt from the amount; what the debt leaves of it stays in the amount.
    void DecreaseDebtExp(int64_t& amount);
    // The level limit of LevelUp and DoGetExp.
    int GetLevelLimit() const;
    // Places the item at (x, y) of the panel; the panel's handle must hold a panel.
    int PlaceFoundItem(CKVItem* item, int panel, int x, int y);

    struct SSpecialState
    {
        int nTime = -1;
        DWORD dwCRID = 0xFFFFFFFFu;
    };

    int m_nSkillLevelFlag = 0;
    SEquipNeedAttChange m_EquipNeedAttChange;
    float m_fEffectTempReplace[EFFECT_TEMP_ATT_COUNT] = {};
    DWORD m_dwNpcGhostClaimExpiry = 0;
    DWORD m_dwNpcGhostClaimer = 0xFFFFFFFFu;
    DWORD m_dwPlayerNowGhostPotKVID = 0xFFFFFFFFu;
    int m_nCoolDownWord[2] = {0, 0};
    CPointerArray m_ShortcutDataList;
    SPKData m_PKData;
    SBeAttackData m_BeAttackData;
    SSkillData m_SkillData;
    SSubeffectAbilityData m_SubEffectAbilityData;
    SSubeffectStatus m_SubEffectStatus;
    int8_t m_cEffectSwitch[EFFECT_SWITCH_COUNT] = {};
    SMonsterSkillState m_MonsterSkill;
    uint8_t m_byHPMPTransfer = 0;
    int m_nHPScale = 10000;
    int m_nMPScale = 10000;
    DWORD m_dwMonsterAttackPersonCRID = 0xFFFFFFFFu;
    KVHitPersonHPList m_HitPersonHPList;
    uint8_t m_byCharacterStatus = 0;
    SSceneZone m_SceneZone;
    CKVMonsterMaster* m_pRecruitMaster = nullptr;
    CKVChildren m_Member;
    KVPersonList<CKVAttributeInt> m_AttribIntList;
    CKVChildren m_ItemPanel[ITEM_PANEL_COUNT];
    DWORD m_dwLastTestEffectTime = 0;
    uint8_t m_byItemPanelStatus[ITEM_PANEL_COUNT] = {};
    KVPersonList<SItemCoolDown> m_ItemCooldownList;
    KVPersonList<STimedValue> m_TimedList[TIMED_LIST_COUNT];
    std::set<SStaticSkillState> m_StaticSkills;
    int m_nPersonType = 2;
    SGSSaveInfo m_GSSaveInfo;
    KVPersonList<SKVPersonSubEffect> m_PersonSubEffectList;
    int m_bSubEffectChanged = 0;
    int m_nPickupItemFlag = 0;
    DWORD m_dwFireballLastHitTime = 0;
    KVPersonList<SFireballEffect> m_FireballEffectList;
    int m_bHaveKill = 0;
    SNpcInquiry* m_pInquiry = nullptr;
    int m_bBeatBackImmune = 0;
    int64_t m_n64Exp = 0;
    int64_t m_n64DebtExp = 0;
    SSpecialState m_SpecialState[PERSON_SPECIAL_STATE_COUNT];
    KVPersonList<STeamExpInfo> m_TeamExpList;
    SMineCycleRow m_MineCycleRow;
    int64_t m_tMineLastChange = 0;
    int64_t m_tMineNextChange = 0;
    ENUM_MINE_CYCLE m_eMineCycle = MINE_CYCLE_DEAD;
    int m_nMiningPlayer = -1;
    int64_t m_tMiningClaimTime = 0;
    int m_bCanBurstResentfulSpirit = 0;
    int m_nResentfulSpiritModelID = -1;
    CKVRoom* m_pThisRoom = nullptr;
    int m_nDeadDelayTime = 0;
    DWORD m_dwSummonMasterCRID = 0xFFFFFFFFu;
    DWORD m_dwSummonMasterGlobalID = 0xFFFFFFFFu;
    DWORD m_dwBirthItemKVID = 0xFFFFFFFFu;
    float m_afEffectMulSum[EFFECT_MODIFIER_COUNT] = {};
    float m_afEffectMulPart[EFFECT_MODIFIER_COUNT] = {};
    float m_afEffectAddSum[EFFECT_MODIFIER_COUNT] = {};
    float m_afEffectPlain[12] = {};
    float m_afEffectPairAdd[11] = {};
    float m_afEffectPairMul[15] = {};
    // Hirelings.
    SHousecarlBonus m_HousecarlBonus[4];
};
