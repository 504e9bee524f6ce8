#include "client/items/shops/PlayerChatDlg.h"

#include <algorithm>
#include <cstring>

#include "client/common/ClientAccessors.h"
#include "system/sceneobj/SceneObj.h"

CPlayerChatDlg::CPlayerChatDlg() : TDlgSingleton(SBuildBase{}, SDerived{})
{
    m_nTextList = 6;
    m_nOptionList = 12;
    m_nNpcPic = -1;
    m_nPlayerPic = 11;
    m_nEndCtrl = 4;
}

CPlayerChatDlg::~CPlayerChatDlg() = default;

int CPlayerChatDlg::InitDialog()
{
    return CreateFromLayout("PlayerChatDlg");
}

void CPlayerChatDlg::RetryPortraits()
{
    if (m_nPlayerPortrait != -1) return;
    CSceneObj* player = GetLocalPlayer();
    m_nPlayerPortrait = player ? static_cast<int>(player->GetPortraitID()) : -1;
    SetPortrait(m_nPlayerPic, m_nPlayerPortrait);
}

void CPlayerChatDlg::Render(LONG x, LONG y)
{
    if (IsRender() && m_nPlayerPortrait == -1) RunPortraitCountdown();
    CUIWndDialog::Render(x, y);
}

void CPlayerChatDlg::Click(DWORD button, LONG x, LONG y)
{
    CNpcChatDlg::Click(button, x, y);
}

void CPlayerChatDlg::ShowInquiry(int count, const uint8_t* data, int length)
{
    if (!m_bCreated || !data || length < 8) return;
    count = std::clamp(count, 0, (length - 8) / 4);
    std::memcpy(&m_dwNpcCRID, data, sizeof m_dwNpcCRID);
    uint32_t text = 0;
    std::memcpy(&text, data + 4, sizeof text);
    m_nPlayerPortrait = -1;
    RetryPortraits();
    FillInquiry(text, data + 8, count);
}
