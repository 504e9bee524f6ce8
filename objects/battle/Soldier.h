#pragma once
// CSoldier: the player character as a battle unit (type 1150): its init record, update
// range and moving centre, network state and update commands, and its own commands.

#include "objects/battle/Human.h"

class CDoActionInfo;
class CRideAttackPlayer;
class CRideLoadInfo;
struct SItemShape;
struct SLoadAttackPlayerDataTask;

class CSoldier : public CHuman
{
public:
    CSoldier();
    ~CSoldier() override;
    CSoldier(const CSoldier&) = delete;
    CSoldier& operator=(const CSoldier&) = delete;

    static constexpr int kEquipSlots = 17;
    static constexpr int kRideEquipSlots = 9;
    static constexpr int kTeamNameUnits = 32;

    // The server gives the character the agent brain and takes it away through these.
    HRESULT CreateBrain() { return CBattleUnit::CreateBrain(); }
    void DestoryBrain() { CBattleUnit::DestoryBrain(); }

    // --- initialisation
    // The battle unit's build, then Init without a record for a plain soldier (type 1150).
    HRESULT Build() override;
    // The human unit's; an SSoldierInit sets the morale to its ratio of the key, any other
    // record the standard morale (key and value 100 within 0 to 200).
    HRESULT Init(SSceneObjInit* init) override;
    // The init record from the server: E_FAIL for null data or a record that does not load
    // (nothing changed), and for a scene it cannot be placed in (the soldier killed).
    int SetInitData(DWORD excelID, const void* data, DWORD length);
    int SetInitData(const void* data, DWORD length) override { return SetInitData(GetExcelID(), data, length); }
    // The human unit's record, then version 6: the morale, the doing-ability flag (and, when
    // set, the ability parameters) and the stallage flag. Older versions read as they were
    // written; version 2's morale keeps its key and value within its limits.
    void Serialize(CBXArchive& ar) override;
    static constexpr uint32_t kRecordVersion = 6;
    float GetMoraleMax() const { return m_fMoraleMax; }
    float GetMoraleMin() const { return m_fMoraleMin; }
    int IsDoingAbility() const { return m_bDoingAbility; }
    SAbilityPara* GetAbilityPara() { return &m_AbilityPara; }
    // Fills the init record into `buffer` of `*length` bytes: 0 with the saved length in
    // `*length`; E_FAIL for null arguments or a buffer the record does not fit (length kept).
    int GetInitData(void* buffer, DWORD* length) override;

    // Attached: the moving centre at the position, no notify lists yet, not moved since.
    void OnAttachToScene() override;
    void OnDetachFromScene() override;
    int IsEnterSceneNotMove() const { return m_bEnterSceneNotMove; }
    // Stores it; 0 also tells the program (system message 4572).
    void SetReduceTime(int time);
    // The relive marker of the local player's relive point (least form: nothing yet).
    // The local player's relive-point marker: placed, moved or removed by the player data's
    // relive point.
    void CheckRelivePoint();
    DWORD GetRelivePtEffectCRID() const { return m_dwRelivePtEffectCRID; }
    int GetReduceTime() const { return m_nReduceTime; }

    float GetUpdateChaRange() const { return m_fUpdateChaRange; }
    float GetUpdateChaRangeSq() const { return m_fUpdateChaRangeSq; }
    float GetUpdateChaRangeHalfSq() const { return m_fUpdateChaRangeHalfSq; }
    float GetUpdateChaRangeMoreHalfSq() const { return m_fUpdateChaRangeMoreHalfSq; }
    // The formula's range "UpdateChaRange" when automatic adjustment is off or the request
    // exceeds it, else the request raised to "UpdateChaRangeMin".
    void SetUpdateChaRange(float range);
    // The excel id of the worn item at a position (server only; −1 elsewhere or for none).
    DWORD GetEquipmentID(int pos) const;
    // The excel id of the ride equipment item at a position (server only; −1 elsewhere or for
    // none).
    DWORD GetRideEquipmentID(int pos) const;
    // At most 32 units with the terminator; null empties it.
    void SetTeamNameText(const char16_t* text);
    const char16_t* GetTeamNameText() const { return m_wszTeamName; }
    int IsTeamLeader() const { return m_bTeamLeader; }
    void SetTeamLeader(int on) { m_bTeamLeader = on; }
    DWORD GetPraiseIndex() const { return m_dwPraiseExtra; }
    float GetPKValue() const { return m_fPKValue; }
    void SetPKValue(float v) { m_fPKValue = v; }
    int GetFactionMemberLevel() const { return m_nFactionMemberLevel; }
    DWORD GetCountryID() const { return m_dwCountryID; }
    int GetCountryMemberLevel() const { return m_nCountryMemberLevel; }
    int GetPlayerRights() const { return m_byFightState; }
    void SetPlayerRights(int rights) { m_byFightState = static_cast<uint8_t>(rights); }
    int IsGM() const { return (m_byFightState & 0x1) ? 1 : 0; }
    uint8_t GetNameSpacePos() const { return m_byNameSpacePos; }
    void SetNameSpacePos(uint8_t pos) { m_byNameSpacePos = pos; }
    // The VIP sign: the rules object's attribute 215 outside the client, else the sign kept here.
    int GetVIPSign() const;
    void SetVIPSign(int sign);
    int GetPKType() const override { return m_nPKTypeValue; }
    void SetPKType(int type) { m_nPKTypeValue = type; }
    DWORD GetRideExcelID() const { return m_dwRideExcelID; }
    DWORD GetControledFootball() const { return m_dwFootballCRID; }
    DWORD GetMixPlayerFlag() const { return m_dwMixPlayerFlag; }
    int GetObjStallageFlag() const { return m_bStallage; }
    void SetObjStallageFlag(int on) { m_bStallage = on; }
    int GetScrollEffectID() const { return m_nScrollEffect[0]; }
    int GetWingEffectID() const { return m_nWingEffect[0]; }
    int GetSoulEffectID() const { return m_nSoulEffect[0]; }
    int GetSoulEffectPos() const { return m_nSoulEffect[1]; }
    // The objects whose notify lists hold this player (dynamic objects only).
    int GetInNotifyListCount() const { return m_nInNotifyListCount; }
    void OnBeAddToNotifyList(const CSceneObj* obj)
    {
        if (obj && obj->IsDynamicObj()) ++m_nInNotifyListCount;
    }
    void OnBeRemoveFromNotifyList(const CSceneObj* obj)
    {
        if (obj && obj->IsDynamicObj()) --m_nInNotifyListCount;
    }
    // --- praise: kind 1 a system praise (two values), 0 and 6 a user's name, -1 none
    int GetPraiseType() const { return m_nPraiseType; }
    DWORD GetPraiseSysNameID() const { return m_nPraiseType == 1 ? m_dwPraiseValue[0] : 0xFFFFFFFFu; }
    DWORD GetPraiseSysInfoID() const { return m_nPraiseType == 1 ? m_dwPraiseValue[1] : 0xFFFFFFFFu; }
    const char16_t* GetPraiseUserName() const
    {
        return m_nPraiseType == 0 || m_nPraiseType == 6 ? m_wszPraiseName : nullptr;
    }
    void SetPraiseInfo(DWORD a, DWORD b)
    {
        m_nPraiseType = 1;
        m_dwPraiseValue[0] = a;
        m_dwPraiseValue[1] = b;
    }
    // Twenty units are copied.
    void SetPraiseInfo(const char16_t* name)
    {
        m_nPraiseType = 0;
        for (int i = 0; i < kNameUnits; ++i) m_wszPraiseName[i] = name ? name[i] : 0;
    }
    void SetPraiseInfo(DWORD extra) { m_dwPraiseExtra = extra; }
    void ClearPraise() { m_nPraiseType = -1; }
    // Server: the title from the rules player's main praise (system 1 to 3000, user 10000 to
    // 21000; 10010 is the special user title), else none.
    void RefPraiseInfoFromKV();
    // The 44-byte title block of property 157: type, then the name id, info id and index of a
    // system title or the 20 units of a user title.
    static constexpr int kTitleBlockBytes = 44;
    void FillTitleBlock(uint8_t* block) const;
    // Client: takes a block (the text terminated within its buffer) and shows it.
    void ApplyTitleBlock(const uint8_t* block);
    // At most 20 units with the terminator; null clears it.
    void SetMonicker(const char16_t* text)
    {
        int i = 0;
        for (; text && i < kNameUnits - 1 && text[i]; ++i) m_wszMonicker[i] = text[i];
        for (; i < kNameUnits; ++i) m_wszMonicker[i] = 0;
    }
    const char16_t* GetMonicker() const { return m_wszMonicker; }
    // Fight-state bits: bit 1 set forbids attacking, bit 2 being attacked.
    int IsCanAttackObj() const { return (m_byFightState & 0x2) ? 0 : 1; }
    int IsCanBeAttack() const { return (m_byFightState & 0x4) ? 0 : 1; }
    using CBattleUnit::SetFightState;
    void SetFightState(uint8_t bits, int on)
    {
        m_byFightState = static_cast<uint8_t>(on ? (m_byFightState | bits) : (m_byFightState & ~bits));
    }
    int IsHaveFightState(uint8_t bits) const { return (m_byFightState & bits) == bits ? 1 : 0; }
    // The morale against its reference (1 when the reference is 0).
    float GetMoraleRef() const { return m_fMoraleReference != 0.0f ? m_fMorale / m_fMoraleReference : 1.0f; }
    void SetMoraleByRef(float r) { m_fMorale = r * m_fMoraleReference; }
    void ModifyMoraleByRef(float r) { m_fMorale += r * m_fMoraleReference; }
    float GetMorale() const { return m_fMorale; }
    // The ride state, else 1 in battle-unit states 17 and 18.
    int GetRideState() const
    {
        if (m_nRideState) return m_nRideState;
        return m_nBattleUnitState == 17 || m_nBattleUnitState == 18 ? 1 : 0;
    }
    // The cool-down flag of the recall items 443508 and 443509.
    int IsSpecialItemCooling() const { return m_bSpecialItemCooling; }
    void SetSpecialItemCooling(int on) { m_bSpecialItemCooling = on ? 1 : 0; }
    // The profession level: the rules object's attribute 211 outside the client, else the
    // level kept here.
    int GetProLevel() const;
    void SetProLevel(int level);
    void SetMovingCenter(float x, float z)
    {
        m_fMovingCenterX = x;
        m_fMovingCenterZ = z;
    }

    // The game clock's time of the last scene change.
    float GetChangeSceneTime() const { return m_fChangeSceneTime; }
    void SetChangeSceneTime(float t) { m_fChangeSceneTime = t; }
    float GetMovingCenterX() const { return m_fMovingCenterX; }
    float GetMovingCenterZ() const { return m_fMovingCenterZ; }
    // The moving centre becomes the position.
    void ResetMovingCenter();
    // Server, every logic frame: the centre follows the point "MaxUpdateChaCenterDist" ahead
    // of a moving soldier at "UpdateChaCenterSpeed" plus its own speed.
    void LogicMovingCenter();
    void OnAbortMove() override;
    // The network update manager's entry of the player (not owned; null when none).
    SPlayerInfo* GetPlayerInfo() const { return m_pPlayerInfo; }
    // On the server the host's record of the character gives the bot flag and the ID card
    // (property 7 marked changed); without one the ID card is -1.
    void SetPlayerInfo(SPlayerInfo* info);
    // The player info's first id; -1 without player info.
    int GetCharacterID() const override;
    // The account-wide role id, -1 when unknown.
    DWORD GetIDCard() const { return m_dwIDCard; }
    void SetIDCard(DWORD id) { m_dwIDCard = id; }
    // A player's global id is its ID card.
    DWORD GetGlobalID() const override { return m_dwIDCard; }
    int IsBlueName() const { return m_bBlueName; }
    void SetBlueName(int on) { m_bBlueName = on; }
    // Marked by the local player's team as a comrade in arms.
    using CSceneObj::IsComradeInArms;
    int IsComradeInArms() const { return m_bComradeInArms; }
    void SetComradeInArms(int on) { m_bComradeInArms = on; }
    // Relations to the local player, taken from its player data.
    using CSceneObj::IsEnemy;
    using CSceneObj::IsFriend;
    virtual int IsFriend() const { return m_bFriendRelation; }
    virtual int IsNormal() const { return m_bNormalRelation; }
    virtual int IsEnemy() const { return m_bEnemyRelation; }
    virtual int IsConsort() const { return m_bConsort; }
    virtual void SetFriendRelation(int on) { m_bFriendRelation = on; }
    virtual void SetNormalRelation(int on) { m_bNormalRelation = on; }
    virtual void SetEnemyRelation(int on) { m_bEnemyRelation = on; }
    virtual void SetConsort(int on) { m_bConsort = on; }

    // --- player state, morale, abilities and appearance (SoldierState.cpp)
    // The server reads rules attribute 58, the client its own field.
    int GetPlayerState() const override;
    // A changed value is stored and reported to OnPlayerStateChange.
    void SetPlayerState(int state) override;
    // Lying: back to the rules object's fight flag (attribute 162), property 118 marked.
    void SetPlayerStateToIdle() override;
    int IsFightState() const override { return m_nPlayerState == 1 ? 1 : 0; }
    int IsLieState() const override { return GetPlayerState() == 2 ? 1 : 0; }
    virtual void OnPlayerStateChange(int oldState, int newState);
    float GetPlayerStateTimer() const { return m_fPlayerStateTimer; }
    // Server: the moving centre, prepare-for-fight by nearby enemies, morale springing back
    // to its key at 16 a second.
    HRESULT ServerLogic() override;
    // Client: a standing soldier with an action shows the action state.
    HRESULT ClientLogic() override;
    // "MoraleKey" and "MoraleCurrent" of section "Attrib", in standard morales.
    int SaveAttribs(const char* file) override;
    int LoadAttribs(const char* file) override;
    virtual void UpdateMoraleKeyValue() {}
    // E_FAIL without the ability library, outside an attack action, in a human state that
    // cannot attack or for an unknown ability; kinds 0 and 1 answer 0, kind 2 DoMultiSkill.
    virtual HRESULT DoAbility(DWORD id, DWORD arg, float x, float z, int arg2, float arg3);
    virtual void StopAbility();
    uint8_t CalcMeshIndex(ENUM_BATTLEUNIT_STATE state) override;
    int IsMale() const override;
    // The local player shows the configured level-up effect.
    void OnLevelUp() override;
    // The local player is always visible.
    int DecideIsVisible() override;
    // The change-scene time becomes the game clock's time now.
    void UpdateChangeSceneTime();
    // The scene's trigger-event unit the soldier stands in (server): 1 inside, and its cell.
    int IsInTriggerEventMU() const { return m_bInTriggerEventMU; }
    int GetTriggerEventMUX() const { return m_nTriggerEventMUX; }
    int GetTriggerEventMUZ() const { return m_nTriggerEventMUZ; }

    // --- commands (SoldierCmd.cpp)
    // Buildings, the held move (112 on the server for a non-bot), the change of scene and
    // ground attacks; the rest goes to the human unit.
    HRESULT ReceiveCmd(SGameCommand& cmd) override;
    // Patrol (22), target (23) and 24 filled from the mouse, issued by this soldier. 0.
    HRESULT FillABSCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para) override;
    // Runs a held move command 112 (its result), else 1.
    HRESULT TotalMove();
    const SGameCommand& GetPendingMoveCmd() const { return m_PendingMoveCmd; }
    // Clears the scene-change request; moving after entering keeps (x, z) with mode -1.
    void SetPlayerEnterSceneInfo(int moveAfterEntering, float x, float z) override;
    DWORD GetChangeSceneID() const { return m_dwChangeSceneID; }
    int GetChangeSceneMode() const { return m_nChangeSceneMode; }
    DWORD GetChangeSceneWord(int i) const { return i >= 0 && i < kChangeSceneWords ? m_dwChangeSceneWords[i] : 0; }
    int IsBot() const { return m_bBot; }
    void SetBot(int on) { m_bBot = on; }
    // The battle unit's start, then the notice of the first move after entering a scene.
    HRESULT StartMove(float x, float z, float height, CGameWay* way, CGamePath* path, int flag) override;
    // Riding, ride-table, compound-explosion and (server) PK checks, then the battle unit's.
    HRESULT StartUseKVItem(int itemID, DWORD targetCRID, float x, float z, int byPos, int force, int fromCmd,
                           int extra) override;

    // --- network properties (server fill, client apply)
    int FillPropValue(SNetUpdatePropInfo* info) override;
    int ReceivePropValue(const SNetUpdatePropHeader* header) override;
    // 1 when the checker's current player carries this soldier's ID card.
    int IsLocalPlayer() const;
    int GetProtectedState() const { return m_byProtected; }

    // --- update commands 14 to 18 (server fill, client apply)
    HRESULT ServerFillUpdateCmd(WORD cmdID, void* data, WORD* size) override;
    HRESULT ClientReceiveUpdateCmd(WORD cmdID, const void* data, WORD size) override;
    // Server only: records a changed slot of panel 3 (equipment), 13 (ride equipment) or 37
    // (ride panel) with the item's shape and sends command 14, 17 or 19 for the slots seen
    // by others. The last argument is unused.
    virtual void ChangeEquipmentID(int panel, int pos, int itemID, int unused);
    int GetLastChangedEquipPos() const { return m_nLastChangedEquipPos; }
    DWORD GetNewEquipShapeID() const { return m_dwNewEquipShapeID; }
    DWORD GetRidePanelShapeID() const { return m_dwRidePanelShapeID; }
    // The equipment's shape on the body: stored for slots 0 to 16 and dressed on the attack
    // player with the profession's skin (slots 4 and 5 load at once).
    virtual void ChangeEquipmentShapeID(int pos, DWORD shapeID);
    // The client's stored shape of the slot; on the server the worn item's shape (rules
    // attribute 104); -1 outside 0 to 16 or for none.
    DWORD GetEquipmentShapeID(int pos) const override;
    // Sound types of the worn shapes (shoes 8, armour 2, weapon 5, shield 4); a rider's
    // shoes sound as 7, a weapon of type 8 sounds as 5 unless the soldier is mining.
    int GetShoesSoundType() const override;
    int GetArmorSoundType() const override;
    int GetWeaponSoundType() const override;
    int GetShieldSoundType() const override;
    int GetUseWeaponState() const override { return m_nUseWeaponState; }
    // The client restarts the state's animation with the new set at the same position.
    void SetUseWeaponState(int state) override;
    // Server: the state of the weapon and shield worn (0 outside 0 to 9).
    void UpdateUseWeaponState() override;
    // A miner's strike sounds as the mine's attack sound.
    DWORD GetAttackSoundID() const override;
    // The figure attack of a skill attack, by height against the target while riding.
    DWORD GetFigureAttackID(DWORD attackID, CSceneObj* target) override;
    // A football (not -1) joins the objects the soldier does not collide with; on the server
    // its carrier is slowed by a speed sub-effect, on the client the local player selects it.
    // -1 after another football undoes both.
    void SetControledFootball(DWORD crid);
    // Touching a football that follows nobody picks it up; then the dynamic object's handling.
    int OnMBT_SoftBound(CColumnObj* obj, void* user) override;
    // Dying, a death logic and hits of kinds 2 to 5 lose the football.
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t deadLogicFrames) override;
    HRESULT StartDeath(float delay, DWORD reliveKind) override;
    HRESULT StartBeHit(int kind, float value, float angle, DWORD attackerCRID, int flag) override;
    // A living football stops following, the soldier controls none, and the server tells the
    // clients (command 18).
    void LoseFootball();

    // --- riding (SoldierRide.cpp)
    // Drops the ride load record and the ride attack player, then the battle unit's release.
    void Release() override;
    // Every ride change; a background-loaded client character takes the split form.
    void SetRideState(int state, int withAction) override;
    // The split change: a worker load request first, its completion call applies it.
    virtual void SetRideStateInMultiThread(int state, int withAction);
    // 0, or E_FAIL (no device outside the server, no figure library or figure, no loaded
    // player of a background-loaded character) or the build's error.
    HRESULT CreateRideAttackPlayer(DWORD figureID, IDirect3DDevice8* device);
    void DeleteRideAttackPlayer();
    // The mount's player while riding (or mounting, dismounting), else null.
    CAttackPlayer* GetRideAttackPlayer() const override;
    CRideAttackPlayer* GetOwnRideAttackPlayer() const { return m_pRideAttackPlayer; }
    // Position 2 and positions outside 0 to 8 are ignored, as is an unchanged id; position 3
    // also gives the mount the shape's hair.
    virtual void ChangeRideEquipmentShapeID(int pos, DWORD shapeID);
    // The stored shape of a ride equipment position; -1 outside 0 to 8.
    DWORD GetRideEquipShapeID(int pos) const;
    // The actor becomes another, keeping the dress, hair, face and play state. E_FAIL for -1
    // or an actor the library cannot give.
    virtual HRESULT ChangeActor(DWORD actorID);
    // Leaving state 18 on the client completes a dismount.
    void SetBattleUnitState(ENUM_BATTLEUNIT_STATE state) override;
    // A rider that starts to move walks 0.8 s before it may run.
    void PlayerRideWalkLogic();
    // Riding on a map: rider and mount tilted along the ground under the mount.
    void ApplyRootMatrx() override;
    // Mount hooks while riding: the mount follows the rider's attack and frame, widens the
    // bound box and ends the mounting play.
    void OnAfterChangeFrame(DWORD oldFrame, DWORD newFrame) override;
    HRESULT PlayAni(uint8_t slot, ENUM_ANIPLAY_MODE mode, float speed, float from) override;
    void OnPlaySkillAttack(DWORD attackID, float speed, int mode, float from, DWORD target) override;
    void UpdateBoundBox() override;
    void OnMeshAniStoped() override;
    // The mount is drawn with the rider while riding.
    HRESULT Render(IDirect3DDevice8* device) override;
    HRESULT RenderEffect(IDirect3DDevice8* device) override;
    HRESULT RenderTressEffect(IDirect3DDevice8* device) override;
    // While riding the actor is the ride table's rider for the profession.
    void OnAfterChangeExcelID() override;
    void SetRideExcelID(DWORD id) { m_dwRideExcelID = id; }
    DWORD GetKeptActorID() const { return m_dwKeptActorID; }
    // The consolidation clear record: the day (high 16 bits) and the clears made on it.
    int32_t GetConsolClearInfo() const { return m_nConsolClearInfo; }
    void SetConsolClearInfo(int32_t v) { m_nConsolClearInfo = v; }
    // The riding sounds play without a ride excel id, or when the ride table's row of it
    // reads and its column 25 is not 1.
    bool IsRideSoundPlayable() const;
    int GetRideWalkFlag() const { return m_bRideWalk; }
    float GetRidePitch() const { return m_fPitchCurrent; }
    float GetRidePitchTarget() const { return m_fPitchTarget; }
    float GetRidePitchProgress() const { return m_fPitchProgress; }
    // Minus the slope's angle from the rear point to the front point; 0 beyond 30 degrees.
    static float CalcRidePitch(const D3DXVECTOR3& front, const D3DXVECTOR3& rear);
    // A new target restarts the smoother; each call moves the current value towards it.
    void StepRidePitch(float pitch, float elapsed);

protected:
    static constexpr int kChangeSceneWords = 8;
    // The ride table's cell of the ride excel id: 1 with the value, 0 when missing.
    int RideCell(int column, int* out) const;
    // The rider's actor column (profession + 1) or the mount figure column (profession + 7).
    int RideProfessionCell(int offset, int* out) const;
    // The mount plays the rider's attack and is held back by the rider's displacements.
    void MountFollowsRider();
    // Dresses the mount's position with the stored shape (no change check).
    void DressRideEquipment(int pos);
    // The rider's 17 skin set ids into a load task, pending worker requests taken first.
    void FillRiderSkinSets(SLoadAttackPlayerDataTask* task) const;
    // Player data message 13380 for the local player.
    void TellRideStateToPlayerData(int state) const;
    // The run preference against the current running (steps of both ride changes).
    void SyncRideRunFlag();
    // Hands players to the worker in a release task (pushed without waking); deletes them
    // here when no worker is there to take them.
    static void ReleaseRidePlayersOnWorker(CAttackPlayer* player, CRideAttackPlayer* ride);
    void OnArrivedPos() override;
    void ClearChangeSceneRequest();
    // Message 2010 to the host (server, with a command central); the request is cleared.
    void MoveToOtherScene();
    HRESULT ReceiveChangeSceneCmd(SGameCommand& cmd);
    HRESULT RunPathCmd(SGameCommand& cmd, CGamePath& path, float x, float z, float dir, bool attack);
    void NoticeFirstMove();
    virtual HRESULT DoMultiSkill()
    {
        m_bDoingAbility = 1;
        return 0;
    }
    virtual void StopMultiSkill() {}
    // After the dynamic object's: the server's trigger-event unit on a unit change, and the
    // controlled football put in front of the soldier.
    void OnPositionChanged(int unitChanged, int blockChanged) override;
    // Sets or clears the backup resurrection point by the map unit stood on (server).
    void UpdateBakResurrectPoint(CKVPlayer* player);
    // Writes the state to rules attribute 58, applies it and marks property 118.
    void EnterPlayerState(int state);
    void PrepareForFightLogic(float dt);
    // The item shape worn in the slot; null for none or an unknown shape.
    const SItemShape* WornShape(int pos) const;

    // Step 5 of the init record: the position clamped 0.5 inside the scene, the soldier put
    // there (or into the record's scene); E_FAIL with the soldier killed when it cannot be.
    int PlaceFromInitData(DWORD sceneID, float x, float z, float dir);
    // Command 15 with a paired action: both partners placed, turned and started together.
    void ApplyPairedAction(const CDoActionInfo& info);
    void InitChangePropArray() override;
    // Properties 150 (team name) and 151 (team-leader flag) of a player.
    void FillTeamProp(SNetUpdatePropInfo* info, CKVPlayer& player);
    // Properties 162 (name-space position) and 163 (alias) from the host's record of the
    // player's connection; nothing without one.
    void FillHostRecordProp(SNetUpdatePropInfo* info, CKVPlayer& player);
    // Property 103 on a client: the plate's red-name bit and the local player's notices.
    void ApplyPKValue(float value);
    // The title on the name plate; the init record's look-up keys column 1 and logs unknown
    // types, property 157's keys column 0.
    void ShowTitleOnPlate(int keyColumn, bool fromInit);
    // The plate after the init record: team name, title and type bits.
    void UpdateInitPlate();
    // The plate's name line: name, profession (with a profession level) and level.
    void RefreshNameLine();
    // Client: the player's own values (4, 5, 119 to 132, 152 to 156) into the player data.
    void ApplyOwnValue(const SNetUpdatePropHeader* header);

    float m_fUpdateChaRange = 0.0f;
    float m_fUpdateChaRangeSq = 0.0f;
    float m_fUpdateChaRangeHalfSq = 0.0f;
    float m_fUpdateChaRangeMoreHalfSq = 0.0f;
    uint32_t m_dwEquipmentID[kEquipSlots];
    uint32_t m_dwRideEquipmentID[kRideEquipSlots];
    char16_t m_wszTeamName[kTeamNameUnits] = {};
    int32_t m_bTeamLeader = 0;
    float m_fPKValue = 0.0f;
    int32_t m_nFactionMemberLevel = 0;
    uint32_t m_dwCountryID = 0;
    int32_t m_nCountryMemberLevel = 0;
    uint8_t m_byNameSpacePos = 0;
    int32_t m_nPKTypeValue = 0;
    int32_t m_nVIPSign = 0;
    uint32_t m_dwRideExcelID = 0xFFFFFFFFu;
    uint32_t m_dwFootballCRID = 0xFFFFFFFFu;
    uint32_t m_dwRelivePtEffectCRID = 0xFFFFFFFFu;  // the relive-point marker
    uint32_t m_dwMixPlayerFlag = 0;
    int32_t m_bStallage = 0;
    int32_t m_bEnterSceneNotMove = 0;
    int32_t m_nReduceTime = 0;
    float m_fMoraleMax = 200.0f;
    float m_fMoraleMin = 0.0f;
    int32_t m_bDoingAbility = 0;
    SAbilityPara m_AbilityPara;
    int32_t m_nConsolClearInfo = 0;
    int32_t m_nScrollEffect[2] = {};
    int32_t m_nWingEffect[2] = {};
    int32_t m_nSoulEffect[2] = {};

    float m_fMovingCenterX = 0.0f;
    float m_fMovingCenterZ = 0.0f;
    SPlayerInfo* m_pPlayerInfo = nullptr;
    int32_t m_nInNotifyListCount = 0;
    static constexpr int kNameUnits = 20;
    int32_t m_nPraiseType = -1;
    uint32_t m_dwPraiseValue[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    uint32_t m_dwPraiseExtra = 0xFFFFFFFFu;
    char16_t m_wszPraiseName[kNameUnits] = {};
    char16_t m_wszMonicker[kNameUnits] = {};
    uint8_t m_byFightState = 0;
    float m_fMorale = 0.0f;
    float m_fMoraleReference = 0.0f;
    int32_t m_nRideState = 0;
    int m_bSpecialItemCooling = 0;
    int32_t m_nProLevel = 0;
    float m_fChangeSceneTime = 0.0f;
    DWORD m_dwIDCard = 0xFFFFFFFFu;
    int32_t m_bBlueName = 0;
    int32_t m_bComradeInArms = 0;
    int32_t m_bFriendRelation = 0;
    int32_t m_bNormalRelation = 0;
    int32_t m_bEnemyRelation = 0;
    int32_t m_bConsort = 0;
    int32_t m_nLastChangedEquipPos = -1;
    uint32_t m_dwNewEquipShapeID = 0xFFFFFFFFu;
    uint32_t m_dwRidePanelShapeID = 0xFFFFFFFFu;
    int32_t m_nUseWeaponState = 0;
    int32_t m_nPlayerState = 0;
    int32_t m_bInTriggerEventMU = 0;
    int32_t m_nTriggerEventMUX = 0;
    int32_t m_nTriggerEventMUZ = 0;
    int32_t m_bBakResurrect = 0;
    float m_fPlayerStateTimer = 0.0f;
    uint8_t m_byProtected = 0;
    SGameCommand m_PendingMoveCmd;
    int32_t m_bBot = 0;
    uint32_t m_dwChangeSceneID = 0xFFFFFFFFu;
    int32_t m_nChangeSceneMode = 3;
    uint32_t m_dwChangeSceneWords[kChangeSceneWords] = {};

    CRideAttackPlayer* m_pRideAttackPlayer = nullptr;
    uint32_t m_dwKeptActorID = 0xFFFFFFFFu;
    int32_t m_bRideWalk = 0;
    float m_fRideWalkStartTime = 0.0f;
    float m_fPitchCurrent = 0.0f;
    float m_fPitchTarget = 0.0f;
    float m_fPitchSpeed = 2.0f;
    float m_fPitchProgress = 1.0f;
};
