#include "client/hud/quickbar/NUISuicide.h"

#include "client/common/ClientAccessors.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "system/input/Checker.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlProgressBar.h"

int CNUISuicide::Create()
{
    if (m_bBuilt) return 1;
    if (const int built = InitUIWindow("SuicideDlg"); !built) return built;
    const int width = GetAppWinCx();
    const int height = GetAppWinCy();
    SetWindowPosition((width - static_cast<int>(GetWindowWidth())) / 2,
                      (height - static_cast<int>(GetWindowHeight())) / 2);
    m_pTimeLabel = &GetLabel(kTimeLabel);
    m_pProgress = &GetProgressBar(kProgress);
    m_bBuilt = 1;
    return 1;
}

void CNUISuicide::ShowWindow(int show)
{
    if (!m_bBuilt) return;
    if (show)
    {
        m_fStartTime = GetGameTime();
        m_pTimeLabel->SetCaption(u"");
        m_pProgress->SetRange(0, 0);
        m_pProgress->SetPos(0);
    }
    CUIWndDialog::ShowWindow(show);
}

void CNUISuicide::KeyDown(DWORD)
{
    ShowWindow(0);
}

void CNUISuicide::Render(LONG x, LONG y)
{
    if (!IsRender()) return;
    const float elapsed = GetGameTime() - m_fStartTime;
    if (elapsed >= 0.0f)
    {
        if (CPlayerData* data = CPlayerData::GetPlayerData())
            data->SendPlayerAction(kSuicideAction, static_cast<int>(0xFFFFFFFFu));
        ShowWindow(0);
        return;
    }
    CUIWndDialog::Render(x, y);
}

int CanSuicide()
{
    CChecker* checker = CChecker::GetChecker();
    const auto* player = checker ? dynamic_cast<const CSoldier*>(checker->GetCurrentPlayer()) : nullptr;
    if (!player) return 0;
    return player->GetPlayerState() == 0 && static_cast<int>(player->GetBattleUnitState()) == 0 ? 1 : 0;
}
