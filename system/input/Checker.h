#pragma once
// CChecker: the local player's selection and command input. It knows the local player, the
// hovered, selected and locked units (CRIDs, looked up in g_CRTable at every use), keeps them
// highlighted with their marker effects, and executes and sends the player's commands. The
// program derives its local player controller from it and supplies the room-change loading
// screen; most other operations are the controller's and do nothing here. One checker serves
// the process: the first constructed is registered until it is destroyed. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "brelix/MsgPool.h"
#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "system/command/GameCommand.h"
#include "win32/types.h"

class CCheckerMouseBound;

class CEye;
class CFrustum;
class CGraphicEffectPlayer;
class CSceneObj;
struct SCheckerPickTarget;
struct SPDItem;
struct SPDItemPos;

class CChecker : public CMsgHooker
{
public:
    static constexpr DWORD kNone = 0xFFFFFFFFu;
    // Seconds a hovered unit outlives the last SetBeActiveUnitCRID that named it.
    static constexpr float kHoverTimeout = 0.1f;

    // One command slot: the command and its value.
    struct SCmdSlot
    {
        SDefaultCommand cmd;
        int32_t nValue = 0;
    };

    CChecker();
    ~CChecker() override;
    CChecker(const CChecker&) = delete;
    CChecker& operator=(const CChecker&) = delete;

    static CChecker* GetChecker() { return s_pChecker; }

    // --- Units.
    // The local player: null when the CRID is none or names no object.
    CSceneObj* GetCurrentPlayer() const;
    CSceneObj* GetLivingCurrentPlayer() const;
    CSceneObj* GetBeActiveUnit() const;
    CSceneObj* GetLivingBeActiveUnit() const;
    CSceneObj* GetBeSelectedUnit() const;
    CSceneObj* GetLivingBeSelectedUnit() const;
    CSceneObj* GetBeLostedUnit() const;
    CSceneObj* GetLivingBeLostedUnit() const;
    DWORD GetCurrentPlayerCRID() const { return m_dwCurrentPlayerCRID; }
    void SetCurrentPlayerCRID(DWORD crid) { m_dwCurrentPlayerCRID = crid; }
    DWORD GetBeActiveUnitCRID() const { return m_dwBeActiveUnitCRID; }
    DWORD GetBeSelectUnitCRID() const { return m_dwBeSelectUnitCRID; }
    DWORD GetBeLostUnitCRID() const { return m_dwBeLostUnitCRID; }
    void UnBeSelectUnitCRID() { m_dwBeSelectUnitCRID = kNone; }
    void UnBeLostUnitCRID() { m_dwBeLostUnitCRID = kNone; }
    DWORD GetUIBeActiveUnitCRID() const { return m_dwUIBeActiveUnitCRID; }
    DWORD GetUIBeSelectUnitCRID() const { return m_dwUIBeSelectUnitCRID; }
    DWORD GetUIBeLostUnitCRID() const { return m_dwUIBeLostUnitCRID; }
    void SetUIBeActiveUnitCRID(DWORD crid) { m_dwUIBeActiveUnitCRID = crid; }
    void SetUIBeSelectUnitCRID(DWORD crid) { m_dwUIBeSelectUnitCRID = crid; }
    void SetUIBeLostUnitCRID(DWORD crid) { m_dwUIBeLostUnitCRID = crid; }
    void UnUIBeActiveUnitCRID() { m_dwUIBeActiveUnitCRID = kNone; }
    void UnUIBeSelectUnitCRID() { m_dwUIBeSelectUnitCRID = kNone; }
    void UnUIBeLostUnitCRID() { m_dwUIBeLostUnitCRID = kNone; }
    int IsHaveSelectedUnit() const { return m_dwBeSelectUnitCRID != kNone ? 1 : 0; }
    int IsHaveLostedUnit() const { return m_dwBeLostUnitCRID != kNone ? 1 : 0; }

    // Hover: none never clears the slot (the time-out of FrameMove does); while the interface
    // override is set it is stored instead of the argument.
    void SetBeActiveUnitCRID(DWORD crid);
    // Selection: a unit that cannot be selected keeps the old selection.
    void SetBeSelectUnitCRID(DWORD crid);
    // Nothing stores the locked unit here.
    void SetBeLostUnitCRID(DWORD) {}
    HRESULT SelectUnit(DWORD crid);
    HRESULT LostUnit(DWORD crid);

    // --- Marker effects: friendly, neutral, hostile and item effect ids.
    HRESULT SetActiveObjEffect(DWORD friendly, DWORD neutral, DWORD hostile, DWORD item);
    HRESULT BuildActiveObjEffect(DWORD crid, CGraphicEffectPlayer** player);
    void ReleaseAllActiveObjEffect();
    CGraphicEffectPlayer* GetActiveObjEffectPlayer(int i) const { return i >= 0 && i < 3 ? m_pEffects[i] : nullptr; }
    DWORD GetActiveObjEffectID(int i) const { return i >= 0 && i < 4 ? m_dwEffectIDs[i] : kNone; }

    // --- Commands.
    int IsAbsCmd() const { return m_bAbsCmd; }
    float GetLastSendCmdTime() const { return m_fLastSendCmdTime; }
    // Executes or sends a command: 1 while a loading screen is up, E_FAIL for none or id 0,
    // a negative prediction result, else the sender's result.
    HRESULT ExecuteCmd(SDefaultCommand* cmd);
    // Hands the player's current command (slot 0) to its receiver again.
    void ExecuteCmd(DWORD, float);
    void StopCurrentPlayerCmd();
    SCmdSlot& GetCmdSlot(int i) { return m_CmdSlots[i >= 0 && i < 3 ? i : 0]; }
    // The item an absolute use-item command waits with (pointer-wide, beside the command).
    SPDItem* GetAbsCmdItem() const { return m_pAbsCmdItem; }

    // --- Mouse.
    CCheckerMouseBound* GetMouseBound() const { return m_pMouseBound.get(); }
    void SetMousePos(int x, int y)
    {
        m_nMouseX = x;
        m_nMouseY = y;
    }
    void KeepPick() { m_bKeepPick = 1; }
    const D3DXVECTOR3& GetPickedPoint() const { return m_vPickedPoint; }
    const D3DXVECTOR3& GetPickRay() const { return m_vPickRay; }
    void SetOwnPlayerSelectable(int b) { m_bOwnPlayerSelectable = b; }
    // A frustum from the eye through the corners of a screen rectangle (pixels, truncated),
    // reaching 0.8 of the visible range.
    static void BuildPickFrustum(CFrustum* frustum, const CEye* eye, float left, float right, float top, float bottom);

    // --- Virtual operations.
    virtual HRESULT Build();
    virtual void Release();
    virtual HRESULT LogicFrame() { return S_OK; }
    virtual HRESULT FrameMove();
    // The 3D pass: the mouse ring and the developer aids the "Graphic" switches turn on (the
    // unit and block under the picked point, a bound box). 1 without a current player in a
    // scene.
    virtual HRESULT Render3D(IDirect3DDevice8* device);
    // Text beside the mouse cursor: the zones under the picked point, or its position.
    virtual HRESULT Render2D(IDirect3DDevice8* device);
    virtual HRESULT RenderTressEffect(IDirect3DDevice8* device);
    // 0 neutral, 1 friendly, 2 hostile (the program's answer; 0 here).
    virtual int GetRelation(CSceneObj*) { return 0; }
    virtual CSceneObj* GetKeenMouseUnit() const { return nullptr; }

protected:
    // The hovered object under the mouse: items first with Alt held, units first otherwise.
    virtual void SelectObj();

public:
    virtual void UseSkillForPlayerData(unsigned long, int, const SPDItemPos*) {}
    virtual void UseItemForPlayerData(const SPDItem*) {}
    virtual void OnUseSkill(int) {}
    virtual int IsDefaultSkill(unsigned long) { return 0; }
    // Non-zero: ExecuteCmd lets the receiver predict the command first.
    virtual int IsMustDopeOutCmd(SDefaultCommand*) { return 0; }
    virtual HRESULT UseRightSkillInsideABS(int&) { return S_OK; }
    virtual HRESULT SetAbsCmd_UseKVItem(int, SPDItem*) { return S_OK; }
    virtual HRESULT SetAbsCmd_StopUseKVItem(int) { return S_OK; }
    // The pick-mode setters, in slot order (the program's controller gives each its mode).
    virtual HRESULT SetAbsCmd_AskTeam() { return S_OK; }
    virtual HRESULT SetAbsCmd_Trade() { return S_OK; }
    virtual HRESULT SetAbsCmd_AddEveryman() { return S_OK; }
    virtual HRESULT SetAbsCmd_AddEnemy() { return S_OK; }
    virtual HRESULT SetAbsCmd_Association() { return S_OK; }
    virtual HRESULT SetAbsCmd_Wrestle() { return S_OK; }
    virtual HRESULT SetAbsCmd_LookOtherPlayer() { return S_OK; }
    virtual HRESULT SetAbsCmd_DoAction(int) { return S_OK; }
    virtual HRESULT SetAbsCmd_Buy() { return S_OK; }
    virtual HRESULT SetAbsCmd_Sell() { return S_OK; }
    virtual HRESULT SetAbsCmd_Repair() { return S_OK; }
    virtual HRESULT SetAbsCmd_SoulAndGem() { return S_OK; }
    virtual HRESULT SetAbsCmd_Cooking() { return S_OK; }
    virtual HRESULT SetAbsCmd_Pushpin() { return S_OK; }
    // Called with (none, none) whenever the selection changes.
    virtual HRESULT OnPlayerAttackOther(DWORD, DWORD) { return S_OK; }
    // The player data uses a skill or an item skill by its rules id (the record, or null);
    // a negative answer refuses. The program's checker makes it the use command.
    virtual HRESULT OnPlayerAttackOther(int32_t, const SPDItem*) { return S_OK; }
    // The player data stops the running skill of a rules id.
    virtual HRESULT OnPlayerStopAttackOther(int32_t) { return S_OK; }
    virtual HRESULT AnalyzeCmd(SDefaultCommand*, SDefaultCommand*, int*, int*) { return S_OK; }
    // Drops the absolute command waiting for its target.
    virtual void CancelABSCommand() {}
    // Sends the command to the game server as system message 18107; S_OK always.
    virtual HRESULT SendPlayerCmdToServer(SDefaultCommand* cmd);
    // The room-change loading screen: the program's.
    virtual HRESULT StartChangeRoomLoading() = 0;
    virtual HRESULT StopChangeRoomLoading() = 0;
    virtual int IsChangeRoomLoading() = 0;
    // Supplied by the program's controller: whether the player's view is set up, and its set-up.
    virtual int IsPlayerViewReady() { return 1; }
    virtual void SetupPlayerView() {}
    // Non-zero while a keyboard walk is under way (the program's; 0 here).
    virtual int UpdatePlayerMoveDir() { return 0; }
    // Re-aims the keyboard walk (the program's; nothing here).
    virtual void MovePlayerByKey() {}
    // The pick target's surfaces go with the device and come back with it (the target is
    // made when the machine can pick by colour).
    virtual HRESULT OnLostDevice();
    virtual HRESULT OnResetDevice();
    SCheckerPickTarget* GetPickTarget() const { return m_pPickTarget.get(); }
    // The program's key handling: input locked, a movement key held, the move by the keys.
    virtual int IsKeyInputLocked() { return 0; }
    virtual int IsMoveKeyDown() { return 0; }
    virtual void MoveByKeys() {}

    inline static CChecker* s_pChecker = nullptr;

protected:
    // One line of the mouse text: its text and its height above the cursor in pixels.
    struct SMouseInfoLine
    {
        std::u16string text;
        int nRise = 0;
    };
    static constexpr int kMouseInfoLeft = 60;
    static constexpr int kMouseInfoStep = 20;
    static constexpr int kMouseInfoChars = 520;
    // The lines Render2D draws, bottom first (none without a current player in a scene).
    std::vector<SMouseInfoLine> GetMouseInfoLines() const;

    // --- Picking.
    // The ground point under pixel (x, y): the player's map, the directly linked loaded
    // scenes, then the plane at the player's height. Non-zero when a point was found; the ray
    // (pick direction x 1000) is written when given.
    int GetMouseClickPoint(int x, int y, D3DXVECTOR3* point, D3DXVECTOR3* ray);
    // The nearest selectable living unit in the frustum that the pick segment hits.
    CSceneObj* SelectColumnObj(const CFrustum* frustum);
    // The pick over the objects drawn last frame (the client scene's list of drawn objects).
    CSceneObj* SelectColumnObjByRenderVector();
    // The visible ground item nearest to (x, z) within 1.0 (|dx| + |dz|).
    CSceneObj* SelectItemObj(float x, float z);
    // Null when a building between the eye and the unit hides it.
    CSceneObj* PassOcclusion(CSceneObj* unit) const;

    void SetAbsCmdItem(SPDItem* item) { m_pAbsCmdItem = item; }
    // Restores the fields kept for the program's controller.
    void ResetProgramFields();

    float m_fBeActiveTime = 0.0f;
    DWORD m_dwCurrentPlayerCRID = kNone;
    DWORD m_dwBeActiveUnitCRID = kNone;
    DWORD m_dwBeSelectUnitCRID = kNone;
    DWORD m_dwBeLostUnitCRID = kNone;
    DWORD m_dwUIBeActiveUnitCRID = kNone;
    DWORD m_dwUIBeSelectUnitCRID = kNone;
    DWORD m_dwUIBeLostUnitCRID = kNone;
    int32_t m_bOwnPlayerSelectable = 0;
    int32_t m_bKeepPick = 0;
    D3DXVECTOR3 m_vPickedPoint{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 m_vPickRay{0.0f, 0.0f, 0.0f};
    int32_t m_bLButtonDown = 0;
    int32_t m_bRButtonDown = 0;
    int32_t m_bThirdButton = 0;
    int32_t m_nMouseX = 0;
    int32_t m_nMouseY = 0;
    // Kept for the program's controller.
    DWORD m_dwProgramCRID[2] = {kNone, kNone};
    int32_t m_nProgramA[2] = {0, 0};
    uint8_t m_byProgram = 1;
    int32_t m_nProgramB[2] = {0, static_cast<int32_t>(kNone)};
    int32_t m_nProgramC[2] = {0, 0};
    SCmdSlot m_CmdSlots[3];
    int32_t m_bAbsCmd = 0;
    float m_fLastSendCmdTime = 0.0f;
    CGraphicEffectPlayer* m_pEffects[3] = {nullptr, nullptr, nullptr};
    DWORD m_dwEffectIDs[4] = {kNone, kNone, kNone, kNone};
    SPDItem* m_pAbsCmdItem = nullptr;
    std::unique_ptr<SCheckerPickTarget> m_pPickTarget;
    std::unique_ptr<CCheckerMouseBound> m_pMouseBound;  // made by Build

private:
    CSceneObj* Unit(DWORD crid) const;
    static CSceneObj* Living(CSceneObj* obj);
};

// The registered checker's current player, or null.
CSceneObj* GetCheckerCurrentPlayer();
