#include "client/hud/quickbar/NUISkillEx.h"

#include <algorithm>

#include "client/common/ClientAccessors.h"
#include "client/common/TableLookups.h"
#include "client/hud/quickbar/NUIFaceTab.h"
#include "client/hud/quickbar/NUISkill.h"
#include "client/hud/quickbar/NUISkillTab.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/actor/libs/IconLib.h"
#include "system/input/Checker.h"
#include "ui/controls/UICtrlPic.h"
#include "win32/clock.h"

namespace
{
CSoldier* SkillExPlayer()
{
    CChecker* checker = CChecker::GetChecker();
    return checker ? dynamic_cast<CSoldier*>(checker->GetCurrentPlayer()) : nullptr;
}
}  // namespace

CNUISkillEx::CNUISkillEx()
{
    std::fill(std::begin(m_nIconSlot), std::end(m_nIconSlot), -1);
    std::fill(std::begin(m_nIconPanel), std::end(m_nIconPanel), -1);
}

int CNUISkillEx::Create()
{
    if (m_bBuilt) return 1;
    if (!InitUIWindow("NUI_ACTION_EX")) return 0;
    if (CUIWndBase* bar = GetChild(40)) bar->SetWndBackColor(0xFF000000u);
    RegistryAndActiveChild(45, kIcons);
    SetScreenMoveRange();
    SetWindowPosition(0, 0);
    CUIWndDialog::ShowWindow(0);
    m_bBuilt = 1;
    return 1;
}

void CNUISkillEx::ShowWindow(int show)
{
    if (gFormulaParaSet.g_CustomVersion <= 5) return;
    if (show) RefreshSkillIcons();
    CUIWndDialog::ShowWindow(show);
}

void CNUISkillEx::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child == 41)
        ShowWindow(0);
    else if (child >= 45 && child < 45 + kIcons)
        ClickIcon(child - 45, static_cast<int>(button));
}

void CNUISkillEx::DbClick(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 45 && child < 45 + kIcons) DbClickIcon(child - 45);
}

void CNUISkillEx::RefreshSkillIcons()
{
    ++m_nRefreshed;
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    for (int i = 0; i < kIcons; ++i)
    {
        m_nIconSlot[i] = -1;
        m_nIconPanel[i] = -1;
        m_Clocks[i] = CSkillClockState();
        CUIWndBase* icon = GetChild(45 + i);
        if (!icon) continue;
        icon->SetItemTipsPoint(nullptr);
        if (auto* pic = dynamic_cast<CUICtrlPic*>(icon)) pic->SetPic(0);
    }
    // Without an icon library (headless) the icons keep no pictures and nothing is skipped.
    const bool icons = CIconLib::GetIconLib() != nullptr;
    const CNUISkillTab* tab = CNUISkillTab::GetInstance();
    int next = 0;
    const CPointerArray* skills = data->GetPDItemPanel(4);
    for (DWORD i = 0; skills && i < skills->GetNumber() && next < kIcons; ++i)
    {
        const auto* item = static_cast<const SPDItem*>(skills->GetPointer(i));
        if (!item || !item->IsValid() || item->GetSkillType() == 5 || item->GetSkillLevel() <= 0) continue;
        const int slot = item->GetConstCurPos().byX;
        if (slot >= CNUISkillTab::kSlots || !tab || tab->GetSlotRow(slot) == -1) continue;
        CUIWndBase* icon = GetChild(45 + next);
        if (!SetIconPicture(icon, item->GetSkillIconID()) && icons) return;  // a missing icon ends the refresh
        if (icon) icon->SetItemTips(Quillet_GetStringW(item->GetSkillNameID()));
        m_Clocks[next] = SkillClockOf(item, GetTickCount(), GetGameTime());
        m_nIconSlot[next] = slot;
        m_nIconPanel[next] = 4;
        ++next;
    }
    const CNUIFaceTab* face = CNUIFaceTab::GetInstance();
    CPointerArray actions;
    actions.Build(4, 1, 4, 4, 0);
    data->GetPDItemPanel(57, &actions);
    for (DWORD i = 0; i < actions.GetNumber() && next < kIcons; ++i)
    {
        const auto* item = static_cast<const SPDItem*>(actions.GetPointer(i));
        if (!item || !item->IsValid()) continue;
        const int slot = item->GetConstCurPos().byX;
        if (slot >= 16 || !face || face->GetActionPos(slot) == -1) continue;
        CUIWndBase* icon = GetChild(45 + next);
        const CSoldier* player = SkillExPlayer();
        const DWORD iconID = GetTable18ColumnByKind(player ? player->GetProfession() : -1, item->GetExcelID());
        if (!SetIconPicture(icon, iconID) && icons) continue;
        const DWORD name = GetExcelTable18DWORD(item->GetExcelID(), 1, nullptr);
        if (icon) icon->SetItemTips(Quillet_GetStringW(name));
        m_nIconSlot[next] = slot;
        m_nIconPanel[next] = 57;
        ++next;
    }
    m_nScrollMax = next - kIcons;
}

void CNUISkillEx::ClickIcon(int i, int code)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    const int panel = GetIconPanel(i);
    const int slot = GetIconSlot(i);
    if (!data || panel < 0) return;
    if (code == 3)
    {
        if (panel == 4)
            UseSkillInSlot(static_cast<uint8_t>(slot));
        else if (CNUIFaceTab* face = CNUIFaceTab::GetInstance())
            face->DoAction(slot);
        return;
    }
    if (code != 1) return;
    SPDItem* item = data->GetPDItem(panel, slot, 0);
    if (!item) return;
    if (panel == 57)
        data->TakeupPDItem(item, 1);
    else if (item->GetSkillType() == 5)
        data->SetRollMessage(static_cast<uint16_t>(41238), 0, -1, nullptr, 0);
    else if (item->GetSkillLevel() > 0)
        data->TakeupPDItem(item, 1);
}

void CNUISkillEx::DbClickIcon(int i)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    const int panel = GetIconPanel(i);
    if (!data || panel < 0 || panel == 57) return;
    SPDItem* item = data->GetPDItem(panel, GetIconSlot(i), 0);
    if (!item || item->GetSkillLevel() <= 0) return;
    if (item->IsCanActiveSkill())
    {
        data->ActivePDItem(item, item->m_nActiveState ? 0 : 1);
        return;
    }
    const int type = item->GetSkillType();
    if (type != 1 && type != 7 && type != 8) data->SetRollMessage(static_cast<uint16_t>(41246), 0, -1, nullptr, 0);
}
