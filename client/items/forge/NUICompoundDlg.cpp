#include "client/items/forge/NUICompoundDlg.h"

#include <cmath>
#include <new>
#include <string>

#include "brelix/PointerArray.h"
#include "client/common/CaptionTexts.h"
#include "client/common/ClientAccessors.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/items/EquipCaptionTexts.h"
#include "client/items/forge/UpgradeWindowFuncs.h"
#include "client/items/shops/NpcTradeBlacksmithDlg.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/items/trade/StallBuyItemsDlg.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "system/actor/libs/IconLib.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlGrid.h"
#include "ui/core/UICore.h"
#include "ui/text/UICtrlItemTootips.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "vantor/TextureMng.h"

namespace
{
CNUICompoundDlg* g_pCompoundDlg = nullptr;

constexpr DWORD kCompoundTips[3] = {18573, 18574, 18575};  // buttons 4, 6, 5
constexpr DWORD kCompoundRefineText = 26563;
constexpr DWORD kCompoundEmptyText = 15484;
constexpr WORD kCompoundReturnRequest = 4324;

CPlayerData* CompoundData()
{
    return CPlayerData::GetPlayerData();
}

bool CompoundBlockedByTrade()
{
    const CNpcTradeDlg* npc = CNpcTradeDlg::GetInstance();
    const CNpcTradeBlacksmithDlg* smith = CNpcTradeBlacksmithDlg::GetInstance();
    const CPlayerTradeDlg* trade = CPlayerTradeDlg::GetInstance();
    const CStallBuyItemsDlg* buy = CStallBuyItemsDlg::GetInstance();
    const CStallPrepareDlg* prepare = CStallPrepareDlg::GetInstance();
    return (npc && npc->IsShown()) || (smith && smith->IsShown()) || (trade && trade->IsShown()) ||
           (buy && buy->IsShown()) || (prepare && prepare->IsShown());
}

void CompoundBall(const char16_t* text)
{
    ShowMsgBall(text, 0, 0xFFFFFFFFu, nullptr, -1);
}

// The text of an answer: a text id, a literal, or nothing.
struct SCompoundAnswer
{
    DWORD textId;
    const char16_t* literal;
    int effect;
    int inactive;  // 1: the compound button becomes inactive
};

SCompoundAnswer CompoundAnswerOf(int result)
{
    static constexpr DWORD kFirst[4] = {15485, 15486, 15487, 2410};
    static constexpr DWORD kFailures[6] = {15488, 15489, 15490, 15653, 15654, 7187};
    if (result >= 1 && result <= 4) return {kFirst[result - 1], nullptr, 2, 1};
    if (result >= 21 && result <= 26) return {kFailures[result - 21], nullptr, 3, 1};
    if (result == 40) return {15491, nullptr, 3, 1};
    if (result >= 41 && result <= 43) return {static_cast<DWORD>(15451 + result), nullptr, 3, 0};
    if (result >= 44 && result <= 69) return {static_cast<DWORD>(15451 + result), nullptr, 3, 1};
    if (result >= 71 && result <= 73) return {static_cast<DWORD>(7117 + result), nullptr, 3, 1};
    if (result == 74) return {35175, nullptr, 3, 1};
    if (result == 75) return {39735, nullptr, 0, 1};
    if (result == 76) return {39736, nullptr, 0, 1};
    if (result == 80) return {kCaptionSealsToday, u"印章每日合成次数已满", 0, 1};
    if (result == 81) return {kCaptionBrokenUp, u"分解残片成功", 0, 1};
    if (result == 82) return {kCaptionSealWashing, u"印章洗属性尚未开启", 0, 1};
    if (result == 83) return {kCaptionGemsOut, u"请先拆除宝石！！！", 0, 1};
    if (result == 84) return {kCaptionGemsOff, u"请先摘除装备上的宝石或其他!!!", 0, 1};
    return {15521, nullptr, 0, 0};
}
}  // namespace

int GetCompoundItemCount()
{
    CPlayerData* data = CompoundData();
    if (!data) return 0;
    CPointerArray list;
    list.Build(128, 0, 128, 128, 0);
    data->GetPDItemPanel(12, &list);
    return static_cast<int>(list.GetNumber());
}

CNUICompoundDlg::CNUICompoundDlg()
{
    if (!g_pCompoundDlg) g_pCompoundDlg = this;
}

CNUICompoundDlg::~CNUICompoundDlg()
{
    if (g_pCompoundDlg == this) g_pCompoundDlg = nullptr;
}

CNUICompoundDlg* CNUICompoundDlg::GetInstance()
{
    return g_pCompoundDlg;
}

CUICtrlGrid* CNUICompoundDlg::Grid()
{
    return m_bCreated ? dynamic_cast<CUICtrlGrid*>(GetChild(kGridChild)) : nullptr;
}

int CNUICompoundDlg::Create()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("UICompoundWin", 0, 0)) return 0;
    static constexpr int kButtons[3] = {kCompoundButton, kCloseButton, kReturnButton};
    for (int i = 0; i < 3; ++i)
        if (CUIWndBase* button = GetChild(kButtons[i])) button->SetItemTips(Quillet_GetStringW(kCompoundTips[i]));
    if (auto* grid = dynamic_cast<CUICtrlGrid*>(GetChild(kGridChild)))
    {
        grid->SetGridSize(5, 4);
        grid->SetGridTotal(5, 4);
        grid->SetPanel(12);
    }
    SetWindowPosition((GetAppWinCx() - static_cast<LONG>(GetWindowWidth())) / 2,
                      (GetAppWinCy() - static_cast<LONG>(GetWindowHeight())) / 2);
    m_bCreated = 1;
    SetAlphaFillFlag(0);
    SetScreenMoveRange();
    ShowWindow(0);
    return 1;
}

void CNUICompoundDlg::SetButtonActive(int child, int active)
{
    auto* button = m_bCreated ? dynamic_cast<CUICtrlButton*>(GetChild(child)) : nullptr;
    if (!button) return;
    button->SetWindowActive(active ? 1 : 0);
    button->SetButtonState(active ? UI_BUTTON_NORMAL : UI_BUTTON_DISABLED);
}

int CNUICompoundDlg::IsButtonActive(int child)
{
    CUIWndBase* button = m_bCreated ? GetChild(child) : nullptr;
    return button ? button->IsActive() : 0;
}

void CNUICompoundDlg::ShowWindow(int show)
{
    if (!m_bCreated) return;
    if (show && CompoundBlockedByTrade()) return;
    // Hidden with items in its grid, the window hands them back as BACK does.
    if (!show && IsRender() && GetCompoundItemCount() > 0) ReturnItems();
    if (!show) m_nEffectState = 0;
    SetButtonActive(kCompoundButton, 0);
    if (show && !IsRender()) PlaceBesideExtendedBag(*this);
    CUIWndDialog::ShowWindow(show);
    if (!show) return;
    if (CPlayerData* data = CompoundData()) data->OpenPanel(12);
    RefreshAll();
}

void CNUICompoundDlg::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    if (CompoundBlockedByTrade())
    {
        ShowWindow(0);
        return;
    }
    // The effects have no frames here: each ends on its first drawn frame.
    if (m_nEffectState == 2 || m_nEffectState == 3) m_nEffectState = 0;
    // BACK while the grid holds items.
    SetButtonActive(kReturnButton, GetCompoundItemCount() > 0 ? 1 : 0);
}

void CNUICompoundDlg::RefreshAll()
{
    if (!m_bCreated || !IsRender()) return;
    CUICtrlGrid* grid = Grid();
    if (grid) grid->DelAll();
    if (CPlayerData* data = CompoundData())
    {
        CPointerArray list;
        data->GetPDItemPanel(12, &list);
        int drawn = 0;
        for (DWORD i = 0; i < list.GetLength() && drawn < 60; ++i)
            if (auto* item = static_cast<SPDItem*>(list.GetPointer(i)))
            {
                SetCellItem(item);
                ++drawn;
            }
    }
    UpdateButtons();
}

void CNUICompoundDlg::RefreshCell(int, int x, int y)
{
    if (!m_bCreated || !IsRender() || x < 0 || x > 4 || y < 0 || y > 3) return;
    if (CUICtrlGrid* grid = Grid()) grid->DelItem(x, y);
    if (CPlayerData* data = CompoundData()) SetCellItem(data->GetPDItem(12, x, y));
    UpdateButtons();
}

int CNUICompoundDlg::SetCellItem(SPDItem* item)
{
    SetButtonActive(kCompoundButton, 0);
    if (!item || item->GetExcelID() == 0xFFFFFFFFu || item->GetConstCurPos().byX >= 5) return 1;
    CUICtrlGrid* grid = Grid();
    const SItemShape* shape = nullptr;
    const SIcon* icon = GetPDItemIcon(*item, &shape);
    CTextureMng* textures = g_SysGobals.pUITexMng;
    if (!grid || !icon || !textures || !textures->GetItem(icon->GetTextureID())) return 0;
    const int x = item->GetConstCurPos().byX, y = item->GetConstCurPos().byY;
    grid->SetItem(icon->GetTextureID(), 0, static_cast<int>(std::lround(icon->GetU())),
                  static_cast<int>(std::lround(icon->GetV())), static_cast<int>(std::lround(icon->GetW())),
                  static_cast<int>(std::lround(icon->GetH())), item->GetExcelID(), x, y, 1, item->GetType());
    grid->SetItemGfxType(x, y, shape ? static_cast<int>(shape->GetIconExID()) : 0);
    grid->SetInlayGamNumb(x, y, item->GetMaxStoneNun());
    if (item->GetContain() > 1) grid->SetItemNumb(x, y, item->GetContain());
    UI_ITEM_TOOTIPS_DESC desc;
    BuildItemTooltip(item, &desc, 0, 0, nullptr);
    grid->SetItemTootips(x, y, desc);
    return 1;
}

void CNUICompoundDlg::UpdateButtons()
{
    if (!m_bCreated || !GetChild(kCompoundButton) || !GetChild(kReturnButton) || !GetChild(kCloseButton)) return;
    const bool empty = GetCompoundItemCount() == 0;
    SetButtonActive(kReturnButton, !empty);
    SetButtonActive(kCompoundButton, !empty && m_bCanCompound);
}

void CNUICompoundDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child == kGridChild)
    {
        CUICtrlGrid* grid = Grid();
        CUICore* core = CUICore::GetUICore();
        if (!grid || button != 1) return;
        int cx = x - grid->GetX();
        int cy = y - grid->GetY();
        grid->WindowToGrid(cx, cy, core ? static_cast<int>(core->GetMouseIconWidth()) : 24,
                           core ? static_cast<int>(core->GetMouseIconHeight()) : 24);
        OnGridCell(cx, cy);
        return;
    }
    OnChildClick(child, button);
}

void CNUICompoundDlg::OnChildClick(int child, DWORD button)
{
    if (!m_bCreated || button != 1) return;
    if (child == kCompoundButton)
    {
        if (const auto* player = dynamic_cast<const CSoldier*>(GetLocalPlayer()))
        {
            DWORD text = 0;
            if (player->GetPlayerState() == 1)
                text = 26564;
            else if (player->GetPlayerState() == 2)
                text = 26565;
            else if (player->GetRideState() == 1)
                text = 26566;
            else if (!player->IsLiving())
                text = 26567;
            if (text)
            {
                ShowMsgBall(Quillet_GetStringW(text), 0, 0xFFFFFFFFu, nullptr, -1);
                return;
            }
        }
        AskCompound();
    }
    else if (child == kCloseButton)
        ShowWindow(0);
    else if (child == kReturnButton)
        ReturnItems();
}

void CNUICompoundDlg::OnGridCell(int x, int y)
{
    CChecker* checker = CChecker::GetChecker();
    const auto* player = checker ? dynamic_cast<const CBattleUnit*>(checker->GetCurrentPlayer()) : nullptr;
    CPlayerData* data = CompoundData();
    if (!player || player->GetBattleUnitLogic() == 8 || !data) return;
    CUICtrlGrid* grid = Grid();
    SPDItem* hand = data->GetPDItem(0, 0, 0);
    if (hand && hand->GetExcelID() != 0xFFFFFFFFu)
    {
        if (!hand->IsItemCanRefine())
        {
            CompoundBall(Quillet_GetStringW(kCompoundRefineText));
            return;
        }
        int height = 1;
        int width = 1;
        hand->GetCubage(height, width);
        int rx = x;
        int ry = y;
        if (!grid || !grid->IsCanPutDownItem(rx, ry, width, height))
        {
            PlaySoundInUI(570, 0, static_cast<ENUM_SORREL_PLAYMODE>(0));
            return;
        }
        SPDItem* target = nullptr;
        if (rx != -1 || ry != -1)
        {
            if (rx < 0 || ry < 0 || rx > 4 || ry > 3) return;
            target = data->GetPDItem(12, rx, ry);
        }
        m_bCanCompound = 0;
        data->PutPDItemTo(hand, 12, static_cast<BYTE>(x), static_cast<BYTE>(y), target, 1);
        grid->CancelSelect();
        return;
    }
    if (x < 0 || y < 0 || x > 4 || y > 3) return;
    if (SPDItem* item = data->GetPDItem(12, x, y))
    {
        m_bCanCompound = 0;
        data->TakeupPDItem(item, 1);
    }
}

void CNUICompoundDlg::AskCompound()
{
    CPlayerData* data = CompoundData();
    if (GetCompoundItemCount() == 0)
    {
        if (data) data->SetRollMessage(8191, Quillet_GetStringW(kCompoundEmptyText), 0, -1, nullptr, 0);
        return;
    }
    CChecker* checker = CChecker::GetChecker();
    const auto* player = checker ? dynamic_cast<const CSoldier*>(checker->GetCurrentPlayer()) : nullptr;
    CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg();
    if (!player || !boxes) return;
    std::u16string text;
    if (m_wCompoundKind >= 1 && m_wCompoundKind <= 199 && m_wCompoundKind != 1 && m_wCompoundKind != 4 &&
        m_wCompoundKind != 5)
        text = CaptionText(kCaptionCompoundBinds, u"合成成功后该物品将与您绑定.\n");
    text += CaptionText(kCaptionCompoundAsk, u"是否确定合成?");
    CUICtrlMessageBox* box = boxes->MessageBoxA(player->GetIDCard(), nullptr, text.c_str(), nullptr, 0);
    if (!box) return;
    box->ClearOnOKFunction();
    box->SetOnOKFunction(new (std::nothrow)
                             CCtrlMessageBoxMessage_0<CNUICompoundDlg>(this, &CNUICompoundDlg::SendCompound));
}

void CNUICompoundDlg::SendCompound()
{
    CPlayerData* data = CompoundData();
    if (!data) return;
    data->SendCompoundItemToServer();
    m_bCompoundAsked = 1;
    m_wCompoundKind = 0;
    m_nEffectState = 1;
}

void CNUICompoundDlg::ReturnItems()
{
    m_wCompoundKind = 0;
    CPlayerData* data = CompoundData();
    if (data) data->SendUpdatePDItemPosMsgToServer();
    if (GetCompoundItemCount() == 0) return;
    SYS_Message(kCompoundReturnRequest, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
    m_nEffectState = 0;
}

int CNUICompoundDlg::TakeAnswer(int result)
{
    if (result == 70 || (result >= 41 && result <= 43)) return m_bCreated && IsRender() ? 1 : 0;
    if (!m_bCompoundAsked) return 0;
    m_bCompoundAsked = 0;
    return 1;
}

void CNUICompoundDlg::OnNotice(int result, int kind, int)
{
    m_wCompoundKind = 0;
    if (!CompoundData()) return;
    m_nEffectState = 0;
    if (result == 70)
    {
        m_bCanCompound = 1;
        m_wCompoundKind = static_cast<uint16_t>(kind);
        SetButtonActive(kCompoundButton, 1);
        return;
    }
    const SCompoundAnswer answer = CompoundAnswerOf(result);
    m_nEffectState = answer.effect;
    if (result == 3) m_bCanCompound = 0;
    CompoundBall(answer.literal ? answer.literal : Quillet_GetStringW(answer.textId));
    if (answer.inactive) SetButtonActive(kCompoundButton, 0);
}
