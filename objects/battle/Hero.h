#pragma once
// CHero: the soldier unit of a named hero (type 1151). A hero record of the hero library
// chooses its actor on foot and mounted; experience raises its level from 0 to 8, each level
// gained multiplying five attributes by the factors of its hero type. Commands 14 and 15 pick
// the current skill and magic, 16 fires an ability; any hero state but 0 refuses commands.

#include <cstdint>

#include "objects/battle/Soldier.h"
#include "vantor/MeshAni.h"

struct SHeroAttrib;
class CMeshAniData;

class CHero : public CSoldier
{
public:
    static constexpr uint32_t kRecordVersion = 3;
    static constexpr DWORD kMaxLevel = 8;

    CHero();
    ~CHero() override;
    CHero(const CHero&) = delete;
    CHero& operator=(const CHero&) = delete;

    // --- life cycle
    // The soldier's; for type 1151 then Init without a record.
    HRESULT Build() override;
    // The soldier's; a hero record takes its rank and levels up to its level.
    HRESULT Init(SSceneObjInit* init) override;
    // Abilities, states and values back to the defaults; the record and the mount stay.
    void Release() override;
    // The soldier's record, then version 3: hero id, hero state, previous state and the five
    // attributes. Version 1 skips one word, version 2 one float before the attributes.
    void Serialize(CBXArchive& ar) override;

    // --- commands: refused (result 1) in a hero state other than 0
    HRESULT ReceiveCmd(SGameCommand& cmd) override;
    HRESULT FillDefaultCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para) override
    {
        return CSoldier::FillDefaultCommand(cmd, para);
    }
    // The soldier's; a failure becomes 1.
    HRESULT DoAbility(DWORD id, DWORD arg, float x, float z, int arg2, float arg3) override;
    // By the ability kind: 1 the magic stop, 2 the multi-skill stop; the flag is cleared.
    void StopAbility() override;
    // 1 without a current ability, else DoAbility with it.
    HRESULT DoCurMagic(DWORD arg, float x, float z, int arg2, float arg3);
    HRESULT DoCurSkill(DWORD arg, float x, float z, int arg2, float arg3);
    HRESULT DoMagic()
    {
        m_bDoingAbility = 1;
        return 0;
    }
    void StopMagic() { m_bDoingAbility = 0; }

    // --- levels and experience
    // Up by `levels` (capped at 8), the experience raised to the threshold, five attributes
    // grown once per level gained, full mana and HP, the level-up effect started.
    void LevelUp(DWORD levels, int flag);
    // The level the experience reaches (the thresholds up to level 8); 1 when it rose.
    int CheckLevel();
    void TakeInExperience(DWORD points);

    // --- hero record and mount
    // Loads the record of the id and the actor on foot or mounted; 0.
    HRESULT LoadHeroAttrib(DWORD heroID, int mounted);
    void OnDoingMount(int mounted, int reloadMeshes);
    virtual DWORD GetHeroID() const;
    // Looks the record up and keeps nothing.
    virtual void SetHeroID(DWORD id, int flag);
    virtual int GetMountState() const { return m_nMountState ? 1 : 0; }
    int GetHeroType() const;
    SHeroAttrib* GetHeroAttrib() const { return m_pHeroAttrib; }
    SHeroAttrib* GetHeroSelfAttrib() const { return m_pHeroAttrib; }
    // Nothing to do in this system.
    void SetHeroSelfAttrib(SHeroAttrib*, int) {}

    // --- states
    int GetHeroState() const { return m_nHeroState; }
    int GetOldHeroState() const { return m_nOldHeroState; }
    void SetHeroState(int state)
    {
        m_nOldHeroState = m_nHeroState;
        m_nHeroState = state;
    }
    DWORD GetCurMagicAbilityID() const { return m_dwCurMagicAbilityID; }
    DWORD GetCurSkillAbilityID() const { return m_dwCurSkillAbilityID; }
    int IsDoingSkill() const { return m_bDoingSkill ? 1 : 0; }
    void ClearSkillData()
    {
        m_dwSkillData[0] = m_dwSkillData[1] = 0;
        m_bDoingSkill = 0;
    }

    // Three inventory slots holding ids, -1 empty; an index outside 0-2 is none.
    DWORD GetInventoryID(int i) const { return i >= 0 && i < 3 ? m_dwInventory[i] : 0xFFFFFFFFu; }
    int IsHaveInventory(int i) const { return GetInventoryID(i) != 0xFFFFFFFFu ? 1 : 0; }
    int IsHaveAnyInventory() const { return IsHaveInventory(0) || IsHaveInventory(1) || IsHaveInventory(2) ? 1 : 0; }
    void SetInventoryID(int i, DWORD id)
    {
        if (i >= 0 && i < 3) m_dwInventory[i] = id;
    }

    // --- values
    DWORD GetRank() const { return m_dwRank; }
    void SetRank(DWORD rank) { m_dwRank = rank; }
    DWORD GetLevel() const override { return m_dwLevel; }
    DWORD GetExperience() const { return m_dwExperience; }
    float GetMaxHP() const override { return m_fMaxHP; }
    float GetMaxMana() const override { return s_fHeroMaxMana; }
    float GetManaRef() const override { return 1.0f; }
    ENUM_JAMPUSH_LEVEL GetJampushLevel() const override { return static_cast<ENUM_JAMPUSH_LEVEL>(1); }
    float GetLeadership() const { return m_fLeadership; }
    float GetForce() const { return m_fForce; }
    float GetIntelligence() const { return m_fIntelligence; }
    float GetDefenceRef() const { return m_fDefenceRef; }
    float GetForceRef() const;
    float GetIntelligenceRef() const;
    DWORD GetLeadSoldierNum() const;
    // Leadership times the morale factor (the soldier's current-to-key ratio is hidden here).
    float GetMoraleRef() const;
    float GetManaReconvertSpeed() const;
    void SetGrowingValues(float maxHP, float leadership, float force, float intelligence, float defenceRef)
    {
        m_fMaxHP = maxHP;
        m_fLeadership = leadership;
        m_fForce = force;
        m_fIntelligence = intelligence;
        m_fDefenceRef = defenceRef;
    }

    // --- frames and drawing
    HRESULT LogicFrame() override { return 0; }
    HRESULT QueryMeshs() override;
    void ReleaseMeshs(uint8_t count) override;
    // The level-up effect, then in hero state 1 the skill animation only.
    HRESULT FrameMove() override;
    HRESULT Render(IDirect3DDevice8* device) override;
    HRESULT RenderEffect(IDirect3DDevice8* device) override;
    int IsDoingLevelUpEffect() const { return m_bDoingLevelUpEffect; }
    void StartLevelUpEffect();
    void StopLevelUpEffect();

    // Skills and magic of a hero have no behaviour here.
    int QuerySkillMesh() { return 1; }
    int QueryAllSkillMeshs() { return 0; }
    int CheckSkillMeshs(DWORD) { return 0; }
    int DoSkill() { return 0; }
    int GetManaLevel() const { return 0; }
    void ReleaseSkillMesh() {}
    void ReleaseAllSkillMeshs() {}
    void StopSkill() {}
    void TakeGrowingInfo() {}
    void ExpendManaByExpendLevel() {}
    void SetManaByExpendLevel() {}

protected:
    void FrameMove_DoingLevelUpEffect();
    HRESULT RenderEffect_DoingLevelUpEffect(IDirect3DDevice8* device);
    void FrameMove_DoingSkill();
    // The actor of the record, on foot or mounted.
    void ApplyHeroActor();

    static float s_fHeroMaxMana;

    int32_t m_nHeroState = 0;
    int32_t m_nOldHeroState = 0;
    uint32_t m_dwCurMagicAbilityID = 0xFFFFFFFFu;
    uint32_t m_dwCurSkillAbilityID = 0xFFFFFFFFu;
    uint32_t m_dwInventory[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    uint32_t m_dwSkillData[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    int32_t m_bDoingSkill = 0;
    CMeshAni m_SkillAni;
    int32_t m_bDoingLevelUpEffect = 0;
    CMeshAniData* m_pLevelUpMeshData = nullptr;
    CMeshAni m_LevelUpAni;
    SHeroAttrib* m_pHeroAttrib = nullptr;
    int32_t m_nMountState = 0;
    uint32_t m_dwRank = 0;
    uint32_t m_dwLevel = 0;
    uint32_t m_dwExperience = 0;
    float m_fMaxHP;
    float m_fLeadership = 0.0f;
    float m_fForce = 0.0f;
    float m_fIntelligence = 0.0f;
    float m_fDefenceRef;

private:
    void SetHeroAttrib(SHeroAttrib* attrib) { m_pHeroAttrib = attrib; }
};
