#pragma once
// CShellMainDlg: the module of character select (state 2). It lists the account's three
// places as figures side by side, selects, deletes, logs out and sends the enter-game
// request (the record of command 204, the wait for the answer and the texts of a failure or
// refusal).

#include <cstdint>
#include <memory>
#include <string>

#include "client/modules/CharacterInfoDlg.h"
#include "client/modules/NUIGameLogo.h"
#include "client/modules/OuterSelConfirmDlg.h"
#include "client/modules/OuterSelDelInfoDlg.h"
#include "client/modules/OuterSelMessageInfoDlg.h"
#include "client/modules/OuterSelPasswordConfirmDlg.h"
#include "client/modules/SelPlayerBnDlg.h"
#include "d3d8/D3DXMath.h"
#include "ui/core/ModuleBase.h"
#include "win32/types.h"

class CCommandBnDlg;
class CSoldier;
class CGraphicEffectPlayer;

inline constexpr int SHELL_ROLE_COUNT = 3;
inline constexpr DWORD SHELL_ENTER_WAIT_MS = 60000;
inline constexpr DWORD SHELL_ENTER_MESSAGE_MS = 2000;
inline constexpr uint16_t SHELL_DATA_ENTER_GAME = 13014;
inline constexpr uint16_t SHELL_DATA_LEAVE_GAME = 13765;
inline constexpr DWORD SHELL_DELETE_TIMEOUT_MS = 10000;
inline constexpr DWORD SHELL_HOVER_POPUP_MS = 2000;
inline constexpr DWORD SHELL_LIST_STATE_HELD = 1015;
inline constexpr DWORD SHELL_NAME_COLOUR = 0xFFFFFFFF;
inline constexpr DWORD SHELL_NAME_COLOUR_RED = 0xFFFF0000;
inline constexpr int SHELL_INFO_PANEL_W = 425;
inline constexpr int SHELL_INFO_PANEL_H = 389;

// The select screen's layout for a window of W x H (all values truncated).
struct SShellLayout
{
    int nAreaW = 0;   // X0: the figure area's base width, 0.1191 W
    int nAreaH = 0;   // HA: the area's height, 0.349 H
    int nLeft = 0;    // DX: the left offset, 0.2373 W
    int nTop = 0;     // YB: the area's top, 0.3841 H
    int nWidth = 0;   // W
    int nHeight = 0;  // H
    int nGap = 0;     // a: the gap, 0.0879 W

    static SShellLayout Make(int width, int height);
    // The click area of position i.
    RECT ButtonRect(int pos) const;
    // The x of name plate i of width w, centred on a window of width wc.
    static int PlateX(int wc, int plateW, int pos) { return (wc - (3 * plateW + 36)) / 2 + (plateW + 18) * pos; }
    int PlateY() const { return nTop - 110; }
    // Where the information panel pops up over position i.
    int InfoPanelX(int pos) const;
    int InfoPanelY(int barHeight) const { return nHeight - SHELL_INFO_PANEL_H - barHeight; }
};

// "User\<name>.cfg" under the root: "\", "/", "..", ":" and control characters of the name
// are replaced by "_", so the name stays one file in that folder.
std::string ShellUserCfgPath(const char* root, const char16_t* userName);
// The logout line for a UTC time: the time moved 8 hours on, as "%y_%m_%d_%H_%M_%S==%c\n".
std::string ShellLogoutLine(int64_t utcSeconds);

class CShellMainDlg : public CModuleBase
{
public:
    CShellMainDlg();
    ~CShellMainDlg() override;
    CShellMainDlg(const CShellMainDlg&) = delete;
    CShellMainDlg& operator=(const CShellMainDlg&) = delete;

    int ReceiveMsg(UINT msg, int param1, int param2) override;
    HRESULT Build() override;
    HRESULT Release() override;
    ENUM_MODULE_STATE GetState() override { return MODULE_SHELL; }
    HRESULT FrameMove(float elapsed) override;
    HRESULT Render(IDirect3DDevice8* device) override;
    int OnCmdMsg(int code, DWORD a, DWORD b, DWORD c) override;
    int OnDataMsg(int code, DWORD a, DWORD b, DWORD c, const void* data, int length) override;

    // 1 when the connection is up and logged in; else text 5080 on the status line and 0.
    int IsNetReady();
    void EnterGame();
    void BeginWaitEnterGame();
    void UpdateWaitEnterGame();
    void OnEnterGameFailed(int code);
    void OnEnterGameRefused(int code);
    void ShowSceneUnavailable();
    void SetSlotState(int pos, DWORD state);
    int IsSlotState(int pos, DWORD state) const;

    // Command 203 for places 0 to 2 with the network client's records.
    void RequestCharacterList();
    // A list reply with a character in place `pos`; `state` is its list state.
    void ShowCharacter(int pos, DWORD state);
    void PreselectCharacter(int pos);
    void SelectCharacter(int pos);
    void UnselectCharacter();
    void HoverCharacter(int pos);
    // Makes the command bar and the character buttons take input again.
    void EnableControls();
    // 0 for a held character while Ctrl was not pressed: the mouse never picks one.
    int IsRoleSelectable() const;
    void ShowQuitDialog();
    // A place the list selects once it arrives (the creation screen's new place).
    void SetPendingSelection(int pos) { m_nPendingSelection = pos; }
    // For the character buttons: a listed place; whether the mouse may pick it; the name
    // plate over it; the end of a hover.
    int IsListed(int pos) const;
    int IsPlaceSelectable(int pos) const { return InPlace(pos) && m_bHeld[pos] && !m_bCtrl ? 0 : 1; }
    void SetHighlighted(int pos) { m_nHighlighted = pos; }
    void ShowNamePlate(int pos);
    void HideNamePlate(int pos);
    void ClearHover();
    void ShowPasswordDialog();

    void BeginDelete();
    // Command 206 for the current role; `password` is the protect password typed (may be
    // null), "*" when empty.
    void SendDelete(const char16_t* password);
    void OnDeleteSucceeded(int pos);
    void OnDeleteFailed(int code);
    // Command 202 and the logout line when connected, then the quit state.
    void LogoutAndQuit();
    // Where the logout line is appended (the working folder's "logout_log.txt" unless set).
    void SetLogoutLogPath(const std::string& path) { m_strLogoutLog = path; }

    // The message strip's text.
    void ShowInfoMessage(const char16_t* text);
    const std::u16string& GetInfoMessage() const { return m_strInfoMessage; }

    // The selected place: the configuration's current role.
    static int GetCurrentRole();
    static void SetCurrentRole(int role);
    uint32_t IsEnterGameSent() const { return m_bEnterGameSent; }
    uint32_t IsWaiting() const { return m_bWaiting; }
    int32_t GetPendingPos() const { return m_nPendingPos; }
    uint32_t GetFirstEntry() const { return m_dwFirstEntry; }
    uint32_t GetAge() const { return m_dwAge; }
    const SShellLayout& GetLayout() const { return m_Layout; }
    int GetCharacterCount() const { return m_nCount; }
    uint32_t GetListReplyCount() const { return m_dwListReplies; }
    CSoldier* GetFigure(int pos) const { return InPlace(pos) ? m_pFigure[pos] : nullptr; }
    // Puts `figure` (owned from now on, with the profession of the one it replaces) in place
    // of a listed place's figure; deleted at once when the place has none. For tests.
    void AdoptFigure(int pos, CSoldier* figure);
    CGraphicEffectPlayer* GetEffect(int pos) const { return InPlace(pos) ? m_pEffect[pos] : nullptr; }
    const D3DXMATRIX* GetWorldMatrix(int pos) const { return InPlace(pos) ? &m_matWorld[pos] : nullptr; }
    const D3DXMATRIX* GetShadowMatrix(int pos) const { return InPlace(pos) ? &m_matShadow[pos] : nullptr; }
    const D3DXMATRIX* GetPreviewMatrix(int pos) const { return InPlace(pos) ? &m_matPreview[pos] : nullptr; }
    uint32_t IsHeld(int pos) const { return InPlace(pos) ? m_bHeld[pos] : 0; }
    DWORD GetNameColour(int pos) const { return InPlace(pos) ? m_dwNameColour[pos] : 0; }
    DWORD GetIdleInterval(int pos) const { return InPlace(pos) ? m_dwIdleInterval[pos] : 0; }
    // The name plate's text when shown, else empty.
    const std::u16string& GetPlateText(int pos) const;
    int GetHighlighted() const { return m_nHighlighted; }
    int GetHovered() const { return m_nHovered; }
    uint32_t GetAnimState() const { return m_dwAnimState; }
    uint32_t IsDeletePending() const { return m_bDeletePending; }
    uint32_t IsReleased() const { return m_bReleased; }
    int IsControlsEnabled() const { return m_bControlsEnabled; }
    int IsDeleteDlgShown() const { return m_DelDlg.IsShown(); }
    int IsQuitDlgShown() const { return m_QuitDlg.IsShown(); }
    int IsPasswordDlgShown() const { return m_PwdDlg.IsShown(); }
    int IsInfoPanelShown() const { return m_bInfoPanelShown; }
    int GetInfoPanelPos() const { return m_nInfoPanelPos; }
    COuterSelDelInfoDlg& GetDeleteDlg() { return m_DelDlg; }
    COuterSelPasswordConfirmDlg& GetPasswordDlg() { return m_PwdDlg; }
    COuterSelMessageInfoDlg& GetMessageDlg() { return m_MsgDlg; }
    CCharacterInfoDlg& GetInfoDlg() { return m_InfoDlg; }
    const CNUIGameLogo& GetGameLogo() const { return m_GameLogo; }
    CSelPlayerBnDlg& GetPlayerButton(int pos) { return m_Buttons[InPlace(pos) ? pos : 0]; }
    POINT GetInfoPanelXY() const { return m_ptInfoPanel; }
    // The message box text of the delete time-out, once shown.
    const std::u16string& GetLastBoxText() const { return m_strLastBox; }

    // Where "now" comes from (timeGetTime without one); for tests.
    void SetClock(DWORD (*clock)()) { m_pfnClock = clock; }

private:
    static bool InPlace(int pos) { return pos >= 0 && pos < SHELL_ROLE_COUNT; }
    DWORD Now() const;
    void SetStatus(const std::u16string& text);
    int CharacterCount() const;
    void ReleaseFigure(int pos);
    void ShowPlate(int pos);
    void SetFigureAction(int pos, uint8_t action);
    void SetFigureLight(int pos, float diffuse, float ambient, float ambientAlpha);
    void AnimateFigure(int pos);
    void ShowBox(const std::u16string& text);
    void SetControls(int on);
    void SetBarEnabled(int on);

    uint32_t m_bEnterGameSent = 0;
    int32_t m_nPendingPos = -1;
    uint32_t m_dwSlotState[SHELL_ROLE_COUNT] = {};
    uint32_t m_bWaiting = 0;
    DWORD m_dwWaitStart = 0;
    DWORD m_dwLastWaitMessage = 0;
    uint32_t m_dwFirstEntry = 0;
    uint32_t m_dwAge = 0;
    std::u16string m_strInfoMessage;
    DWORD (*m_pfnClock)() = nullptr;

    uint32_t m_bReleased = 1;
    int m_nHovered = -1;
    int m_nHighlighted = -1;
    uint32_t m_dwAnimState = 0;
    int m_nCount = 0;
    DWORD m_dwNameColour[SHELL_ROLE_COUNT] = {SHELL_NAME_COLOUR, SHELL_NAME_COLOUR, SHELL_NAME_COLOUR};
    std::u16string m_strPlate[SHELL_ROLE_COUNT];
    int m_bPlateShown[SHELL_ROLE_COUNT] = {};
    CSoldier* m_pFigure[SHELL_ROLE_COUNT] = {};
    CGraphicEffectPlayer* m_pEffect[SHELL_ROLE_COUNT] = {};
    D3DXMATRIX m_matShadow[SHELL_ROLE_COUNT];
    DWORD m_dwIdleInterval[SHELL_ROLE_COUNT] = {5, 5, 5};
    D3DXMATRIX m_matPreview[SHELL_ROLE_COUNT];
    uint32_t m_bCtrl = 0;
    CNUIGameLogo m_GameLogo;
    D3DXMATRIX m_matProj;
    D3DXMATRIX m_matView;
    D3DXMATRIX m_matWorld[SHELL_ROLE_COUNT];
    int32_t m_nWeaponState[SHELL_ROLE_COUNT] = {};
    int32_t m_nLastSelected = -1;
    uint32_t m_bVideoAvailable = 0;
    uint32_t m_bVideoPlaying = 0;
    uint32_t m_dwListReplies = 0;
    int32_t m_nPendingSelection = -1;
    SShellLayout m_Layout;
    DWORD m_dwHoverStart = 0xFFFFFFFFu;
    DWORD m_dwBackPic = 0;
    uint32_t m_bHeld[SHELL_ROLE_COUNT] = {};
    int32_t m_nEventWord[3] = {};
    uint32_t m_bDeletePending = 0;
    DWORD m_dwDeleteTime = 0;

    // The dialogs' state as the module drives them.
    int m_bControlsEnabled = 1;
    int m_bInfoPanelShown = 0;
    COuterSelConfirmDlg m_QuitDlg{this};
    COuterSelDelInfoDlg m_DelDlg{this};
    COuterSelMessageInfoDlg m_MsgDlg;
    CCharacterInfoDlg m_InfoDlg;
    CSelPlayerBnDlg m_Buttons[SHELL_ROLE_COUNT]{CSelPlayerBnDlg(this), CSelPlayerBnDlg(this), CSelPlayerBnDlg(this)};
    COuterSelPasswordConfirmDlg m_PwdDlg{this};
    CUIWndDialog m_NamePlate[SHELL_ROLE_COUNT];
    int m_bNamePlateBuilt = 0;
    int m_bDialogsBuilt = 0;
    int m_nInfoPanelPos = -1;
    POINT m_ptInfoPanel{};
    std::u16string m_strLastBox;
    std::string m_strLogoutLog = "logout_log.txt";

    // The idle schedules (fixed and random), per place, for the life of the module.
    uint32_t m_dwIdlePhase[2][SHELL_ROLE_COUNT] = {{1, 1, 1}, {1, 1, 1}};
    DWORD m_dwIdleTime[2][SHELL_ROLE_COUNT] = {};
    // Replays of the background video, at most four over the program's life.
    inline static uint32_t s_dwVideoRetries = 0;
    // The command bar when nobody else made one.
    std::unique_ptr<CCommandBnDlg> m_pOwnedBar;
    int m_bBarCreated = 0;
};

extern CShellMainDlg g_ShellMainDlg;
