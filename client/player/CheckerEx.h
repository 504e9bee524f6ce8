#pragma once
// CCheckerEx: the local player controller. It is at once the checker (selection, picking and
// command sending) and the local player's data: both bases register the one object as their
// singleton. Each display frame it reads the mouse and modifier keys, analyses what a left
// click on the world would do (the analysed command and its cursor), follows an automatic
// path and runs the counter-skill; its message handler executes the clicks. Main thread only.

#include <atomic>
#include <cstdint>
#include <string>

#include "objects/playerdata/PlayerData.h"
#include "system/input/Checker.h"
#include "win32/types.h"

class CSceneObj;
class CScene;

class CCheckerEx : public CChecker, public CPlayerData
{
public:
    // Seconds the loading screen waits at most for a new scene.
    static constexpr float kChangeRoomTimeout = 180.0f;
    // Seconds between repeated moves of a held button or a held movement key.
    static constexpr float kRepeatInterval = 0.5f;

    // Command ids.
    static constexpr DWORD kCmdAction = 32;
    static constexpr DWORD kCmdStall = 34;
    static constexpr DWORD kCmdMove = 112;
    static constexpr DWORD kCmdStopUseItem = 132;
    static constexpr DWORD kCmdPickUp = 167;
    static constexpr DWORD kCmdTalk = 177;
    static constexpr DWORD kCmdSkill = 212;
    static constexpr DWORD kCmdLookOtherPlayer = 342;

    // Mouse-move, button-release and lose-unit messages of the interface.
    static constexpr UINT kMsgMouseMoved = 0x465;
    static constexpr UINT kMsgLButtonReleased = 0x467;
    static constexpr UINT kMsgLoseUnitA = 0x468;
    static constexpr UINT kMsgLoseUnitB = 0x46B;

    CCheckerEx();
    ~CCheckerEx() override;
    CCheckerEx(const CCheckerEx&) = delete;
    CCheckerEx& operator=(const CCheckerEx&) = delete;

    // --- slot 0: the message handler; 1 when consumed, else the base handler's result.
    int ReceiveMsg(UINT msg, int wParam, int lParam) override;
    // --- slots 3 and 4.
    HRESULT LogicFrame() override;
    HRESULT FrameMove() override;
    // --- slots 8 to 17: relations and skills.
    int GetRelation(CSceneObj* target) override;
    CSceneObj* GetKeenMouseUnit() const override;
    void UseSkillForPlayerData(unsigned long, int, const SPDItemPos*) override {}
    void UseItemForPlayerData(const SPDItem*) override {}
    int IsDefaultSkill(unsigned long kvid) override;
    int IsMustDopeOutCmd(SDefaultCommand* cmd) override;
    HRESULT UseRightSkillInsideABS(int& errorText) override;
    HRESULT SetAbsCmd_UseKVItem(int kvid, SPDItem* item) override;
    // --- slots 18 to 32: the pick-mode setters.
    HRESULT SetAbsCmd_StopUseKVItem(int kvid) override;
    HRESULT SetAbsCmd_AskTeam() override { return EnterPickMode(231); }
    HRESULT SetAbsCmd_Trade() override { return EnterPickMode(139); }
    HRESULT SetAbsCmd_AddEveryman() override { return EnterPickMode(410); }
    HRESULT SetAbsCmd_AddEnemy() override { return EnterPickMode(141); }
    HRESULT SetAbsCmd_Association() override { return EnterPickMode(147); }
    HRESULT SetAbsCmd_Wrestle() override { return EnterPickMode(43); }
    HRESULT SetAbsCmd_LookOtherPlayer() override { return EnterPickMode(kCmdLookOtherPlayer); }
    HRESULT SetAbsCmd_DoAction(int action) override
    {
        return EnterPickMode(kCmdAction, static_cast<DWORD>(action), true);
    }
    HRESULT SetAbsCmd_Buy() override { return EnterPickMode(341); }
    HRESULT SetAbsCmd_Sell() override { return EnterPickMode(341); }
    HRESULT SetAbsCmd_Repair() override { return EnterPickMode(343); }
    HRESULT SetAbsCmd_SoulAndGem() override { return EnterPickMode(344); }
    HRESULT SetAbsCmd_Cooking() override { return EnterPickMode(48); }
    HRESULT SetAbsCmd_Pushpin() override { return EnterPickMode(151); }
    // --- slots 33 to 36.
    // Keeps the attacker; 0.
    HRESULT OnPlayerAttackOther(DWORD attacker, DWORD) override;
    // 0 with a command produced, 1 for an invalid pick target, else E_FAIL.
    HRESULT AnalyzeCmd(SDefaultCommand* cmd, SDefaultCommand* rightCmd, int* produced, int* rightProduced) override;
    void CancelABSCommand() override;
    // 1 when the command was refused with a message, else 0.
    HRESULT SendPlayerCmdToServer(SDefaultCommand* cmd) override;
    // --- slots 37 to 39: the room change.
    // 1 when a room change runs already, E_FAIL without the loading controller, else 0
    // after starting it.
    HRESULT OnStartChangeRoom();
    // Stops a running loading; in the loading state, moves on to the game (0). Otherwise 0
    // when a loading was stopped, else E_FAIL.
    HRESULT OnEndChangeRoom();
    // True in the loading state or while the room-change loading runs.
    int IsChangingRoom();
    HRESULT StartChangeRoomLoading() override { return OnStartChangeRoom(); }
    HRESULT StopChangeRoomLoading() override { return OnEndChangeRoom(); }
    int IsChangeRoomLoading() override { return IsChangingRoom(); }
    // --- slots 40 and 41: key movement.
    int UpdatePlayerMoveDir() override;
    void MovePlayerByKey() override;
    // The interface core's keyboard: locked while a room change loads; a press or release of a
    // movement key that changes the direction moves (or stops) the player at once.
    int IsKeyInputLocked() override { return IsChangingRoom(); }
    int IsMoveKeyDown() override { return UpdatePlayerMoveDir(); }
    void MoveByKeys() override { MovePlayerByKey(); }
    // --- slot 44: the automatic counter-skill against the last attacker.
    virtual HRESULT AutoCounterSkill();

    // --- movement
    void AutoMoveTo(float x, float z) { StartAutoPath(static_cast<int>(x), static_cast<int>(z)); }
    void StartAutoPath(int x, int z);
    void StopAutoPath();
    void FollowAutoPath();
    int ExtendMoveTarget();
    void NudgePathNode(int& x, int& z);
    // 1 when the key is held with its modifier (0 none, 1 Ctrl, 2 Alt, 3 Shift, 4 Ctrl+Alt).
    static int IsBoundKeyDown(int key, int modifier);
    // Writes the walkable point of one step into the command: 1 when found, else 0 (the
    // command gets the start position).
    static int TraceWalkableStep(CScene* scene, const D3DXVECTOR3& dir, DWORD moveMode, float step,
                                 const D3DXVECTOR3& start, SDefaultCommand& cmd);

    // --- skills, pick-up
    // 1 go, 0 stop; a null command means the analysed one.
    int CheckCmdBeforeExecute(SDefaultCommand* cmd, SPDItem* item);
    void AutoSwitchPKForAttack(SDefaultCommand* cmd);
    int CanUseSkillOn(SPDItem* skill, CSceneObj* target, int* relation, int force);
    void PickUpItem(DWORD crid);
    int CheckPickUp(CSceneObj* obj);
    void PlayPickUpSound(CSceneObj* obj);

    // Drops the item held on the mouse (the confirmation box's OK).
    void DiscardMouseItem();

    // --- fields
    DWORD GetLastAttackerCRID() const { return m_dwLastAttackerCRID; }
    DWORD GetShiftState() const { return m_dwShift; }
    DWORD GetCtrlState() const { return m_dwCtrl; }
    DWORD GetAltState() const { return m_dwAlt; }
    DWORD GetRefusalText() const { return m_dwRefusalText; }
    void SetItemCellHover(int on) { m_bItemCellHover = on; }
    int IsKeyMoving() const { return m_bKeyMoving; }
    const D3DXVECTOR3& GetKeyMoveDir() const { return m_vKeyMoveDir; }
    SDefaultCommand& GetAnalysedCmd() { return m_CmdSlots[1].cmd; }
    int IsAnalysedProduced() const { return m_CmdSlots[1].nValue; }
    SDefaultCommand& GetRightCmd() { return m_CmdSlots[2].cmd; }
    SDefaultCommand& GetQueuedSkillCmd() { return m_QueuedSkill; }
    float GetQueuedSkillTime() const { return m_fQueuedSkillTime; }

protected:
    // Stores the mode as the analysed command's id (and its first parameter), sets the pick
    // mode; 0.
    HRESULT EnterPickMode(DWORD mode, DWORD param, bool withParam);
    HRESULT EnterPickMode(DWORD mode) { return EnterPickMode(mode, 0, false); }

private:
    // lParam: the press's client point (x in the low word, y in the high word).
    void OnLButtonDown(const RECT& client, int lParam);
    // The mouse at the client point, and the ground point, the hovered unit and the analysed
    // command worked out there as the frame step does.
    void PickAt(int x, int y);
    // lParam: the release's client point.
    void OnRButtonUp(const RECT& client, int lParam);
    void DropMouseItem();
    void StepTestAction(int key);
    int IsClientPoint(const RECT& client) const;
    float Now() const;
    // Analysis parts.
    HRESULT AnalyzeTarget(SDefaultCommand& cmd, CSceneObj* target, CSceneObj* player);
    HRESULT AnalyzeGround(SDefaultCommand& cmd, SDefaultCommand* rightCmd, CSceneObj* player);
    HRESULT AnalyzePickMode(SDefaultCommand& cmd, CSceneObj* player);
    HRESULT AnalyzeSkillMode(SDefaultCommand& cmd, CSceneObj* player);
    void MakeAttack(SDefaultCommand& cmd, CSceneObj* target);
    // Shows the text over the point as the name plates' hover text for one frame.
    void ShowHoverText(const std::u16string& text, float x, float z);
    // The cursor over the interface: 20 under a hover text, the focused control's own cursor
    // (0 to 34), 23 over an edit box; -1 when none of these applies.
    static int InterfaceCursor();
    // An integer attribute of the item's skill row is set (13 ground, 14 ground with Shift,
    // 15 self).
    static int IsSkillAttribSet(const SPDItem* item, int number);
    DWORD ModifierFlags() const { return (m_dwShift ? 2u : 0u) + (m_dwCtrl ? 1u : 0u); }

protected:
    DWORD m_dwLastAttackerCRID = kNone;
    DWORD m_dwShift = 0;
    DWORD m_dwCtrl = 0;
    DWORD m_dwAlt = 0;
    DWORD m_dwRefusalText = 0;
    int32_t m_bItemCellHover = 0;
    int32_t m_bKeyMoving = 0;
    D3DXVECTOR3 m_vKeyMoveDir{0.0f, 0.0f, 0.0f};
    SDefaultCommand m_QueuedSkill;
    float m_fQueuedSkillTime = 0.0f;
    float m_fLastCounterTime = -1.0f;
    std::u16string m_strHoverText;
    D3DXVECTOR3 m_vHoverPos{0.0f, 0.0f, 0.0f};
};

// The auto-path state: 0 idle, 1 searching, 2 following.
extern int32_t g_nAutoPathState;
// Tick of the last accepted or refused auto-path start.
extern DWORD g_dwLastAutoPathClick;
// While 1 a running path search stops and its result is dropped (shared with the worker).
extern std::atomic<uint8_t> g_byAutoPathAbort;
