#include "client/items/forge/NUIFuWenGroup.h"

#include "objects/playerdata/PlayerData.h"
#include "system/sound/PlaySoundInUI.h"

namespace
{
CNUIFuWenGroup* g_pFuWenGroup = nullptr;
constexpr int kRunePanels[3] = {34, 35, 36};
}  // namespace

CNUIFuWenGroup::CNUIFuWenGroup()
{
    g_pFuWenGroup = this;
}

CNUIFuWenGroup::~CNUIFuWenGroup()
{
    if (g_pFuWenGroup == this) g_pFuWenGroup = nullptr;
}

CNUIFuWenGroup* CNUIFuWenGroup::GetInstance()
{
    return g_pFuWenGroup;
}

CNUIFuWenPage* CNUIFuWenGroup::GetPageDlg(int page)
{
    switch (page)
    {
        case 0:
            return &m_Inlay;
        case 1:
            return &m_Upgrade;
        case 2:
            return &m_Summon;
        default:
            return nullptr;
    }
}

int CNUIFuWenGroup::Create()
{
    return m_Inlay.Create(this) && m_Upgrade.Create(this) && m_Summon.Create(this) ? 1 : 0;
}

void CNUIFuWenGroup::Open(int show)
{
    for (int p = 0; p < 3; ++p) GetPageDlg(p)->ShowWindow(show && p == m_nPage ? 1 : 0);
    m_bOpen = show;
}

void CNUIFuWenGroup::SwitchPage(int page)
{
    if (page < 0) page = 0;
    if (page > 2) page = 2;
    PlaySoundInUI(574, 1, SORREL_PLAYMODE_ONCE);
    if (CPlayerData* data = CPlayerData::GetPlayerData())
    {
        data->OpenPanel(kRunePanels[page]);
        for (int p = 0; p < 3; ++p)
            if (p != page) data->ClosePanel(kRunePanels[p]);
    }
    CNUIFuWenPage* before = nullptr;
    for (int p = 0; p < 3; ++p)
        if (p != page && GetPageDlg(p)->IsShown()) before = GetPageDlg(p);
    LONG x = 0, y = 0;
    if (before) before->GetWindowPosition(x, y);
    for (int p = 0; p < 3; ++p)
        if (p != page) GetPageDlg(p)->ShowWindow(0);
    CNUIFuWenPage* next = GetPageDlg(page);
    if (before) next->SetWindowPosition(x, y);
    next->ShowWindow(1);
    m_nPage = page;
}
