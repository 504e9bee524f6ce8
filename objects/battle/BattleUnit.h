#pragma once
// CBattleUnit: the base of every object that fights. It adds to the moving object its brain,
// the logic it runs (idle, move, attack, be hit, die ...), its animation state, its attack
// parameters, its bullets and effect players, its name plate index and the values taken from
// its rules object. One class serves both run modes: the constructor builds what the mode
// needs and most operations branch on it.

#include <cstdint>
#include <map>
#include <vector>

#include "objects/battle/AttackPara.h"
#include "objects/battle/BattleUnitRecords.h"
#include "objects/core/DynamicObj.h"

class CBaseBrain;
class CGraphicEffectPlayer;
class CPointerArray;
class CTerritoryMng;
struct SGEPlayerInit;
struct SGraphicEffect;
class CKVObject;
class CKVPlayer;
class CMoveInfo;
class CDoAttackInfo;
struct SDamageDataInfo;

// What a battle unit is doing.
enum ENUM_BATTLEUNIT_LOGIC : int32_t
{
    BUL_IDLE = 0,
    BUL_MOVE = 1,
    BUL_USEKVITEM = 2,
    BUL_BEHIT = 3,
    BUL_PICKITEM = 4,
    BUL_STALL = 5,
    BUL_TOUCHOFFEVENT = 6,
    BUL_RUNEVENT = 7,
    BUL_DEATH = 8,
    BUL_DOACTION = 9,
};

// The animation state a battle unit plays (0 to 18).
enum ENUM_BATTLEUNIT_STATE : int32_t
{
    BUS_IDLE = 0,
    BUS_MOVE = 1,
    BUS_ATTACK = 2,
    BUS_FIGHT_STANCE = 3,
    BUS_HIT = 4,
    BUS_BEATBACK = 5,
    BUS_KNOCKDOWN = 6,
    BUS_GETUP = 7,
    BUS_BLOCK = 8,
    BUS_DEATH = 9,
    BUS_DOACTION = 10,
    BUS_SEATED = 11,
    BUS_SUSPENDED = 12,
    BUS_PICKITEM = 13,
    BUS_STALL = 14,
    BUS_TOUCHOFFEVENT = 15,
    BUS_RUNEVENT = 16,
    BUS_MOUNT = 17,
    BUS_DISMOUNT = 18,
};

class CBattleUnit : public CDynamicObj
{
public:
    static constexpr uint32_t kRecordVersion = 11;
    static constexpr DWORD kEffectArrayLength = 128;
    static constexpr DWORD kBulletArrayLength = 128;
    static constexpr DWORD kAttackBulletArrayLength = 20;
    static constexpr DWORD kMoraleArrayLength = 8;
    static constexpr int kNameUnits = 20;
    static constexpr int kScriptEffects = 8;

    CBattleUnit();
    ~CBattleUnit() override;
    // A copy would share the brain, arrays and records it does not own.
    CBattleUnit(const CBattleUnit&) = delete;
    CBattleUnit& operator=(const CBattleUnit&) = delete;

    // --- overrides of the bases
    SCommandCache* CreateCmdCache() override;
    // Dead units answer 0, units without a scene 1; a command that may not change the logic
    // now waits in the cache (see BattleUnitCmd.cpp).
    HRESULT ReceiveCmd(SGameCommand& cmd) override;
    HRESULT Build() override;
    void Release() override;
    // The moving object's record, then version 11 of the unit's own (see the cpp).
    void Serialize(CBXArchive& ar) override;
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT ServerLogic() override;
    HRESULT ClientLogic() override;
    HRESULT FrameMove() override;
    int IsInDeadLogic() const override { return IsDeathLogic(); }
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t deadLogicFrames) override;
    void OnKvObjectAttached() override;
    void OnKvObjectDetached() override;
    CAIPossibility OnAIEvent(int id) override;
    CAIPossibility OnAIEvent(const SAIEvent* event) override;
    HRESULT Logic_Idle() override;
    // Refused in logic 8, logic 7, knocked down or (server) when the logic may not stop.
    HRESULT StartMove(float x, float z, float y, CGameWay* way, CGamePath* path, int flag) override;
    HRESULT Logic_Move() override;
    void OnMeshAniStoped() override;
    void SetStopAni() override;
    void SetMovingAni() override;
    void OnChangeRunning() override;
    // A client unit behind the server's position ahead of it catches up (never the local
    // player).
    void UpdateRealSpeed(const SMapUnitEx* unit, float dir) override;
    // Turned further by the owner angle of an attack played at a target.
    void SetDir(float dir, int apply) override;
    // A dead unit lies tilted along the ground.
    void ApplyRootMatrx() override;
    // A dead unit stays out of the bound tree (1).
    int AttachToBoundTree() override;
    // Being hit pushes nobody aside.
    int ImmediatelyMoveToPos(const D3DXVECTOR3* pos, int checkUnits, int testDynamic, int testStatic, int checkUnits2,
                             int pushOthers, int arg7) override;
    // A fading monster corpse casts no shadow.
    HRESULT RenderShadow(IDirect3DDevice8* device) override;
    // A patrol walks on to its other end; a move-to command is finished.
    void OnArrived() override;
    void OnAbortMove() override;
    // Server, left button: pick up the item on the map under the mouse, else move to the
    // ground point; the client fills no default command. 0.
    HRESULT FillDefaultCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para) override;
    // Script commands 3 to 10 (forced attacks, effects, states); 0 for kinds 0 to 2, else 1.
    int DealScriptCmd(DWORD kind, const void* data, DWORD length) override;
    // Walks to the farther end of the patrol; E_FAIL when both ends lie within 2.
    HRESULT CheckPatrolPath(float x1, float z1, float x2, float z2, int search);
    int IsDoingAttack() const override
    {
        return m_eBattleUnitLogic == BUL_USEKVITEM || (m_eBattleUnitLogic == BUL_BEHIT && m_dwUseItemID != -1) ? 1 : 0;
    }
    // Bit 14 of the actor description's flags (the library's default description without one).
    int IsCanBeSelected() const override { return (GetSafeAttrib()->m_dwFlags >> 14) & 1; }
    int GetGameSide() const override { return m_nGameSide; }

    // --- network properties (BattleUnitSync.cpp) and update commands (BattleUnitUpdate.cpp)
    // Registers the dynamic object's properties, then the battle unit's.
    void InitChangePropArray() override;
    // Server: the value of the record's id; 1, or -1 for 84 and 85 in logic 8 (nothing
    // written). Ids of no battle unit go to the dynamic object.
    int FillPropValue(SNetUpdatePropInfo* info) override;
    // Client: applies the value after the header, reading no more than the size table's
    // width of the id; 1, or -1 for 84 and 85 in logic 8 (nothing changed).
    int ReceivePropValue(const SNetUpdatePropHeader* header) override;
    // Server: commands 0 and 2 to 13. On entry *size is the capacity, on return the bytes
    // written. 0; E_FAIL for 3 in logic 8 and for a record that does not fit (nothing sent);
    // 1 for a damage record larger than the capacity (buffer and size untouched).
    HRESULT ServerFillUpdateCmd(WORD cmdID, void* data, WORD* size) override;
    // Client: commands 0, 2 to 13 and 15; 1, 14 and 16 on go to the dynamic object. A
    // payload that does not load changes nothing.
    HRESULT ClientReceiveUpdateCmd(WORD cmdID, const void* data, WORD size) override;
    // The catch-up target: the centre of the map unit, or none (-1, -1) for the selected
    // unit, a unit aiming at the local player and a moving unit. 0.
    virtual HRESULT PositionRectify(WORD mapX, WORD mapZ);
    // Moves or jumps a unit farther than "g_PlayerPosRectifySQ" (squared) from (x, z). 0.
    virtual HRESULT PositionRectify(float x, float z);
    float GetRectifyX() const { return m_fRectifyX; }
    float GetRectifyZ() const { return m_fRectifyZ; }
    int IsPendingPos() const { return m_bPendingPos; }

    // --- skill states and petrification
    // Petrified on or off: turning on idles a unit (unless dead, or in logic 2 or 3 while
    // kind 5 may not stop it); turning off in logic 2 forgets the saved attack.
    virtual void SetInOssification(int on);

    // --- skill-state and one-shot effects (BattleUnitEffect.cpp)
    // Effect players by key (a state id or an effect id), owned by the map's unit.
    using GEPlayerMap = std::map<DWORD, CGraphicEffectPlayer*>;
    // The state-effect groups: A to D carry a combined player, E a cursor.
    enum ENUM_STATE_EFFECT_GROUP : int
    {
        SEG_A = 0,
        SEG_B = 1,
        SEG_C = 2,
        SEG_D = 3,
        SEG_E = 4,
        SEG_COUNT = 5,
    };
    // Sets or clears the state's inner bit in word s / 64 (bit s % 64) of the attribute
    // block, likewise its outer bit, then adds or removes the state's effect players.
    // E_FAIL for a state of 256 or more when there is a block, else 0.
    virtual HRESULT EnableSkillState(DWORD state, int inner, int outer);
    // Type 0 puts out states 65 to 68 (outer on); 1 to 4 also light state 64 + type.
    void DoObjectNationFire(int type);
    // Link type 1: a player in the one-shot array; any other: a surface object 2000 in the
    // unit's scene. E_FAIL for a null effect.
    HRESULT CreateTressEffect(const SGraphicEffect* effect, float param, float parentYaw) override;
    using CSceneObj::InsertTressEffect;
    // CreateTressEffect with the third argument as the parameter; the second is ignored.
    virtual HRESULT InsertTressEffect(const SGraphicEffect* effect, float ignored, float param);
    // Client: the first one-shot player of the effect; null on a server or when none.
    CGraphicEffectPlayer* GetTressEffectByID(DWORD id) const;
    HRESULT RenderTressEffect(IDirect3DDevice8* device) override;
    // Re-parents the state-effect players from the old CRID to the current one.
    virtual void OnAfterChangeCRID(DWORD oldCRID);
    // One map of a group (which: 0 or 1), its combined player and flag, group E's cursor.
    const GEPlayerMap* GetStateEffectMap(int group, int which) const;
    CGraphicEffectPlayer* GetCombinedEffectPlayer(int group) const;
    int IsStateEffectCombined(int group) const;
    DWORD GetStateEffectCursor() const { return m_dwStateEffectCursor; }
    // Advances one player (restarted when it stopped; unbuilt ones are left alone) or every
    // player of a map to the clock's application time; null is accepted. 0.
    static HRESULT FrameMoveGraphicEffect(CGraphicEffectPlayer* player);
    static HRESULT FrameMoveGraphicEffectPlayerMap(GEPlayerMap* map);
    // Renders one built player, or every built player of a map. 0.
    static HRESULT RenderGraphicEffect(CGraphicEffectPlayer* player, IDirect3DDevice8* device);
    static HRESULT RenderGraphicEffectPlayerMap(GEPlayerMap* map, IDirect3DDevice8* device);

    // --- script, NPC and appearance effects (BattleUnitEffectScript.cpp)
    // Server: the script list; every change marks property 159. Adding an effect already
    // listed answers 1 and changes nothing; a full list refuses (0).
    int AddEffectPropInServer(const EffectPropInfo* info);
    virtual int ChangeEffectPropInServer(DWORD oldID, DWORD newID);
    virtual int DelEffectPropInServer(DWORD id);
    virtual int DelAllEffectPropInServer();
    // The eight script-effect entries into a property value.
    void FillScriptEffectIDToBuf(EffectPropInfo* entries) const;
    // Client: takes a received list of eight entries and plays only what changed (null:
    // none).
    virtual void ClientUpdateScriptEffect(const EffectPropInfo* entries);
    int CreateScriptEffect(DWORD effectID, int singPlace, int linkType);
    int DeleletScriptEffect(DWORD effectID);
    void DeleteAllScriptEffect(int mark);
    const EffectPropInfo* GetScriptEffects() const { return m_ScriptEffect; }
    const GEPlayerMap* GetScriptEffectMap() const { return m_pScriptEffectMap; }
    // Client: the effects of an NPC effect row, rebuilt on every call. 0 (1 on a server).
    HRESULT CreateNpcEffectListByID(DWORD npcEffectID);
    HRESULT DeleteNpcEffectList();
    const GEPlayerMap* GetNpcEffectMap() const { return m_pNpcEffectMap; }
    // The mix effect of a player object on a client.
    int StartEffectByID(DWORD effectID);
    int StopEffectByID(DWORD effectID);
    // The rules player's values of the mix, scroll, wing and general-soul effects: 1 when
    // filled (server with a rules object), 0 when the record is left as it was.
    virtual int FillEffectToBuffer(MixEffectPropInfo* info);
    virtual int FillSCrollEffectToBuffer(ScrollEffectPropInfo* info);
    virtual int FillChiBangEffectToBuffer(ChiBangEffectPropInfo* info);
    virtual int FillJiangHunEffectToBuffer(JiangHunEffectPropInfo* info);
    // Client: the appearance players by the received values (0 on a server).
    virtual int UpdataMixEffect(int on, DWORD effectID);
    virtual int UpdataSCrollEffect(int effectID, int singPlace);
    virtual int UpdataChiBangEffect(int effectID, int singPlace);
    virtual int UpdataJiangHunEffect(int effectID, int singPlace);
    CGraphicEffectPlayer* GetMixPlayer() const { return m_pMixPlayer[0]; }
    CGraphicEffectPlayer* GetScrollPlayer() const { return m_pScrollPlayer; }
    CGraphicEffectPlayer* GetWingPlayer() const { return m_pWingPlayer; }
    CGraphicEffectPlayer* GetGeneralSoulPlayer() const { return m_pGeneralSoulPlayer; }
    // Client: the soul-lock player for the soul lock time from now.
    virtual void StartSoulLockEffect();
    virtual void EndSoulLockEffect();
    CGraphicEffectPlayer* GetSoulLockPlayer() const { return m_pSoulLockPlayer; }
    // One-shot effects of going online (player objects), reliving and a hireling's level.
    virtual void BirthCreateEffect();
    virtual void CreateReliveEffect();
    void OnLevelUp() override;
    // A battle unit leaves no phantom (0).
    HRESULT CreateVirtualPhantom(const CAttackPlayer*, const SVirtualPhantomParam*, float, float) override { return 0; }
    // Server: stores the record and sends it (update command 4); client: shows the damage
    // number, blood, death and the hit reaction. E_FAIL for null, else 0.
    virtual HRESULT BirthServerDamageEffect(const SDamageDataInfo* info);
    // Queues one bullet per damage of the attack as current-attack bullets (see the cpp).
    virtual HRESULT InsertCurrentAttackBullet(DWORD skillID, DWORD skillUnitID, DWORD attackID);
    virtual void OnPlaySkillAttack(DWORD, float, int, float, DWORD) {}
    virtual DWORD GetFigureAttackID(DWORD attackID, CSceneObj*) { return attackID; }

    // --- new operations
    virtual void OnKilledUnit() {}
    // Jumps there; a jump the map accepts stops the logic (and tells the clients).
    virtual void Transmittal(float x, float z);
    void SetXDir(float angle, int apply);
    void SetZDir(float angle, int apply);
    // The speed-up of a unit d^2 away from the server's position: 10/9 below 100, then
    // growing by 1 per 100, at most 3.
    static float CatchUpFactor(float distanceSq);
    // Whether the unit may be put to sleep now (1 without a brain).
    virtual int IsCanBeInactivedNow();
    virtual HRESULT Logic_Lie();
    // Logic 2: the server chains attacks (at most three a frame), the client moves and waits.
    virtual HRESULT Logic_UseKVItem();
    virtual HRESULT Logic_BeHit();
    // Walk-to logics: approach, arrive, tell the host, end in idle (BattleUnitWalkTo.cpp).
    virtual HRESULT Logic_PickItem();
    virtual HRESULT Logic_Stall();
    virtual HRESULT Logic_TouchOffEvent();
    virtual HRESULT Logic_RunEvent();
    virtual HRESULT Logic_Death();
    virtual HRESULT Logic_DoAction();
    virtual HRESULT StartIdle();
    // Server: refused while the logic may not stop for kind 4; seated for the sit-down time.
    virtual HRESULT StartLie();
    // Using a rules item or skill: 0 accepted, 1 refused after the switch to logic 2 (the
    // saved attack resumed or idle), E_FAIL refused at once.
    virtual HRESULT StartUseKVItem(int itemID, DWORD targetCRID, float x, float z, int byPos, int force, int fromCmd,
                                   int extra);
    // Walk-to and action logics: 0 when started, E_FAIL when refused.
    virtual HRESULT StartPickItem(DWORD itemCRID);
    virtual HRESULT StartStall(DWORD stallID);
    virtual HRESULT StartTouchOffEvent(DWORD targetCRID);
    virtual HRESULT StartDoAction(int action, DWORD targetCRID, int apply);
    // The path and places an attack on the target needs: 1 (found). Units that search for
    // them override it.
    virtual int TryAttackUnit(DWORD /*targetCRID*/, CGamePath* /*path*/, D3DXVECTOR3* /*standPos*/,
                              D3DXVECTOR3* /*targetPos*/)
    {
        return 1;
    }
    // Resumes the saved attack (0) or, without one, goes idle (1); the saved attack is
    // cleared either way.
    HRESULT ComeBackToLastAttack();
    // Uses the person's current (players) or default skill on the target; E_FAIL without a
    // rules person or skill.
    virtual HRESULT AttackUnit(DWORD targetCRID, CGamePath* path, const D3DXVECTOR3* standPos,
                               const D3DXVECTOR3* targetPos);
    // --- attacks, bullets and damage (BattleUnitAttack.cpp)
    // Saves the current use to come back to after an interruption: 0 saved, 1 not.
    HRESULT SaveLastAttack();
    // 0 without skill manager or skill; the target's state for the skill's kind, then the
    // skill's relation check.
    virtual int IsCanAttack(DWORD skillID, CSceneObj* target, int& relation, int force);
    int GetRelation(const CSceneObj* other, int force) const override;
    // Server: 0 while rules attribute 110 is above 0.
    int IsCanBeAttacked() const override;
    // Server: a first hit by another unit raises AI event 0 for the brain.
    void OnBeHit(DWORD attackerCRID, DWORD skillID, DWORD damageID, DWORD hitValue) override;
    // The use distance of the person's current skill; -1 without a person or skill.
    float GetDefaultSkillAttackRange();
    virtual void OnCurrentAttackSucceed();
    virtual void OnCurrentAttackAbort();
    // The missile of a bullet, launched from the emission place or 0.8 of the height.
    virtual HRESULT CreateBullet(const SBulletInfo* bullet);
    // Client prediction: walks into reach of the target ahead of the server (0), E_FAIL when
    // refused or no move is needed.
    virtual HRESULT DopeOutUseKvItemInClient(CMoveInfo* move, float extra);
    // --- enemy search, standing places, morale and fire-ball skills (BattleUnitSearch.cpp)
    // The hostile units around the unit, at most 32, or null. The array is shared by every
    // unit and valid only until the next search.
    // The second value is not used.
    virtual CPointerArray* SearchEnemy(float range, float unused = 0.0f);
    CPointerArray* SearchEnemy() { return SearchEnemy(GetVisualRange()); }
    // A free standing place between the two ranges of the target point: 0 with the place in
    // `result` (may be null), E_FAIL when none (the own position written after four passes).
    virtual HRESULT FindCanAttackPosPos(D3DXVECTOR3* result, const D3DXVECTOR3* target, float maxRange, float minRange,
                                        int front);
    // Jumps to the jump skill's ground target or next to the target and faces it; 0 only
    // without a battle-unit target for a skill that needs one.
    int SetWinkSkillPos(CSceneObj* target) override;
    // Attacks on a ground point: the check answers 1, the attack does nothing (0).
    virtual int TryAttackPos(float, float, CGamePath*, float*) { return 1; }
    virtual HRESULT AttackPos(float, float, CGamePath*, float*) { return 0; }
    HRESULT StartMoraleSkill(int skillID) { return InsertActiveMoraleSkill(skillID); }
    HRESULT StopMoraleSkill(int skillID) { return RemoveActiveMoraleSkill(skillID); }
    // Server: the burning scan first, then every morale skill whose countdown ran out. 0.
    virtual HRESULT Logic_ActiveMoraleSkill();
    // Server: every "FireballBigScanTime" seconds a burning unit burns the units around it. 0.
    virtual HRESULT Logic_FireBallSkill();
    // The moving object's answer; on the server a burning contact with a battle unit.
    int OnMBT_HardBound(CColumnObj* obj, void* user) override;
    // Client corpse of a dying unit (none for modes 1 to 3).
    HRESULT CreateBody(ENUM_UNITDEATHMODE mode) override;
    float GetFireBallTimer() const { return m_fFireBallTimer; }
    // Whether the unit may use the item or skill now: 1, or -1.
    virtual int IsCanUseKVItem(int itemID, DWORD targetCRID, float x, float z, int byPos, int force);
    virtual HRESULT StartRunEvent();
    // Server: a unit that is not a player object dies at once (E_FAIL); players run the death
    // logic. Client: the unit lies down dead.
    virtual HRESULT StartDeath(float delay, DWORD reliveKind);
    // Cleans up after the logic in m_eOldLogic; m_eBattleUnitLogic is already the new one.
    virtual void StopCurrentLogic();
    virtual void StopBeHit();
    // Kinds 1 to 6 (1 hit, 2 and 3 beaten back, 4 and 5 knocked down, 6 block); the attack
    // delay applies before the refusals. 0 or E_FAIL.
    virtual HRESULT StartBeHit(int kind, float value, float angle, DWORD attackerCRID, int flag);
    virtual int IsCanPlayNextAttack() const;
    // 1 for a player object or a monster, not dead (logic 8), whose rules person's default
    // skill names an existing rules object; else 0.
    virtual int IsCanDoAttack() const;
    // A new state restarts the state time and, outside the hit states 4 to 8, its animation.
    virtual void SetBattleUnitState(ENUM_BATTLEUNIT_STATE state);
    using CDynamicObj::SetPlayAni;
    // Plays the animation of a state; always 0.
    virtual HRESULT SetPlayAni(ENUM_BATTLEUNIT_STATE state);
    virtual uint8_t CalcMeshIndex(ENUM_BATTLEUNIT_STATE) { return 0; }
    virtual void SetFightState(int state);
    virtual int IsFightState() const { return m_nFightState; }
    virtual int GetFireMode() const;
    virtual void SetGameSide(int side) { m_nGameSide = side; }
    virtual int IsInOssification() const { return m_bInOssification; }
    virtual int IsMale() const { return 1; }
    // Fires the due bullets of both queues (every logic frame). 0.
    virtual HRESULT Logic_Bullet();
    void UpdateUseWeaponState() override {}
    void SetUseWeaponState(int) override {}
    int GetUseWeaponState() const override { return 0; }
    virtual void SetPlayerState(int) {}
    virtual void SetPlayerStateToIdle() {}
    virtual int GetPlayerState() const { return 0; }
    virtual int IsLieState() const { return 0; }

    // --- animation
    // 1 while attacking with the attack player playing.
    int IsDoingAttackAction() const;
    // Mining (action 210) on or off; the client steps up to the target and faces it.
    void SetMiningState(int on);
    // Client: counts down and plays the idle sound of a unit standing around.
    void PlayNpcIdleSound();
    // A player's idle sound: 457 for a rider rolling 25 or less, else by sex and age.
    static int GetNpcIdleSoundID(int sex, int young, int riding, int rideRoll);

    // --- brain
    CBaseBrain* GetBrain() const { return m_pBrain; }

    // --- rules values
    float CalcAttackSpeed();
    float CalcWeaponAttackRange();
    DWORD GetFactionID() const;
    DWORD GetHirerCRID() const;
    DWORD GetHirerGlobalID() const;
    void SetFactionID(DWORD id);
    void SetHirerCRID(DWORD id);
    void SetHirerGlobalID(DWORD id);

    // --- name plate and NPC talk (BattleUnitBillboard.cpp; client only)
    // Creates the unit's plate when it has none: type bits, CRID, ids, click handler, name,
    // place and stall name.
    void RequestBillboard();
    // The plate's click handler: 0 makes the unit of `crid` the checker's active unit, 1
    // clears it; other arguments are ignored.
    void OnBillboardMsg(DWORD crid, DWORD arg);
    // Shows the text as the plate's content (null or no plate: nothing).
    void SetShowTalk(const char16_t* text);
    // The idle talk of monsters and function NPCs: on each expiry of the countdown, a roll of
    // the talk chance shows text column (firstColumn + 0..5) of the unit's talk row.
    void ShowNpcTalk(int firstColumn);
    // The hurt talk on a heavy hit: the talk group's hurt chance and columns 13 to 18.
    void ShowNpcHurtTalk();
    // The talk chance c succeeds when c > 0 and c >= 100 or c >= a roll of 0 to 99.
    static int RollNpcTalkChance(int chance);
    // The CDynamicObj render, then the plate shown for this frame, placed and its blood set.
    HRESULT Render(IDirect3DDevice8* device) override;
    // Talk ids, name line, actor description, NPC effects and boss level of the new Excel id.
    void OnAfterChangeExcelID() override;
    int GetNpcTalkGroupID() const { return m_nNpcTalkGroupID; }
    int GetNpcTalkTextID() const { return m_nNpcTalkTextID; }
    int GetNpcTalkInterval() const { return m_nNpcTalkInterval; }
    int GetNpcTalkChance() const { return m_nNpcTalkChance; }
    float GetNpcTalkCountdown() const { return m_fNpcTalkCountdown; }

    // --- names: at most 19 characters of one's own; null or empty drops it
    void SetNameText(const char16_t* text);
    const char16_t* GetNameText() const override;

    // --- logic bookkeeping
    // Changes the logic (StopCurrentLogic only on a change); the logic timer restarts always.
    void SetBattleUnitLogic(ENUM_BATTLEUNIT_LOGIC logic);
    void SetCanStopCurrentLogic(int flag);
    // Whether the current logic may be interrupted by a kind 0 to 5 (-1: forced).
    int IsCanStopCurrentLogic(int kind) const;
    int IsLogicChangeLock(int kind) const;
    int GetCanStopCurrentLogic() const { return m_bCanStopCurrentLogic; }
    // Keeps the logic uninterruptible until a logic frame passes the end time.
    void SetEventEndTime(float endTime);
    int IsInEventTime() const { return m_bInEvent; }
    float GetEventEndTime() const { return m_fEventEndTime; }

    // --- accessors
    float GetLogicTimer() const { return m_fLogicTimer; }
    void SetLogicTimer(float t) { m_fLogicTimer = t; }
    void ResetLogicTimer() { m_fLogicTimer = 0.0f; }
    int GetBattleUnitLogic() const { return m_eBattleUnitLogic; }
    int GetOldBattleUnitLogic() const { return m_eOldLogic; }
    int IsDeathLogic() const { return m_eBattleUnitLogic == BUL_DEATH ? 1 : 0; }
    DWORD GetUseKVItem_TargetCRID() const { return m_dwUseTargetCRID; }
    ENUM_BATTLEUNIT_STATE GetBattleUnitState() const { return m_nBattleUnitState; }
    // The local player's automatic path: its cells and the index of the node walked to.
    struct SAutoPathNode
    {
        int32_t x;
        int32_t z;
    };
    std::vector<SAutoPathNode>& GetAutoPathList() { return m_AutoPathList; }
    DWORD GetAutoPathIndex() const { return m_dwAutoPathIndex; }
    void SetAutoPathIndex(DWORD index) { m_dwAutoPathIndex = index; }
    float GetStateTime() const { return m_fStateTime; }
    SAttackPara& GetAttackPara() { return m_AttackPara; }
    const SAttackPara& GetAttackPara() const { return m_AttackPara; }
    int IsGarrisoning() const { return m_dwGarrisonBuildingCRID != 0xFFFFFFFFu ? 1 : 0; }
    DWORD GetGarrisoningBuildingCRID() const { return m_dwGarrisonBuildingCRID; }
    // The unit joins or leaves the garrison of a building: while it garrisons, it has no
    // bound; leaving makes it check its position again.
    virtual void StartGarrisoning(DWORD buildingCRID)
    {
        if (IsGarrisoning()) return;
        SetNoBound(1);
        m_dwGarrisonBuildingCRID = buildingCRID;
    }
    virtual void EndGarrisoning()
    {
        if (!IsGarrisoning()) return;
        m_dwGarrisonBuildingCRID = 0xFFFFFFFFu;
        SetNoBound(0);
        SetCheckPos(1);
    }
    // The weapon's range, the extra when positive and the can-be-hit radius when positive.
    float GetMaxAttackRange(float extra) const
    {
        const float radius = GetCanBeHitRadius();
        return m_fWeaponAttackRange + (extra > 0.0f ? extra : 0.0f) + (radius > 0.0f ? radius : 0.0f);
    }
    float GetMaxAttackRangeSq(float extra) const
    {
        const float range = GetMaxAttackRange(extra);
        return range * range;
    }
    int IsHaveHost() const { return m_dwHirerCRID != 0xFFFFFFFFu ? 1 : 0; }
    int IsBoss() const { return m_nBossLevel != -1 ? 1 : 0; }
    int GetBossLevel() const { return m_nBossLevel; }
    float GetAttackSpeed() const { return m_fAttackSpeed; }
    void SetAttackSpeed(float v) { m_fAttackSpeed = v; }
    float GetWeaponAttackRange() const { return m_fWeaponAttackRange; }
    void SetWeaponAttackRange(float v) { m_fWeaponAttackRange = v; }
    DWORD GetNpcEffectProID() const { return m_dwNpcEffectID; }
    int GetInfoBillboardIndex() const { return m_nBillboardIndex; }
    CPointerArray* GetTressEffectArray() const { return m_pTressEffectArray; }
    CPointerArray* GetBulletArray() const { return m_pBulletArray; }
    CPointerArray* GetCurrentAttackBulletArray() const { return m_pCurAttackBulletArray; }
    CPointerArray* GetActiveMoraleSkillArray() const { return m_pActiveMoraleSkillArray; }
    SDamageDataInfo* GetDamageDataInfo() const { return m_pDamageDataInfo; }
    DWORD GetWingGEID() const { return m_dwWingGEID; }
    void SetWingGEID(DWORD id) { m_dwWingGEID = id; }
    int GetCurrentDoActionIndex() const { return m_nCurrentDoActionIndex; }
    void SetCurrentDoActionIndex(int i) { m_nCurrentDoActionIndex = i; }
    DWORD GetDoActionTargetCRID() const { return m_dwDoActionTargetCRID; }
    int IsMining() const { return m_bMining; }
    int IsApplyPlayerDoAction() const { return m_bApplyPlayerDoAction; }
    int IsRadarVip() const { return m_bRadarVip; }
    int GetRadarIconType() const { return m_nRadarIconType; }
    float GetXDir() const { return m_fXDir; }
    float GetZDir() const { return m_fZDir; }
    DWORD GetSoul_TargetGlobleID() const { return m_dwSoulTargetGlobalID; }
    void SetSoul_TargetGlobleID(DWORD id) { m_dwSoulTargetGlobalID = id; }
    DWORD GetSoul_TargetCRID() const { return m_dwSoulTargetCRID; }
    void SetSoul_TargetCRID(DWORD id) { m_dwSoulTargetCRID = id; }
    float GetSoul_LockTime() const { return m_fSoulLockTime; }
    void SetSoul_LeftTime(float t) { m_fSoulLockTime = t; }
    float GetSoul_StartTime() const { return m_fSoulStartTime; }
    void SetSoul_StartTime(float t) { m_fSoulStartTime = t; }
    float GetResendTimer() const { return m_fResendTimer; }
    int GetBeHitKind() const { return m_nBeHitKind; }
    float GetAttackDuration() const { return m_fAttackDuration; }
    // Only while mining: the action ends, mining stops, the clients hear update command 15 and
    // property 158 is marked changed.
    void StopMiningFromKV()
    {
        if (!m_bMining) return;
        m_dwDoActionTargetCRID = 0xFFFFFFFFu;
        m_nCurrentDoActionIndex = -1;
        m_bMining = 0;
        SendUpdateCmdToClient(15, 1);
        ChangeProp(158);
    }

protected:
    // The morale list: one entry per skill id, fired at the next logic frame. E_FAIL on a
    // client, for an invalid id, or (removal) for an id not listed.
    HRESULT InsertActiveMoraleSkill(int skillID);
    HRESULT RemoveActiveMoraleSkill(int skillID);
    // The map unit lets the unit pass and its soft circle there hits nothing.
    bool IsFreeStandingPlace(float x, float z);
    // Faces the point (the heading of the offset, applied).
    void TurnToPoint(float x, float z);

    // The parting words of a dying monster or function NPC: a plate that shows them is let go
    // (the manager fades it out), otherwise deleted; the unit keeps no plate either way.
    void SayDeathTalkAndLetPlateGo();
    // The NPC talk group and text of the excel id (NPC table columns 83 and 84) with their
    // chance and interval.
    void ReadNpcTalkPara();
    // Replaces the brain with a new one from the builder: 1 and no brain without a builder or
    // with actor flag 0x20, else the builder's answer.
    HRESULT CreateBrain();
    void DestoryBrain();
    // The logic step of both run modes: Logic_* by the current logic.
    HRESULT RunLogic();
    // Clears an event whose end time the clock has passed.
    void CheckEventEnd();
    // Client steps of update commands 5 (idle at a place), 7 (move) and 3 (attack).
    void ApplyIdleCmd(float x, float z);
    void ApplyMoveCmd(const CMoveInfo& info);
    void ApplyAttackCmd(const CDoAttackInfo& info);
    // The periodic update commands of a server unit.
    void ResendLogic(float elapsed);
    // Play rate of a state's animation: last frame time / 0.2 for the hit state, else 1.
    float HitAniRate(uint8_t mesh, ENUM_BATTLEUNIT_STATE state) const;
    // The interrupt mask of the attack being played; false when no attack record is known.
    virtual bool GetCurrentAttackInterruptMask(DWORD& mask) const;
    // The item or skill in use: -1 a static skill the person lacks (no interruption), 1 a
    // leveled skill (its attack counts even when the attack player stands), 0 otherwise.
    int CheckUsedSkill() const;
    // The waiting command of the cache, run once the logic may change.
    HRESULT RunWaitingCommand();
    // Client: tilts a dead unit to the ground under its bound box.
    void TiltCorpse();
    // The hit stiffness: rules attribute 101 on the server, role table column 69 on the client.
    float GetHitStiffness(float missing) const;
    // The stiffness of a plain hit: rules attribute 101, or the role (players) or NPC table.
    float GetBeHitStiffness() const;
    // Copies the record into the unit's own and sends update command 4.
    HRESULT SendDamageMessageToClient(const SDamageDataInfo* info);
    // The use step of StartUseKVItem (start 1) and Logic_UseKVItem; see the cpp.
    HRESULT UseKVItemStep(bool start, float referenceTime);
    // Rules message 2032 (own CRID, 11, 0, -1): the skill cannot be placed.
    void SendSkillPlaceRefused();
    // Rules message 2011: the relive request of a dead player.
    void SendRelive(int territory, DWORD sceneID, int a, int b, float mode);
    // Length of the figure attack of a mesh over the divisor; 1 without one.
    float FigureAttackRate(uint8_t mesh, float divisor) const;
    void PlayBlockSound(DWORD attackerCRID);

public:
    // The territory a dead player relives in: the first whose centre lies strictly within 8
    // of (x, z) on both axes, else 0 for relive kinds 1 and 2 when there is one; -1 for none.
    static int FindReliveTerritory(const CTerritoryMng& territories, float x, float z, DWORD reliveKind);
    // The block sound for a shield type 0 to 3 and a weapon sound type 0 to 7; -1 for none.
    static int GetBlockSoundID(int shieldType, int weaponType);
    // The dying voice of a player hit by magic: by profession (1, 3, 5 or others) and age.
    static int GetDeathVoiceID(int profession, DWORD age);

protected:
    // State 1 while moving, 3 while attacking, else 0.
    void SetStateAfterAction();
    // A command may change the logic: not locked for kind 4, outside event time, and not just
    // taken out of player state 2.
    bool CanChangeLogicForCmd(bool leftPlayerState) const;
    // Waiting flag 1, result 0, into the cache; 0.
    HRESULT PutCmdAside(SGameCommand& cmd);
    // Takes the unit out of player state 2; whether it was in it.
    bool LeavePlayerStateTwo();
    HRESULT ReceiveUseItemCmd(SGameCommand& cmd);
    HRESULT ReceiveDoActionCmd(SGameCommand& cmd);
    void StartMining(const SGameCommand& cmd);
    // Notice 13372 (17, 5) with a text of the text library to the player's client.
    static void SendTextNotice(CKVPlayer* player, DWORD textID);
    // The state for a new logic (step 1 of the display frame).
    void ChooseStateForLogic();
    // Display-frame steps of the effects and the corpse.
    // Client, dead monster: once the death animation is over the corpse sinks its height
    // and fades out in 3 seconds, then dies.
    virtual void FrameMove_Corpse();
    // Whether the death animation has ended; ends the corpse when there is none to wait for.
    bool IsDeathAniOver();
    void SinkCorpse(float elapsed);
    // Groups A to E of the state effects; the script effects; the appearance players, the
    // NPC effects, the one-shot array, the phantom and the soul lock.
    virtual void FrameMove_StateEffects();
    virtual void FrameMove_ScriptEffects();
    virtual void FrameMove_OwnEffects();
    // A built player for the init, or null (the failed one released and deleted).
    static CGraphicEffectPlayer* NewBuiltPlayer(const SGEPlayerInit& init);
    // (protected) State players of a map; see the cpp.
    HRESULT AddEffectPlayerToMap(GEPlayerMap* map, DWORD key, DWORD effectID, int singPlace, int inceptYaw);
    HRESULT AddStateEffectToEffectMap(GEPlayerMap* map, DWORD state, DWORD effectID, int singPlace);
    HRESULT DeleteStateEffectFormEffectMap(GEPlayerMap* map, DWORD state);
    static void RemoveAtGraphicEffectPlayerMap(GEPlayerMap*& map, DWORD key);
    static void DeleteGraphicEffectPlayerMap(GEPlayerMap*& map);
    static void ChangeEffectParentCRID(GEPlayerMap* map, DWORD oldCRID, DWORD newCRID);
    // Group bookkeeping of EnableSkillState: adds or removes the state in both maps and
    // switches the combined player by the limit.
    void ApplyStateEffectGroup(int group, DWORD state, int on, int firstColumn);
    void FrameMoveSpreadPhases(GEPlayerMap* map);
    // Group E's cursor over a map: absent moves to the first key.
    CGraphicEffectPlayer* StateEffectAtCursor(GEPlayerMap* map);
    void MoveStateEffectCursor(GEPlayerMap* map);
    // A scroll, wing or general-soul player replaced by one for the effect.
    int ReplaceAppearancePlayer(CGraphicEffectPlayer*& player, int effectID, int singPlace, bool* built);
    void FrameMoveVirtualPhantom();
    void FrameMoveSoulLock();
    // One one-shot effect of a configured id at sing place 18.
    void CreateConfiguredEffect(DWORD effectID);
    void FreeStateEffects();
    // A one-shot or owned effect player: released and deleted, the pointer cleared.
    static void FreePlayer(CGraphicEffectPlayer*& player);
    static void FreeRecordArray(CPointerArray*& array, bool players);
    // The rules object's mirror of the can-stop flag (players only).
    void MirrorCanStop();

    CBaseBrain* m_pBrain = nullptr;
    ENUM_BATTLEUNIT_LOGIC m_eBattleUnitLogic = BUL_IDLE;
    ENUM_BATTLEUNIT_LOGIC m_eOldLogic = BUL_IDLE;
    ENUM_BATTLEUNIT_LOGIC m_eFrameMoveLogic = BUL_IDLE;
    float m_fLogicTimer = 0.0f;
    int32_t m_bCanStopCurrentLogic = 1;
    int32_t m_dwUseItemID = -1;
    int32_t m_nUseSkillID = -1;
    int32_t m_nUseSkillUnitID = -1;
    uint32_t m_dwUseTargetCRID = 0xFFFFFFFFu;
    float m_fUseTargetX = -1.0f;
    float m_fUseTargetZ = -1.0f;
    float m_fRectifyX = 0.0f;
    float m_fRectifyZ = 0.0f;
    float m_fAttackRangeUsed = 0.0f;
    int32_t m_bUseByPos = 0;
    int32_t m_bForce = 0;
    int32_t m_bUseFromCmd = 0;
    int32_t m_nSavedItemID = -1;
    int32_t m_nSavedSkillID = -1;
    int32_t m_nSavedSkillUnitID = -1;
    uint32_t m_dwSavedTargetCRID = 0xFFFFFFFFu;
    float m_fSavedX = -1.0f;
    float m_fSavedZ = -1.0f;
    int32_t m_bSavedByPos = 0;
    int32_t m_bSavedForce = 0;
    int32_t m_bSaved = 0;
    float m_fAttackBreakTime = 0.0f;
    float m_fAttackElapsed = 0.0f;
    float m_fAttackDuration = 0.0f;
    float m_fAttackStartTime = 0.0f;
    int32_t m_bHitDuringAttack = 0;
    int32_t m_bPendingPos = 0;
    int32_t m_nBeHitKind = -1;
    float m_fBeHitAngle = 0.0f;
    float m_fBeHitValue = 0.0f;
    int32_t m_nBeHitWork[2] = {};
    int32_t m_bGetUpPending = 0;
    uint32_t m_dwPickItemCRID = 0xFFFFFFFFu;
    uint32_t m_dwStallID = 0xFFFFFFFFu;
    uint32_t m_dwTouchOffCRID = 0xFFFFFFFFu;
    float m_fDeathDelay = 0.0f;
    float m_fCorpseTimer = 0.0f;
    float m_fMoveStartedTime = 0.0f;
    int32_t m_bAttackStarted = 0;
    int32_t m_bInEvent = 0;
    float m_fEventEndTime = 0.0f;
    uint32_t m_dwDeathReliveKind = 1;
    ENUM_BATTLEUNIT_STATE m_nBattleUnitState = BUS_IDLE;
    float m_fStateTime = 0.0f;
    float m_fResendTimer = 0.0f;
    SAttackPara m_AttackPara;
    uint32_t m_dwGarrisonBuildingCRID = 0xFFFFFFFFu;
    int32_t m_nGameSide = -1;
    float m_fWeaponAttackRange = 0.0f;
    float m_fAttackSpeed = 0.0f;
    int32_t m_nFightState = 0;
    std::vector<SAutoPathNode> m_AutoPathList;
    DWORD m_dwAutoPathIndex = 3;
    int32_t m_bInOssification = 0;
    uint32_t m_dwNpcEffectID = 0xFFFFFFFFu;
    int32_t m_nNpcTalkInterval = 0;
    int32_t m_nNpcTalkChance = 0;
    float m_fNpcTalkCountdown = 0.0f;
    float m_fIdleSoundCountdown = 0.0f;
    int32_t m_nBillboardIndex = -1;
    int32_t m_nNpcTalkGroupID = -1;
    int32_t m_nNpcTalkTextID = -1;
    CPointerArray* m_pTressEffectArray = nullptr;
    float m_fLastPhantomX = -1.0f;
    float m_fLastPhantomZ = -1.0f;
    uint32_t m_dwWingGEID = 0;
    CGraphicEffectPlayer* m_pMixPlayer[2] = {};
    CPointerArray* m_pBulletArray = nullptr;
    CPointerArray* m_pCurAttackBulletArray = nullptr;
    SDamageDataInfo* m_pDamageDataInfo = nullptr;
    CPointerArray* m_pActiveMoraleSkillArray = nullptr;
    float m_fFireBallTimer = 0.0f;
    int32_t m_nCurrentDoActionIndex = -1;
    uint32_t m_dwDoActionTargetCRID = 0xFFFFFFFFu;
    int32_t m_bApplyPlayerDoAction = 0;
    int32_t m_bMining = 0;
    int32_t m_bRadarVip = 0;
    int32_t m_nRadarIconType = 0;
    int32_t m_nBossLevel = -1;
    uint32_t m_dwFactionID = 0xFFFFFFFFu;
    uint32_t m_dwHirerGlobalID = 0xFFFFFFFFu;
    uint32_t m_dwHirerCRID = 0xFFFFFFFFu;
    char16_t* m_pNameText = nullptr;
    float m_fXDir = 0.0f;
    float m_fZDir = 0.0f;
    uint32_t m_dwSoulTargetGlobalID = 0xFFFFFFFFu;
    uint32_t m_dwSoulTargetCRID = 0xFFFFFFFFu;
    float m_fSoulLockTime = 0.0f;
    float m_fSoulStartTime = 0.0f;
    CGraphicEffectPlayer* m_pSoulLockPlayer = nullptr;
    int32_t m_bAttackNotified = 1;
    CGraphicEffectPlayer* m_pScrollPlayer = nullptr;
    CGraphicEffectPlayer* m_pWingPlayer = nullptr;
    CGraphicEffectPlayer* m_pGeneralSoulPlayer = nullptr;
    EffectPropInfo m_ScriptEffect[kScriptEffects];
    CGraphicEffectPlayer* m_pCombinedPlayer[SEG_E] = {};
    int32_t m_bStateCombined[SEG_E] = {};
    GEPlayerMap* m_pStateEffectMap[SEG_COUNT][2] = {};
    uint32_t m_dwStateEffectCursor = 0;
    GEPlayerMap* m_pScriptEffectMap = nullptr;
    GEPlayerMap* m_pNpcEffectMap = nullptr;
};

// The burning damages of the first unit's rules person land on the second; with the
// either-side flag the one of the two that burns is the attacker. 0 for a null unit, else 1.
int FireballHitUnit(CSceneObj* attacker, CSceneObj* other, int eitherSide);

// The use distance of a rules item (its skill at its level) or skill at the level (at most
// 24) for the weapon state; 0 with *found 0 when any step is missing.
float GetUseKVItemDist(CKVObject* object, int* found, DWORD level, int weaponState);

// The test missile of ranged attacks (a test option of the client); 0xFFFFFFFF: none.
void SetTestBulletID(DWORD id);
DWORD GetTestBulletID();
