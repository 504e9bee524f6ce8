#include "client/hud/quickbar/NUIFaceTab.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "client/common/CtrlMessageBoxMessage.h"
#include "client/common/TableLookups.h"
#include "client/hud/quickbar/NUISkill.h"
#include "client/hud/quickbar/NUISkillTab.h"
#include "client/hud/quickbar/NUISuicide.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/notices/UIWindowMng.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/actor/libs/IconLib.h"
#include "system/input/Checker.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/text/UICtrlItemTootips.h"
#include "ui/text/UIMessageBoxDlg.h"

namespace
{
constexpr uint32_t kFacePetrifiedText = 4551;
constexpr uint32_t kFaceRidingText = 1950;
constexpr uint32_t kFaceLyingText = 1951;
constexpr uint32_t kFaceDeadText = 15972;
constexpr uint32_t kFaceNoSuicideText = 26741;
constexpr uint32_t kFaceAskSuicideText = 31787;
constexpr int kFaceDeadLogic = 8;

CSoldier* FaceTabPlayer()
{
    CChecker* checker = CChecker::GetChecker();
    return checker ? dynamic_cast<CSoldier*>(checker->GetCurrentPlayer()) : nullptr;
}

bool FaceStallSetupShown()
{
    const CStallPrepareDlg* stall = CStallPrepareDlg::GetInstance();
    return stall && stall->IsShown();
}

// Binds the box's OK to the action tab's confirmation.
class CFaceTabSuicideOK
{
public:
    void Run() { ShowSuicideDialog(); }
};
CFaceTabSuicideOK g_FaceTabSuicideOK;
}  // namespace

void ShowSuicideDialog()
{
    if (CNUISuicide* dlg = CNUISuicide::GetInstance()) dlg->ShowWindow(1);
}

int CNUIFaceTab::FillActionPos(int32_t version, int32_t pos[kActions])
{
    std::fill(pos, pos + kActions, -1);
    if (version == 0)
    {
        pos[2] = 0;
        pos[3] = 1;
        pos[4] = 2;
        pos[9] = 3;
    }
    else if (version == 3)
    {
        for (int s = 0; s <= 7; ++s) pos[s] = s;
        for (int s = 9; s <= 13; ++s) pos[s] = s - 1;
    }
    else
    {
        for (int s = 0; s < kActions; ++s) pos[s] = s;
    }
    const int listed = static_cast<int>(std::count_if(pos, pos + kActions, [](int32_t p) { return p != -1; }));
    return (listed + 1) / 2 - 8;
}

int CNUIFaceTab::Create()
{
    if (m_bBuilt) return 1;
    if (!InitUIWindow("NUI_ACTION")) return 0;
    if (GetX() == 0 || GetY() == 0) SetWindowPosition(267, 67);
    CUIWndDialog::ShowWindow(0);
    SetScreenMoveRange();
    for (int i = 0; i < kIcons; ++i)
        if (CUIWndBase* icon = GetChild(33 + i))
        {
            icon->RegistryWindow();
            icon->DisableWindow(0);
        }
    CUIWndBase* skillRadio = GetChild(88);
    CUIWndBase* faceRadio = GetChild(89);
    if (skillRadio && faceRadio && skillRadio->IsRadioButton() && faceRadio->IsRadioButton())
    {
        GetRadioButton(89).AddChild(&GetRadioButton(88));
        GetRadioButton(89).SetState(1);
        // This tab's selector shows its normal face, the other one its pressed face; both
        // captions are black.
        GetRadioButton(88).LockPicState(1);
        GetRadioButton(89).LockPicState(0);
        for (const DWORD id : {88u, 89u}) GetRadioButton(id).SetCaptionColor(0xFF000000u, 0);
    }
    SetChildWndCaption(88, Quillet_GetStringW(2153));
    SetChildWndCaption(89, Quillet_GetStringW(2171));
    m_nScrollMax = FillActionPos(gFormulaParaSet.g_CustomVersion, m_nActionPos);
    m_nScrollPos = 0;
    if (CUIWndBase* bar = GetChild(86); bar && bar->IsScrollBar())
    {
        CUICtrlScrollBar& scroll = GetScrollBar(86);
        scroll.SetRange(0, m_nScrollMax < 0 ? 0 : m_nScrollMax, 8);
        scroll.SetPos(0);
        scroll.AttachScrollBarEvent(this);
    }
    m_bBuilt = 1;
    return 1;
}

void CNUIFaceTab::Refresh()
{
    ++m_nRefreshed;
    if (!m_bBuilt) return;
    for (int i = 0; i < kIcons; ++i)
    {
        const int position = m_nScrollPos * 2 + i;
        int slot = -1;
        for (int s = 0; s < kActions && slot < 0; ++s)
            if (m_nActionPos[s] == position) slot = s;
        CPlayerData* data = CPlayerData::GetPlayerData();
        const SPDItem* item = data && slot >= 0 ? data->GetPDItem(57, slot, 0) : nullptr;
        CUIWndBase* icon = GetChild(33 + i);
        if (icon) icon->SetItemTipsPoint(nullptr);
        if (auto* pic = dynamic_cast<CUICtrlPic*>(icon)) pic->SetPic(0);
        CSoldier* player = FaceTabPlayer();
        if (item && player &&
            !SetIconPicture(icon, GetTable18ColumnByKind(player->GetProfession(), item->GetExcelID())) &&
            CIconLib::GetIconLib())
            item = nullptr;  // a missing icon skips the entry
        const DWORD name = item ? GetExcelTable18DWORD(item->GetExcelID(), 1, nullptr) : 0;
        SetChildWndCaption(static_cast<DWORD>(65 + i), item && name ? Quillet_GetStringW(name) : u"");
        UI_ITEM_TOOTIPS_DESC tip;
        if (icon && item && BuildActionTooltip(&tip, const_cast<SPDItem*>(item), nullptr))
            icon->SetItemTips(&tip, UI_TIPSPOS_5);
    }
}

int CNUIFaceTab::BuildActionTooltip(UI_ITEM_TOOTIPS_DESC* tooltip, SPDItem* item, const SPDItem* reserved)
{
    if (!tooltip) return 0;
    tooltip->ClearString();
    if (!item) return 0;
    AddItemTipsTitle(item, tooltip, reserved);
    const DWORD text = GetExcelTable18DWORD(item->GetExcelID(), 2, nullptr);
    if (text == 0xFFFFFFFFu || text == 0xFFFFFFFEu) return 0;
    const char16_t* line = Quillet_GetStringW(text);
    tooltip->AddString(line ? line : u"", 0xFFFFFFFFu, 0, 0, 0, 0);
    return 1;
}

void CNUIFaceTab::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(child, button);
}

void CNUIFaceTab::OnChildClick(int child, DWORD button)
{
    CNUISkill* window = CNUISkill::GetInstance();
    if (child == 0)
    {
        if (window) window->CloseFromInside();
    }
    else if (child == 88)
    {
        if (window) window->SelectTab(0);
    }
    else if (child >= 33 && child < 33 + kIcons)
        ClickIcon(child - 33, static_cast<int>(button));
}

void CNUIFaceTab::KeyDown(int, int, int, int)
{
    if (CNUISkill* window = CNUISkill::GetInstance()) window->SwitchTabByKey();
}

void CNUIFaceTab::ChanageScrollBar()
{
    if (CUIWndBase* bar = GetChild(86); !bar || !bar->IsScrollBar()) return;
    m_nScrollPos = std::clamp(static_cast<int>(GetScrollBar(86).GetPos()), 0, std::max(m_nScrollMax, 0));
    Refresh();
}

int CNUIFaceTab::ActionCode(int index)
{
    static constexpr int kCodes[] = {190, 191, 192, 199, 194, 193, 200, 195, 208, 197, 203, 201, 202, -1, 206};
    return index >= 0 && index < static_cast<int>(std::size(kCodes)) ? kCodes[index] : -1;
}

void CNUIFaceTab::DoAction(int slot)
{
    CSoldier* player = FaceTabPlayer();
    if (!player) return;
    if (player->IsInOssification() || player->GetPlayerState() == 11)
    {
        ShowPlainMsgBallText(kFacePetrifiedText);
        return;
    }
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* item = data && slot >= 0 ? data->GetPDItem(57, slot, 0) : nullptr;
    if (!item || !item->IsValid()) return;
    const int index = static_cast<int>(item->GetExcelID()) - 1;
    if (index == 13)
    {
        if (FaceStallSetupShown())
            ShowPlainMsgBallText(1954);
        else
            AskSuicide();
        return;
    }
    if (index == 15 || index == 16)
    {
        if (FaceStallSetupShown())
        {
            ShowPlainMsgBallText(index == 15 ? 1952u : 1953u);
            return;
        }
        if (CChecker* checker = CChecker::GetChecker()) checker->SetAbsCmd_DoAction(index == 15 ? 204 : 205);
        return;
    }
    const int code = ActionCode(index);
    if (code >= 0) data->SendPlayerAction(code, static_cast<int>(0xFFFFFFFFu));
}

void CNUIFaceTab::AskSuicide()
{
    CSoldier* player = FaceTabPlayer();
    if (!player) return;
    if (player->GetBattleUnitLogic() == kFaceDeadLogic)
    {
        ShowPlainMsgBallText(kFaceDeadText);
        return;
    }
    if (CanSuicide() == 0)
    {
        ShowPlainMsgBallText(kFaceNoSuicideText);
        return;
    }
    ShowWindow(0);
    const CNUISuicide* suicide = CNUISuicide::GetInstance();
    if (suicide && suicide->IsShown()) return;
    CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg();
    CUICtrlMessageBox* box = boxes ? boxes->MessageBoxA(static_cast<CUIWndBase*>(nullptr),
                                                        Quillet_GetStringW(kFaceAskSuicideText), nullptr, 0)
                                   : nullptr;
    if (!box) return;
    box->ClearOnOKFunction();
    box->SetOnOKFunction(new (std::nothrow)
                             CCtrlMessageBoxMessage_0<CFaceTabSuicideOK>(&g_FaceTabSuicideOK, &CFaceTabSuicideOK::Run));
}

void CNUIFaceTab::ClickIcon(int icon, int code)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!m_bBuilt || !data || data->GetPDItem(0, 0, 0) || icon < 0 || icon >= kIcons) return;
    const int position = m_nScrollPos * 2 + icon;
    int slot = -1;
    for (int s = 0; s < kActions && slot < 0; ++s)
        if (m_nActionPos[s] == position) slot = s;
    if (slot < 0) return;
    if (code == 1)
    {
        if (SPDItem* item = data->GetPDItem(57, slot, 0)) data->TakeupPDItem(item, 1);
        return;
    }
    if (code != 3) return;
    CSoldier* player = FaceTabPlayer();
    if (player && player->GetRideState() == 1)
        ShowPlainMsgBallText(kFaceRidingText);
    else if (player && player->GetPlayerState() == 2)
        ShowPlainMsgBallText(kFaceLyingText);
    else
        DoAction(slot);
}
