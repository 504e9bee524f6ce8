#include "client/items/forge/NUIEquipForgeGroup.h"

#include "client/items/forge/UpgradeWindowFuncs.h"
#include "objects/playerdata/PlayerData.h"
#include "system/sound/PlaySoundInUI.h"
#include "win32/clock.h"

namespace
{
constexpr int kForgeFirstPanel = 25;
constexpr DWORD kForgeTabSound = 574;
}  // namespace

CNUIEquipForgePage* CNUIEquipForgeGroup::GetPageDlg(int page)
{
    switch (page)
    {
        case 0:
            return &m_Refine;
        case 1:
            return &m_Decompose;
        case 2:
            return &m_Combine;
        case 3:
            return &m_Consolidate;
        case 4:
            return &m_Stiletto;
        default:
            return nullptr;
    }
}

int CNUIEquipForgeGroup::Create()
{
    for (int p = 0; p < kPages; ++p)
        if (!GetPageDlg(p)->Create(this)) return 0;
    m_bCreated = 1;
    return 1;
}

void CNUIEquipForgeGroup::Open(int show)
{
    if (show && !m_bOpen)
        if (CNUIEquipForgePage* page = GetPageDlg(m_nPage)) PlaceBesideExtendedBag(*page);
    for (int p = 0; p < kPages; ++p) GetPageDlg(p)->ShowWindow(show && p == m_nPage ? 1 : 0);
    m_bOpen = show;
}

int CNUIEquipForgeGroup::SelectPage(int page)
{
    if (page < 0) page = 0;
    if (page > kPages - 1) page = kPages - 1;
    PlaySoundInUI(kForgeTabSound, 1, SORREL_PLAYMODE_ONCE);
    if (CPlayerData* data = CPlayerData::GetPlayerData())
    {
        data->OpenPanel(kForgeFirstPanel + page);
        for (int p = 0; p < kPages; ++p)
            if (p != page) data->ClosePanel(kForgeFirstPanel + p);
    }
    LONG x = 0, y = 0;
    CNUIEquipForgePage* current = GetPageDlg(m_nPage);
    if (current) current->GetWindowPosition(x, y);
    for (int p = 0; p < kPages; ++p)
        if (p != page) GetPageDlg(p)->ShowWindow(0);
    CNUIEquipForgePage* next = GetPageDlg(page);
    if (current) next->SetWindowPosition(x, y);
    next->ShowWindow(1);
    m_nPage = page;
    return page;
}

int SForgeClickRate::Pass()
{
    const DWORD now = GetTickCount();
    if (bAny && static_cast<DWORD>(now - dwLast) < kInterval) return 0;
    dwLast = now;
    bAny = 1;
    return 1;
}

SForgeClickRate& ForgeSharedClickRate()
{
    static SForgeClickRate s_Shared;
    return s_Shared;
}

int ForgeSharedClickPassed()
{
    return ForgeSharedClickRate().Pass();
}
