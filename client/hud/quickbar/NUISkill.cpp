#include "client/hud/quickbar/NUISkill.h"

#include "client/hud/quickbar/NUIFaceTab.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/NUISkillTab.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "objects/playerdata/PlayerData.h"
#include "system/sound/PlaySoundInUI.h"

CNUIFaceTab* CNUISkill::GetFaceTab() const
{
    return CNUIFaceTab::GetInstance();
}

int CNUISkill::Create()
{
    Record("Create");
    CNUISkillTab* skillTab = CNUISkillTab::GetInstance();
    CNUIFaceTab* faceTab = CNUIFaceTab::GetInstance();
    const int skillBuilt = skillTab ? skillTab->Create() : 0;
    const int faceBuilt = faceTab ? faceTab->Create() : 0;
    return skillBuilt && faceBuilt ? 1 : 0;
}

void CNUISkill::Show(int show)
{
    Record("Show", show);
    if (show)
        if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance(); bar && bar->IsButtonBlinking(28))
        {
            m_bSkillTabCurrent = 1;
            bar->StopBlink(28);
        }
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    CNUISkillTab* skillTab = CNUISkillTab::GetInstance();
    CNUIFaceTab* faceTab = CNUIFaceTab::GetInstance();
    if (!show)
    {
        data->ClosePanel(57);
        data->ClosePanel(4);
        if (skillTab) skillTab->ShowWindow(0);
        if (faceTab) faceTab->ShowWindow(0);
    }
    else
    {
        if (!m_bSkillTabCurrent)
        {
            data->OpenPanel(57);
            if (skillTab) skillTab->ShowWindow(0);
            if (faceTab) faceTab->ShowWindow(1);
        }
        else
        {
            data->OpenPanel(4);
            if (skillTab) skillTab->ShowWindow(1);
            if (faceTab) faceTab->ShowWindow(0);
        }
        if (skillTab) skillTab->Refresh();
        if (faceTab) faceTab->Refresh();
    }
    m_bShown = show ? 1 : 0;
    if (g_pOpenSystemButtons) g_pOpenSystemButtons->SetDialogHidden(3, show ? 0 : 1);
}

void CNUISkill::SelectTab(int tab)
{
    Record("SelectTab", tab);
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    PlaySoundInUI(574, 1, SORREL_PLAYMODE_ONCE);
    CNUISkillTab* skillTab = CNUISkillTab::GetInstance();
    CNUIFaceTab* faceTab = CNUIFaceTab::GetInstance();
    if (tab == 1)
    {
        m_bSkillTabCurrent = 0;
        data->OpenPanel(57);
        data->ClosePanel(4);
        if (skillTab) skillTab->ShowWindow(0);
        if (faceTab) faceTab->ShowWindow(1);
        return;
    }
    m_bSkillTabCurrent = 1;
    data->OpenPanel(4);
    data->ClosePanel(57);
    if (faceTab) faceTab->ShowWindow(0);
    if (skillTab)
    {
        skillTab->Refresh();
        skillTab->ShowWindow(1);
    }
}

void CNUISkill::CloseFromInside()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    data->ClosePanel(57);
    data->ClosePanel(4);
    if (CNUISkillTab* skillTab = CNUISkillTab::GetInstance()) skillTab->ShowWindow(0);
    if (CNUIFaceTab* faceTab = CNUIFaceTab::GetInstance()) faceTab->ShowWindow(0);
    m_bShown = 0;
    if (g_pOpenSystemButtons) g_pOpenSystemButtons->SetDialogHidden(3, 1);
}
