#pragma once
// CCharacterCreate: the module of character creation (state 4). It shows the chosen
// profession's model with a planar shadow before a background video or picture, owns the
// profession and look, attribute-point, name, protect-password and confirm dialogs, and sends
// the create request (command 205) and waits for its answer.

#include <cstdint>
#include <string>

#include "client/modules/CreateCharacterAttributeDlg.h"
#include "client/modules/CreateCharacterCommandDlg.h"
#include "client/modules/OuterCreateCharacterEditNameDlg.h"
#include "client/modules/OuterCreateCharacterProtectPasswordDlg.h"
#include "d3d8/D3DXMath.h"
#include "ui/core/ModuleBase.h"
#include "win32/types.h"

class CSoldier;

inline constexpr DWORD CREATE_REPLY_TIMEOUT_MS = 10000;
inline constexpr DWORD CREATE_IDLE_MS = 5000;
inline constexpr int CREATE_VIDEO_RETRIES = 4;

// True when the connection is up and logged in (status 3); else the box of text 5080.
bool CheckCreateNetReady();
// A message box with the interface text `textId`; the creation screen remembers the last id.
void ShowCreateBox(uint32_t textId);
uint32_t GetLastCreateBoxId();
const std::u16string& GetLastCreateBoxText();
void ClearLastCreateBoxId();

class CCharacterCreate : public CModuleBase
{
public:
    static constexpr int kProfessions = 6;

    CCharacterCreate();
    ~CCharacterCreate() override;
    CCharacterCreate(const CCharacterCreate&) = delete;
    CCharacterCreate& operator=(const CCharacterCreate&) = delete;

    int ReceiveMsg(UINT msg, int param1, int param2) override;
    HRESULT Build() override;
    HRESULT Release() override;
    ENUM_MODULE_STATE GetState() override { return MODULE_CREATE_CHARACTER; }
    HRESULT FrameMove(float elapsed) override;
    HRESULT Render(IDirect3DDevice8* device) override;
    int OnCmdMsg(int code, DWORD a, DWORD b, DWORD c) override;
    int OnDataMsg(int, DWORD, DWORD, DWORD, const void*, int) override { return 0; }

    void SendCreateRequest();
    void BeginPasswordStep();
    void EndPasswordStep();
    void SetDialogsActive(bool active);
    void SetBackgroundByProfession(int profession);
    void StartWaitReply(int waiting);
    void ShowCreateFailure();
    // (Re)creates the model of every offered profession.
    void CreateAllCharacter();

    int IsPasswordStepHidden() const { return m_bPasswordStepHidden; }
    void SetPasswordStepHidden(int hidden) { m_bPasswordStepHidden = hidden; }
    CCreateCharacterCommandDlg& GetCommandDlg() { return m_CommandDlg; }
    CCreateCharacterAttributeDlg& GetAttributeDlg() { return m_AttribDlg; }
    COuterCreateCharacterConfirmDlg& GetConfirmDlg() { return m_ConfirmDlg; }
    COuterCreateCharacterEditNameDlg& GetNameDlg() { return m_NameDlg; }
    COuterCreateCharacterProtectPasswordDlg& GetPasswordDlg() { return m_PwdDlg; }
    CSoldier* GetModel(int profession) const
    {
        return profession >= 0 && profession < kProfessions ? m_pModel[profession] : nullptr;
    }
    // Takes over a built model for a profession (the one there before is released).
    void AdoptModel(int profession, CSoldier* model);
    int GetBackgroundIndex() const { return m_nBackground; }
    int IsWaiting() const { return m_bWaiting; }
    int32_t GetResultWord() const { return m_nResult; }
    uint8_t IsIdle() const { return m_byIdle; }
    const D3DXMATRIX& GetWorldMatrix() const { return m_matWorld; }
    const D3DXMATRIX& GetShadowMatrix() const { return m_matShadow; }
    const D3DXMATRIX& GetProjMatrix() const { return m_matProj; }
    const D3DXMATRIX& GetViewMatrix() const { return m_matView; }
    DWORD GetBackgroundPic(int index) const { return index == 0 ? m_dwPic[1] : m_dwPic[0]; }
    // Where "now" comes from (GetTickCount without one), and the random source of the idle
    // actions (rand without one); for tests.
    void SetClock(DWORD (*clock)()) { m_pfnClock = clock; }
    void SetRandom(int (*random)()) { m_pfnRandom = random; }

private:
    DWORD Now() const;
    void ReleaseModels();
    void AnimateModel(CSoldier* model);

    D3DXMATRIX m_matWorld;
    D3DXMATRIX m_matShadow;
    D3DXMATRIX m_matProj;
    D3DXMATRIX m_matView;
    D3DXVECTOR3 m_vTarget{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 m_vEye{0.0f, 0.0f, 5.7f};
    D3DXVECTOR3 m_vUp{0.0f, 1.0f, 0.0f};
    int32_t m_bVideoAvailable = 0;
    int32_t m_bVideoPlaying = 0;
    CCreateCharacterCommandDlg m_CommandDlg{this};
    CCreateCharacterAttributeDlg m_AttribDlg;
    COuterCreateCharacterConfirmDlg m_ConfirmDlg{this};
    COuterCreateCharacterEditNameDlg m_NameDlg{this};
    COuterCreateCharacterProtectPasswordDlg m_PwdDlg{this};
    int32_t m_nScreenW = 0;
    int32_t m_nScreenH = 0;
    int32_t m_nBackground = 1;
    CSoldier* m_pModel[kProfessions] = {};
    DWORD m_dwPic[2] = {};  // pictures 101 and 100
    uint8_t m_byIdle = 1;
    int32_t m_bPasswordStepHidden = 1;
    int32_t m_nResult = 0;
    int32_t m_bWaiting = 0;
    DWORD m_dwSendTime = 0;
    DWORD m_dwLastAction = 0;
    int m_bLastActionSet = 0;
    DWORD (*m_pfnClock)() = nullptr;
    int (*m_pfnRandom)() = nullptr;
    inline static int s_nVideoRetries = 0;
};

extern CCharacterCreate g_CharacterCreate;
