#include "client/modules/CharacterCreate.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/log/ErrorReport.h"
#include "client/common/ClientAccessors.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/common/MatchCode025.h"
#include "client/common/ProfessionActor.h"
#include "client/hud/system/NUISystemMenu.h"
#include "client/modules/AviMng.h"
#include "d3d8/D3D8.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "objects/battle/Soldier.h"
#include "quillet/Convert.h"
#include "quillet/TextRes.h"
#include "system/actor/ActorLib.h"
#include "system/sound/BackgroundMusic.h"
#include "ui/core/MainMenuData.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/ShaderLight.h"
#include "win32/clock.h"

CCharacterCreate g_CharacterCreate;

namespace
{
constexpr DWORD kCreateMusic = 36;
constexpr int kCreateRecordSize = 275;
// The protect password's bytes in the record: 42 to 75, the terminator included.
constexpr int kCreatePasswordAt = 42;
constexpr uint32_t kCreatePasswordBytes = 34;
constexpr int kCreateNameUnits = 20;
constexpr int kCreateSecondNameUnits = 9;
uint32_t g_dwLastCreateBox = 0;
std::u16string g_strLastCreateBox;

void PutCreateU16(uint8_t* record, int at, uint16_t value)
{
    std::memcpy(record + at, &value, sizeof(value));
}
void PutCreateU32(uint8_t* record, int at, uint32_t value)
{
    std::memcpy(record + at, &value, sizeof(value));
}
// At most units − 1 characters and a terminator, the rest of the field zeroed.
void PutCreateText(uint8_t* record, int at, int units, const std::u16string& text)
{
    char16_t field[kCreateNameUnits] = {};
    const size_t n = text.size() < static_cast<size_t>(units - 1) ? text.size() : static_cast<size_t>(units - 1);
    std::memcpy(field, text.data(), n * sizeof(char16_t));
    std::memcpy(record + at, field, static_cast<size_t>(units) * sizeof(char16_t));
}
}  // namespace

bool CheckCreateNetReady()
{
    CNewNetClient* net = CNewNetClient::m_pNewNetClient;
    if (net && net->GetConnection()->IsConnected() && net->GetStatus() == NET_STATUS_LOGGED_IN) return true;
    ShowCreateBox(5080);
    return false;
}

void ShowCreateBox(uint32_t textId)
{
    g_dwLastCreateBox = textId;
    g_strLastCreateBox = Quillet_GetStringW(textId);
    ShowMessageBox(g_strLastCreateBox.c_str());
}

uint32_t GetLastCreateBoxId()
{
    return g_dwLastCreateBox;
}

const std::u16string& GetLastCreateBoxText()
{
    return g_strLastCreateBox;
}

void ClearLastCreateBoxId()
{
    g_dwLastCreateBox = 0;
    g_strLastCreateBox.clear();
}

CCharacterCreate::CCharacterCreate()
{
    D3DXMatrixTranslation(&m_matWorld, 0.05f, -1.25f, 1.825f);
    D3DXMatrixIdentity(&m_matShadow);
    D3DXMatrixIdentity(&m_matProj);
    D3DXMatrixIdentity(&m_matView);
}

CCharacterCreate::~CCharacterCreate()
{
    ReleaseModels();
}

DWORD CCharacterCreate::Now() const
{
    return m_pfnClock ? m_pfnClock() : GetTickCount();
}

int CCharacterCreate::ReceiveMsg(UINT, int, int)
{
    return 1;
}

HRESULT CCharacterCreate::Build()
{
    SetPlayMusicInGame(kCreateMusic, 0, 8, 1);
    D3DXMatrixPerspectiveFovLH(&m_matProj, 0.7853982f, 1.31f, 1.0f, 20.0f);
    D3DXMatrixLookAtLH(&m_matView, &m_vEye, &m_vTarget, &m_vUp);
    if (CUIDriver* driver = CUIDriver::s_pDriver)
    {
        m_dwPic[0] = driver->BuildPic(101, UI_TEXTUREMNG_UI, 0, 0, 800, 600, 800, 600);
        m_dwPic[1] = driver->BuildPic(100, UI_TEXTUREMNG_UI, 0, 0, 800, 600, 800, 600);
    }
    m_nScreenW = GetAppWinCx();
    m_nScreenH = GetAppWinCy();

    m_NameDlg.Init();
    m_NameDlg.ShowWindow(1);
    m_AttribDlg.Create();
    m_AttribDlg.InitProfessionData();
    m_AttribDlg.InitSpinBars();
    m_AttribDlg.ShowWindow(1);
    m_CommandDlg.Create();
    m_CommandDlg.ShowWindow(1);
    // Both dialogs show the profession the look dialog kept from the last visit.
    m_AttribDlg.SetProfession(m_CommandDlg.GetProfession());
    m_nBackground = m_CommandDlg.GetProfession() == 3 ? 0 : 1;

    if (!m_ConfirmDlg.IsCreated())
    {
        if (!m_ConfirmDlg.Create("OuterCreateConfirmDlg")) ShowCreateBox(7003);
        m_ConfirmDlg.SetWindowPosition(
            static_cast<LONG>(static_cast<DWORD>(m_nScreenW - static_cast<int>(m_ConfirmDlg.GetWindowWidth())) / 2u),
            static_cast<LONG>(static_cast<DWORD>(m_nScreenH - static_cast<int>(m_ConfirmDlg.GetWindowHeight())) / 2u));
    }
    m_ConfirmDlg.ShowWindow(0);
    if (!m_PwdDlg.IsBuilt())
    {
        if (!m_PwdDlg.Init("OuterCreatePswDlg")) ShowCreateBox(7003);
        m_PwdDlg.SetWindowPosition(
            static_cast<LONG>(static_cast<DWORD>(m_nScreenW - static_cast<int>(m_PwdDlg.GetWindowWidth())) / 2u),
            static_cast<LONG>(static_cast<DWORD>(m_nScreenH - static_cast<int>(m_PwdDlg.GetWindowHeight())) / 2u));
    }
    if (m_PwdDlg.IsShown()) m_PwdDlg.ShowWindow(0);
    m_bPasswordStepHidden = 1;

    CreateAllCharacter();
    if (CMainMenuData* data = CMainMenuData::GetMenuData()) data->SetDefault(1);

    m_bVideoAvailable = g_AviMng.IsBuilt() ? 1 : 0;
    m_bVideoPlaying = m_bVideoAvailable && g_AviMng.Play(m_nBackground) >= 0 ? 1 : 0;
    m_bBuilt = 1;
    Valid();

    const D3DXVECTOR3 point(0.0f, 0.0f, 0.0f), normal(0.0f, 1.0f, 0.0f);
    D3DXPLANE plane;
    D3DXPlaneFromPointNormal(&plane, &point, &normal);
    const D3DXVECTOR4 light(0.0f, 15.0f, 0.05f, 0.0f);
    D3DXMatrixShadow(&m_matShadow, &light, &plane);
    D3DXMatrixTranslation(&m_matWorld, 0.05f, -1.25f, 1.825f);
    return 0;
}

void CCharacterCreate::CreateAllCharacter()
{
    for (int p = 0; p < kProfessions; ++p)
    {
        const DWORD id = GetCreateProfessionActorID(static_cast<DWORD>(p));
        if (id == 0xFFFFFFFFu) continue;
        if (m_pModel[p])
        {
            m_pModel[p]->Release();
            delete m_pModel[p];
            m_pModel[p] = nullptr;
        }
        CSoldier* model = new CSoldier();
        CActorLib* lib = CActorLib::GetActorLib();
        SActorAttrib* attrib = lib ? lib->GetSafeActorAttrib(id) : CActorLib::GetDefaultAttib();
        if (model->SetAttrib(attrib) < 0)
        {
            delete model;
            OutputError(0xE0010000, __FILE__, __LINE__,
                        "CCharacterCreate::CreateAllCharacter()：创建界面角色时失败(ProfessionActorId = %d)",
                        static_cast<int>(id));
            continue;
        }
        if (model->Build() < 0)
        {
            delete model;
            continue;
        }
        model->PlayAni(0, ANIPLAY_ONCE, 1.0f, 0.0f);
        CShaderLight* shader = model->GetShaderLightCntx();
        const CMainMenuData* menu = CMainMenuData::GetMenuData();
        if (shader && menu && menu->m_ModelLight.Type != 0)
            shader->SetLight(shader->GetNumLights(), &menu->m_ModelLight);  // added after its own lights
        m_pModel[p] = model;
    }
}

void CCharacterCreate::AdoptModel(int profession, CSoldier* model)
{
    if (profession < 0 || profession >= kProfessions)
    {
        delete model;
        return;
    }
    if (m_pModel[profession] && m_pModel[profession] != model)
    {
        m_pModel[profession]->Release();
        delete m_pModel[profession];
    }
    m_pModel[profession] = model;
}

void CCharacterCreate::ReleaseModels()
{
    for (CSoldier*& model : m_pModel)
    {
        if (!model) continue;
        model->Release();
        delete model;
        model = nullptr;
    }
}

HRESULT CCharacterCreate::Release()
{
    g_AviMng.Stop();
    m_bVideoPlaying = 0;
    ReleaseModels();
    m_CommandDlg.ShowWindow(0);
    m_AttribDlg.ShowWindow(0);
    m_ConfirmDlg.ShowWindow(0);
    m_NameDlg.ShowWindow(0);
    m_PwdDlg.ShowWindow(0);
    if (CUIDriver* driver = CUIDriver::s_pDriver)
        for (DWORD& pic : m_dwPic)
            if (pic) driver->DelPic(pic);
    m_dwPic[0] = m_dwPic[1] = 0;
    m_NameDlg.Reset();
    m_bWaiting = 0;
    m_dwSendTime = 0;
    return 0;
}

void CCharacterCreate::AnimateModel(CSoldier* model)
{
    const DWORD now = Now();
    if (!m_bLastActionSet)
    {
        m_dwLastAction = now;
        m_bLastActionSet = 1;
    }
    if (m_byIdle)
    {
        if (!model->IsPlayAni())
        {
            if (now - m_dwLastAction > CREATE_IDLE_MS)
            {
                m_dwLastAction = now;
                const int r = m_pfnRandom ? m_pfnRandom() : std::rand();
                model->PlayAni(static_cast<uint8_t>(5 + (r % 3 + 3) % 3), ANIPLAY_ONCE, 1.0f, 0.0f);
                m_byIdle = 0;
            }
            else
                model->PlayAni(0, ANIPLAY_ONCE, 1.0f, 0.0f);
        }
    }
    else if (!model->IsPlayAni())
    {
        m_byIdle = 1;
        m_dwLastAction = now;
        model->PlayAni(0, ANIPLAY_ONCE, 1.0f, 0.0f);
    }
}

HRESULT CCharacterCreate::FrameMove(float)
{
    SetPlayMusicInGame(kCreateMusic, 0, 8, 1);
    PlayContinue();
    if (CSoldier* model = GetModel(m_CommandDlg.GetProfession()))
    {
        AnimateModel(model);
        model->FrameMoveForUI();
    }
    if (m_bWaiting && Now() - m_dwSendTime > CREATE_REPLY_TIMEOUT_MS)
    {
        m_bWaiting = 0;
        g_dwLastCreateBox = 1789;
        g_strLastCreateBox = Quillet_GetStringW(1789);
        if (CUICtrlMessageBox* box = ShowMessageBox(g_strLastCreateBox.c_str()))
            if (CNUISystemMenu* menu = CNUISystemMenu::GetSystemMenu())
                box->SetOnOKFunction(new CCtrlMessageBoxMessage_0<CNUISystemMenu>(menu, &CNUISystemMenu::QuitGame));
    }
    return 0;
}

HRESULT CCharacterCreate::Render(IDirect3DDevice8* device)
{
    m_bPasswordStepHidden = m_PwdDlg.IsShown() ? 0 : 1;
    if (!m_bBuilt) return 1;
    CUIDriver* driver = CUIDriver::s_pDriver;
    if (!(m_bVideoPlaying && m_bVideoAvailable && g_AviMng.Render() >= 0))
    {
        const DWORD pic = GetBackgroundPic(m_nBackground);
        if (driver && pic) driver->DrawPic(pic, 0, 0, GetAppWinCx(), GetAppWinCy());
    }
    if (!m_bVideoAvailable)
        m_bVideoPlaying = 0;
    else if (!m_bVideoPlaying && s_nVideoRetries < CREATE_VIDEO_RETRIES)
    {
        ++s_nVideoRetries;
        m_bVideoPlaying = g_AviMng.Play(m_nBackground) >= 0 ? 1 : 0;
    }
    if (driver) driver->EndBatch();
    if (!device) return 0;

    device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    device->SetTransform(D3DTS_PROJECTION, &m_matProj);
    device->SetTransform(D3DTS_VIEW, &m_matView);

    CSoldier* model = GetModel(m_CommandDlg.GetProfession());
    if (!model) return 0;
    model->SetHairID(static_cast<DWORD>(m_CommandDlg.GetHair()));
    model->SetFaceID(static_cast<DWORD>(m_CommandDlg.GetFace()));
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHAREF, 0x70);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    model->RenderForUI(device, &m_matWorld, 1);

    DWORD colorOp = 0, colorArg2 = 0, alphaOp = 0, alphaArg2 = 0;
    device->GetTextureStageState(0, D3DTSS_COLOROP, &colorOp);
    device->GetTextureStageState(0, D3DTSS_COLORARG2, &colorArg2);
    device->GetTextureStageState(0, D3DTSS_ALPHAOP, &alphaOp);
    device->GetTextureStageState(0, D3DTSS_ALPHAARG2, &alphaArg2);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetRenderState(D3DRS_TEXTUREFACTOR, D3DCOLOR_ARGB(127, 32, 32, 32));
    D3DXMATRIX shadow;
    D3DXMatrixMultiply(&shadow, &m_matShadow, &m_matWorld);  // flattened at the model's feet, then placed
    model->RenderForUI(device, &shadow, 1);
    device->SetTextureStageState(0, D3DTSS_COLOROP, colorOp);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, colorArg2);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, alphaOp);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, alphaArg2);
    return 0;
}

void CCharacterCreate::SetDialogsActive(bool active)
{
    const int on = active ? 1 : 0;
    m_CommandDlg.SetWindowActive(on);
    m_AttribDlg.SetWindowActive(on);
    m_NameDlg.SetWindowActive(on);
}

void CCharacterCreate::BeginPasswordStep()
{
    SetDialogsActive(false);
    m_PwdDlg.ShowWindow(1);
}

void CCharacterCreate::EndPasswordStep()
{
    SetDialogsActive(true);
    m_PwdDlg.ShowWindow(0);
}

void CCharacterCreate::SetBackgroundByProfession(int profession)
{
    m_nBackground = profession == 3 ? 0 : 1;
    if (m_bVideoAvailable)
        m_bVideoPlaying = g_AviMng.Play(m_nBackground) >= 0 ? 1 : 0;
    else
        m_bVideoPlaying = 0;
}

void CCharacterCreate::StartWaitReply(int waiting)
{
    m_bWaiting = waiting;
    m_dwSendTime = Now();
}

void CCharacterCreate::SendCreateRequest()
{
    if (m_bWaiting) return;
    CMainMenuData* data = CMainMenuData::GetMenuData();
    const int slot = data ? data->GetNullCharacter() : -1;
    if (slot < 0 || slot > 2)
    {
        ShowCreateBox(7004);
        return;
    }
    CNewNetClient* net = CNewNetClient::m_pNewNetClient;
    SBaseCharacterInfo* info = net ? net->GetBaseCharacterInfo(slot) : nullptr;
    if (!info) return;
    ResetBaseCharacterInfo(*info);
    uint8_t* record = reinterpret_cast<uint8_t*>(info);
    static_assert(sizeof(SBaseCharacterInfo) == kCreateRecordSize);

    const int profession = m_CommandDlg.GetProfession();
    PutCreateText(record, 2, kCreateNameUnits, m_NameDlg.GetName());
    // The protect password: at most 33 bytes and the terminator, within the record's field.
    std::u16string password = m_PwdDlg.BoxText(COuterCreateCharacterProtectPasswordDlg::kPassword);
    std::memset(record + kCreatePasswordAt, 0, kCreatePasswordBytes);
    if (!password.empty())
    {
        record[76] = 1;
        Quillet_WcsToMbcs(password.c_str(), reinterpret_cast<char*>(record + kCreatePasswordAt), kCreatePasswordBytes);
    }
    else
        record[76] = 0;
    std::fill(password.begin(), password.end(), u'\0');
    m_PwdDlg.EmptyBoxes();
    record[79] = static_cast<uint8_t>(profession);
    PutCreateU16(record, 80, 65535);
    record[84] = static_cast<uint8_t>(MatchCode025(profession));
    record[147] = static_cast<uint8_t>(m_CommandDlg.GetHair());
    record[148] = static_cast<uint8_t>(m_CommandDlg.GetFace());
    PutCreateU16(record, 149, 65535);
    const SCreateProfessionAttrib& points = m_AttribDlg.GetRecord(profession);
    for (int i = 0; i < 4; ++i) record[151 + i] = static_cast<uint8_t>(points.nAdded[i]);
    uint32_t flags = 0;
    std::memcpy(&flags, record + 155, sizeof(flags));
    PutCreateU32(record, 155, flags | 1u);
    for (const int at : {159, 161, 163, 165}) PutCreateU16(record, at, 0);
    record[169] = 0;
    for (int i = 0; i < 6; ++i) PutCreateU32(record, 170 + 4 * i, 0xFFFFFFFFu);
    PutCreateU32(record, 194, 0);
    PutCreateU32(record, 206, 0xFFFFFFFFu);
    PutCreateText(record, 210, kCreateSecondNameUnits, m_NameDlg.GetSecondName());
    uint8_t first = 0, second = 0, nick = 0;
    m_NameDlg.GetTextLengths(first, second, nick);
    record[228] = first;
    record[229] = 2;

    if (net->GetConnection()->IsConnected() && net->GetStatus() == NET_STATUS_LOGGED_IN)
    {
        unsigned short params[4] = {NMC_CREATECHARACTER, static_cast<unsigned short>(slot), 0, 0};
        net->CommandSend(record, kCreateRecordSize, params);
        net->GetConnection()->SendNow();
        StartWaitReply(1);
    }
    else
        ShowCreateBox(5080);
}

int CCharacterCreate::OnCmdMsg(int code, DWORD a, DWORD, DWORD)
{
    m_nResult = static_cast<int32_t>(a);
    if (code == -94)
    {
        if (CModuleMng* mng = CModuleMng::GetModuleMng()) mng->SetModuleState(MODULE_SHELL);
        m_bWaiting = 0;
    }
    else if (code == -93)
    {
        ShowCreateFailure();
        m_bWaiting = 0;
    }
    else
        ShowCreateBox(7003);
    return 0;
}

void CCharacterCreate::ShowCreateFailure()
{
    switch (m_nResult)
    {
        case 1011:
            ShowCreateBox(15524);
            break;
        case 1012:
            ShowCreateBox(15523);
            break;
        case 1017:
            ShowCreateBox(15522);
            break;
        case 1020:
            ShowCreateBox(6555);
            break;
        default:
        {
            std::u16string text = Quillet_GetStringW(30700);
            const std::string digits = std::to_string(m_nResult);
            const std::u16string code(digits.begin(), digits.end());
            for (size_t at = text.find(u"&001"); at != std::u16string::npos; at = text.find(u"&001", at + code.size()))
                text.replace(at, 4, code);
            // The kit's words carry no code: it goes to the log.
            OutputError(0xE0010000, __FILE__, __LINE__, "character not created: result %d",
                        static_cast<int>(m_nResult));
            g_dwLastCreateBox = 30700;
            g_strLastCreateBox = text;
            ShowMessageBox(text.c_str());
            break;
        }
    }
    SetDialogsActive(true);
    m_PwdDlg.ShowWindow(0);
    m_NameDlg.Reset();
}
