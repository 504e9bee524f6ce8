#include "client/modules/OuterSelDelInfoDlg.h"

#include <string>

#include "client/app/WinMain.h"
#include "client/data/DeviceData.h"
#include "client/modules/ShellMainDlg.h"
#include "client/notices/UIWindowMng.h"
#include "d3d8/D3D8.h"
#include "objects/battle/Soldier.h"
#include "quillet/TextRes.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/core/MainMenuData.h"

namespace
{
std::u16string DelInfoNumber(int64_t value)
{
    std::u16string out;
    for (char c : std::to_string(value)) out += static_cast<char16_t>(c);
    return out;
}
}  // namespace

int COuterSelDelInfoDlg::Init(const char* layout)
{
    if (!layout) return 0;
    const int built = InitUIWindow(layout, 200, 200);
    if (!built) return 0;
    m_nBuilt = built;
    SetWindowPosition(UI_WNDPOS_CENTER);
    const struct
    {
        int label;
        uint32_t text;
    } captions[] = {{70, 2089}, {64, 2174}, {72, 2092}, {68, 2205}, {80, 2132}, {84, 2133},
                    {86, 2134}, {58, 2135}, {62, 2093}, {56, 2173}, {106, 5092}};
    for (const auto& c : captions) GetLabel(static_cast<DWORD>(c.label)).SetCaption(Quillet_GetStringW(c.text));
    return built;
}

void COuterSelDelInfoDlg::FillInfo()
{
    CMainMenuData* data = CMainMenuData::GetMenuData();
    const int role = CShellMainDlg::GetCurrentRole();
    if (!data || role < 0 || role > 2) return;
    m_Values = SShellSummaryValues::Read(data->m_Characters[role].Record);
    if (!m_nBuilt) return;
    GetLabel(69).SetCaption(m_Values.strName.c_str());
    GetLabel(63).SetCaption(DelInfoNumber(m_Values.dwGlobalID).c_str());
    const char16_t* profession = GetProfessionText(m_Values.dwProfession, 0);
    GetLabel(71).SetCaption(profession ? profession : u"");
    GetLabel(67).SetCaption(DelInfoNumber(m_Values.dwValue85).c_str());
    const int labels[4] = {79, 83, 85, 57};
    for (int k = 0; k < 4; ++k)
        GetLabel(static_cast<DWORD>(labels[k])).SetCaption(DelInfoNumber(m_Values.nAttrib[k]).c_str());
    GetLabel(61).SetCaption(DelInfoNumber(m_Values.nLevel).c_str());
    GetLabel(55).SetCaption(DelInfoNumber(m_Values.nAge).c_str());
}

void COuterSelDelInfoDlg::Show(int show)
{
    m_bShown = show ? 1 : 0;
    ShowWindow(m_bShown);
}

void COuterSelDelInfoDlg::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    const int role = CShellMainDlg::GetCurrentRole();
    IDirect3DDevice8* device = g_pDeviceData ? g_pDeviceData->GetDevice() : nullptr;
    if (!device || !m_pOwner || role < 0 || role > 2) return;
    CSoldier* figure = m_pOwner->GetFigure(role);
    g_pDeviceData->BeginOrtho2D(device);
    D3DXMATRIX world, view, proj;
    device->GetTransform(D3DTS_WORLD, &world);
    device->GetTransform(D3DTS_VIEW, &view);
    device->GetTransform(D3DTS_PROJECTION, &proj);
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    if (figure && figure->IsBuilt())
    {
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
        device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
        device->SetRenderState(D3DRS_ALPHAREF, 0x80);
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        figure->RenderForUI(device, m_pOwner->GetPreviewMatrix(role), 1);
        device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    }
    device->SetTransform(D3DTS_WORLD, &world);
    device->SetTransform(D3DTS_VIEW, &view);
    device->SetTransform(D3DTS_PROJECTION, &proj);
    g_pDeviceData->EndOrtho2D(device);
}

void COuterSelDelInfoDlg::Click(DWORD, LONG, LONG)
{
    OnCommand(GetActiveChildWndIndex());
}

void COuterSelDelInfoDlg::OnCommand(int id)
{
    if (!m_pOwner) return;
    if (id == kCancel)
    {
        Show(0);
        m_pOwner->EnableControls();
        return;
    }
    if (id != kConfirm) return;
    CMainMenuData* data = CMainMenuData::GetMenuData();
    const int role = CShellMainDlg::GetCurrentRole();
    const int protect = data && role >= 0 && role <= 2 ? data->m_Characters[role].Record[76] : 0;
    if (!protect)
    {
        m_pOwner->SendDelete(nullptr);
        m_pOwner->EnableControls();
        Show(0);
        return;
    }
    m_pOwner->ShowPasswordDialog();
    Show(0);
}
