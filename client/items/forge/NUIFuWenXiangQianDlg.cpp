#include "client/items/forge/NUIFuWenXiangQianDlg.h"

#include "client/hud/prizes/UICtrlPicTreasure.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlLabel.h"

namespace
{
CNUIFuWenXiangQianDlg* g_pFuWenInlay = nullptr;

constexpr int kInlayPanel = 34;
constexpr int kInlaySummary = 15;
constexpr int kInlayLevel = 200;

std::vector<CNUIFuWenPage::SSlotDef> InlaySlots()
{
    return {{48, 49}, {42, 50}, {43, 51}, {44, 52}, {45, 53}, {46, 54}, {47, 55}, {67, 68}, {69, 70},
            {41, 56}, {40, 57}, {39, 58}, {38, 59}, {37, 60}, {36, 61}, {33, 62}, {34, 63}, {35, 64}};
}
}  // namespace

CNUIFuWenXiangQianDlg::CNUIFuWenXiangQianDlg() : CNUIFuWenPage("NUI_FUWENXIANGQIAN", 0, kInlayPanel, InlaySlots())
{
    g_pFuWenInlay = this;
}

CNUIFuWenXiangQianDlg::~CNUIFuWenXiangQianDlg()
{
    if (g_pFuWenInlay == this) g_pFuWenInlay = nullptr;
}

CNUIFuWenXiangQianDlg* CNUIFuWenXiangQianDlg::GetInstance()
{
    return g_pFuWenInlay;
}

int CNUIFuWenXiangQianDlg::OnCreated()
{
    if (!GetChild(kInlaySummary) || !GetChild(kInlaySummary)->IsLabel()) return 0;
    for (int i = 0; i < kSlots; ++i)
    {
        const uint32_t text = i <= 8 ? 54890 : i <= 14 ? 54891 : 54901;
        CUIWndBase* label = GetChild(InlaySlots()[static_cast<size_t>(i)].label);
        label->SetCaption(Quillet_GetStringW(text));
        static_cast<CUICtrlLabel*>(label)->SetCaptionStyle(1);
    }
    RefreshLabels();
    return 1;
}

void CNUIFuWenXiangQianDlg::RefreshLabels()
{
    if (m_bCreatedDlg) GetLabel(kInlaySummary).SetCaption(Quillet_GetStringW(54909));
}

void CNUIFuWenXiangQianDlg::OnNotice(int p1, int p2, int)
{
    RefreshLabels();
    if (p1 == 0 && p2 == 8) ShowMsgBallText(Quillet_GetStringW(54889), 0, -1);
    RefreshAllSlots();
}

void CNUIFuWenXiangQianDlg::PageClick(int child, CPlayerData* data, CSoldier* player)
{
    const int slot = SlotOfChild(child);
    if (slot < 0) return;
    SPDItem* held = data->GetMousePDItem();
    SPDItem* current = data->GetPDItem(kInlayPanel, slot, 0);
    if (held)
    {
        if (static_cast<int>(player->GetLevel()) < kInlayLevel)
        {
            RefreshLabels();
            ShowMsgBallText(Quillet_GetStringW(54889), 0, -1);
            RefreshAllSlots();
            return;
        }
        if (data->PutPDItemTo(held, kInlayPanel, static_cast<BYTE>(slot), 0, current, 1) == E_FAIL)
            PlaySoundInUI(570, 1, SORREL_PLAYMODE_ONCE);
        else if (current)
        {
            GetSlotPicture(slot)->SetHighlightColor(0);
            RefreshLabels();
        }
    }
    else if (current && player->GetProLevel() < kInlayLevel)
    {
        data->TakeupPDItem(current, 1);
        RefreshLabels();
    }
}
