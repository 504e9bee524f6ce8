#include "client/items/bag/PlayerBingHunEquip.h"

#include "base/tables/ExcelTableMng.h"
#include "client/common/CaptionTexts.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/items/EquipCaptionTexts.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/tooltips/EffectAttribText.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/core/UICore.h"
#include "ui/text/UICtrlItemTootips.h"

namespace
{
CPlayerBingHunEquip* g_pSoulPage = nullptr;

constexpr int kSoulPageClose = 4;
constexpr int kSoulPageRadios[5] = {26, 29, 27, 28, 30};  // pages 0-4
constexpr int kSoulPageOwnRadio = 28;
constexpr int kSoulPageCells[12] = {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22};
constexpr int kSoulPagePictures[12] = {25, 24, 23, 22, 21, 20, 34, 35, 36, 37, 38, 39};
constexpr int kSoulPageNumerals[6] = {10, 11, 9, 8, 7, 6};
constexpr const char16_t* kSoulPageNumeralText[6] = {u"壹", u"贰", u"叁", u"肆", u"伍", u"陆"};
constexpr int kSuitLabels[5] = {15, 16, 17, 18, 19};

int SoulTableCell(CExcelTableMng* table, int row, int col)
{
    int value = -1;
    if (table) table->Get(row, col, value, -1);
    return value;
}
}  // namespace

int GetJingLianTextID(int value)
{
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_JINGLIAN_JINGJIE, nullptr);
    const int rows = table ? static_cast<int>(table->GetNumItems()) : 0;
    for (int r = 0; r < rows; ++r)
        if (SoulTableCell(table, r, 0) == value) return SoulTableCell(table, r, 12);
    return -1;
}

CPlayerBingHunEquip::CPlayerBingHunEquip()
{
    if (!g_pSoulPage) g_pSoulPage = this;
}

CPlayerBingHunEquip::~CPlayerBingHunEquip()
{
    if (g_pSoulPage == this) g_pSoulPage = nullptr;
}

CPlayerBingHunEquip* CPlayerBingHunEquip::GetInstance()
{
    return g_pSoulPage;
}

int CPlayerBingHunEquip::CellPicture(int cell)
{
    for (int i = 0; i < 12; ++i)
        if (kSoulPageCells[i] == cell) return kSoulPagePictures[i];
    return -1;
}

int CPlayerBingHunEquip::CellOfPicture(int child)
{
    for (int i = 0; i < 12; ++i)
        if (kSoulPagePictures[i] == child) return kSoulPageCells[i];
    return -1;
}

int CPlayerBingHunEquip::GetSoulCellOfCell(int cell)
{
    return cell >= 14 && cell <= 22 ? cell - 12 : 0;
}

int CPlayerBingHunEquip::Create(CNUIEquip* owner)
{
    if (!owner) return 0;
    m_pOwner = owner;
    if (m_bCreated) return 1;
    if (!InitUIWindow("NUI_BINGHUN_DLG")) return 0;
    if (!GetChild(kSoulPageClose)) return 0;
    for (int label : {10, 11, 9, 8, 7, 6, 13, 12, 14})
        if (!GetChild(label)) return 0;
    SetupEquipPageRadios(*this, kSoulPageRadios, {1}, 3);
    GetChild(12)->SetCaption(Quillet_GetStringW(54987));
    GetChild(14)->SetCaption(Quillet_GetStringW(54988));
    if (CUIWndBase* frame = GetChild(31)) frame->ShowWindow(0);
    for (int picture : kSoulPagePictures)
        if (CUIWndBase* pic = GetChild(picture))
        {
            pic->RegistryWindow();
            pic->SetWindowActive(1);
        }
    SetWindowPosition((GetAppWinCx() - static_cast<LONG>(GetWindowWidth())) / 2,
                      (GetAppWinCy() - static_cast<LONG>(GetWindowHeight())) / 2);
    SetScreenMoveRange();
    m_bCreated = 1;
    CUIWndDialog::ShowWindow(0);
    return 1;
}

void CPlayerBingHunEquip::ShowWindow(int show)
{
    if (!m_bCreated) return;
    CUIWndDialog::ShowWindow(show);
    if (m_pOwner) m_pOwner->SetOpenFlag(show);
    if (show)
    {
        SelectEquipPageRadio(*this, kSoulPageOwnRadio);
        RefreshAll();
    }
    if (g_pOpenSystemButtons) g_pOpenSystemButtons->SetDialogHidden(1, show ? 0 : 1);
}

void CPlayerBingHunEquip::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    ShowNumerals();
    // While drawn the page keeps itself shown: its tab selected, its cells, suits and tooltips redrawn.
    ShowWindow(1);
}

void CPlayerBingHunEquip::ShowNumerals()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    for (int i = 0; i < 6 && data && m_bCreated; ++i)
        if (CUIWndBase* label = GetChild(kSoulPageNumerals[i]))
            label->SetCaption(
                data->GetPDItem(37, kSoulPageCells[i], 0)
                    ? u""
                    : CaptionText(kCaptionSoulNumeral + static_cast<uint32_t>(i), kSoulPageNumeralText[i]));
}

void CPlayerBingHunEquip::UpdateCellTooltips()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!m_bCreated || !data) return;
    // A soul's own cell tells of it too, the cell a person points at to read the soul.
    for (int cell = 0; cell <= 10; cell += 2)
        if (auto* pic = dynamic_cast<CUICtrlPic*>(GetChild(CellPicture(cell))))
            SetSlotPicTooltip(pic, data->GetPDItem(37, cell, 0), m_nTooltipMode);
    for (int cell = 12; cell <= 22; cell += 2)
    {
        auto* pic = dynamic_cast<CUICtrlPic*>(GetChild(CellPicture(cell)));
        if (!pic) continue;
        SPDItem* soul = data->GetPDItem(37, cell - 12, 0);
        SPDItem* set = data->GetPDItem(37, cell, 0);
        if (!soul && set) continue;
        SetSlotPicTooltip(pic, soul, m_nTooltipMode);
        if (!soul || !set)
        {
            pic->SetRightItemTootips(nullptr);
            continue;
        }
        UI_ITEM_TOOTIPS_DESC desc;
        BuildItemTooltip(set, &desc, m_nTooltipMode, 0, 0);
        pic->SetRightItemTootips(&desc);
    }
}

void CPlayerBingHunEquip::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    CUICore* core = CUICore::GetUICore();
    if (m_bCreated && core && core->IsPicOnMouse() && CPlayerData::GetPlayerData())
        UpdateDragHighlight(GetActiveChildWndIndex());
}

void CPlayerBingHunEquip::UpdateDragHighlight(int child)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* hand = data ? data->GetMousePDItem() : nullptr;
    const int cell = CellOfPicture(child);
    if (!m_bCreated || !hand) return;
    if (cell < 12)
    {
        MouseOut();
        return;
    }
    const int soulCell = cell - 12;
    auto* pic = dynamic_cast<CUICtrlPic*>(GetChild(CellPicture(soulCell)));
    if (!pic) return;
    const bool allowed =
        data->TryPutPDItemTo(hand, 37, static_cast<BYTE>(soulCell), 0, data->GetPDItem(37, soulCell, 0)) ||
        hand->IsSoldiersoulSets();
    pic->SetWndBackColor(allowed ? CNUIEquip::kAllowColor : CNUIEquip::kRefuseColor);
}

void CPlayerBingHunEquip::MouseOut()
{
    CUIWndDialog::MouseOut();
    if (!m_bCreated) return;
    for (int cell = 0; cell <= 10; cell += 2)
        if (auto* pic = dynamic_cast<CUICtrlPic*>(GetChild(CellPicture(cell)))) pic->SetWndBackColor(0);
}

void CPlayerBingHunEquip::RefreshSlot(int cell, int y, int)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || !m_bCreated || !IsRender() || cell < 0 || cell > 22) return;
    auto* pic = dynamic_cast<CUICtrlPic*>(GetChild(CellPicture(cell) >= 0 ? CellPicture(cell) : -1));
    if (!pic) return;
    SPDItem* item = data->GetPDItem(37, cell, y);
    ShowItemIconOnPic(pic, item);
    pic->SetItemGfxType(item ? GetItemBackIconID(static_cast<int32_t>(item->GetExcelID())) : 0);
}

void CPlayerBingHunEquip::RefreshAll()
{
    if (!m_bCreated) return;
    for (int cell : kSoulPageCells) RefreshSlot(cell, 0, 1);
    ShowNumerals();
    RefreshSuitInfo();
    UpdateCellTooltips();
}

void CPlayerBingHunEquip::RefreshSuitInfo()
{
    if (!m_bCreated) return;
    struct SSuit
    {
        int suit, count, effects[3];
    };
    SSuit suits[36] = {};
    int used = 0;
    CPlayerData* data = CPlayerData::GetPlayerData();
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_SOLDIER_SOUL_SUIT, nullptr);
    const int rows = table ? static_cast<int>(table->GetNumItems()) : 0;
    for (int cell = 0; cell <= 10 && data; cell += 2)
    {
        const SPDItem* soul = data->GetPDItem(37, cell, 0);
        if (!soul) continue;
        const int suit = GetSoldierSoulSuitByID(static_cast<int>(soul->GetExcelID()));
        for (int r = 0; r < rows; ++r)
        {
            if (SoulTableCell(table, r, 1) != suit) continue;
            int k = 0;
            while (k < used && suits[k].suit != suit) ++k;
            if (k < used)
                ++suits[k].count;
            else if (used < 36)
                suits[used++] = {
                    suit, 1, {SoulTableCell(table, r, 2), SoulTableCell(table, r, 3), SoulTableCell(table, r, 4)}};
        }
    }
    for (int label : kSuitLabels)
        if (CUIWndBase* wnd = GetChild(label)) wnd->SetCaption(u"");
    auto show = [this](int label, int value)
    {
        const int text = GetJingLianTextID(value);
        if (CUIWndBase* wnd = GetChild(label))
            wnd->SetCaption(text >= 0 ? Quillet_GetStringW(static_cast<uint32_t>(text)) : u"");
    };
    for (int k = 0; k < used; ++k)
    {
        if (suits[k].count == 4 || suits[k].count == 5) show(18, suits[k].effects[1]);
        if (suits[k].count == 6)
        {
            show(18, suits[k].effects[1]);
            show(19, suits[k].effects[2]);
        }
    }
}

void CPlayerBingHunEquip::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex(), button);
}

void CPlayerBingHunEquip::OnChildClick(int child, DWORD button)
{
    if (!m_bCreated || !GetLocalPlayer()) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (button == 1)
    {
        if (child == kSoulPageClose)
        {
            ShowWindow(0);
            return;
        }
        if ((child == 29 || child == 26) && m_pOwner) m_pOwner->SelectTab(0);
        if ((child == 27 || child == 30) && m_pOwner) m_pOwner->SelectTab(2);
        const int cell = CellOfPicture(child);
        if (cell >= 0 && data) OnLeftCell(cell);
        return;
    }
    if (button != 3 || !data) return;
    SPDItem* hand = data->GetMousePDItem();
    CNpcTradeDlg* npc = CNUIShellDlg::GetShellDlg() ? CNpcTradeDlg::GetInstance() : nullptr;
    if (!hand && npc && npc->IsShown() && (npc->IsItemActionMode1() || npc->IsItemActionMode2()))
    {
        npc->ResetItemActionMode(4);
        return;
    }
    const int cell = CellOfPicture(child);
    SPDItem* item = cell >= 0 ? data->GetPDItem(37, cell, 0) : nullptr;
    if (item && CNUIShellDlg::GetShellDlg() && !MoveItemToBag(item, 1)) PlayItemSound();
}

void CPlayerBingHunEquip::OnLeftCell(int cell)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    const int soulCell = GetSoulCellOfCell(cell);
    SPDItem* soul = data->GetPDItem(37, soulCell, 0);
    SPDItem* here = data->GetPDItem(37, cell, 0);
    SPDItem* hand = data->GetMousePDItem();
    if (!hand)
    {
        if (soul && soul->IsSoldiersoul()) data->TakeupPDItem(here ? here : soul, 1);
        return;
    }
    if (hand->IsSoldiersoul() && !hand->IsSoldiersoulSets())
    {
        if (here)
        {
            ShowMessageBox(CaptionText(kCaptionSoulSetTaken, u"该位置兵魂已有兵魂套,无法装备"));
            return;
        }
        if (data->PutPDItemTo(hand, 37, static_cast<BYTE>(soulCell), 0, soul, 1) == E_FAIL) PlayItemSound();
        return;
    }
    if (!hand->IsSoldiersoulSets() || !soul || !soul->IsSoldiersoul()) return;
    if (GetSoldierSoulTraitByID(static_cast<int>(soul->GetExcelID())) == 6 && soul->GetSonLevel() == 15)
    {
        if (data->PutPDItemTo(hand, 37, static_cast<BYTE>(cell), 0, here, 1) == E_FAIL) PlayItemSound();
    }
    else
        ShowMessageBox(CaptionText(kCaptionSoulSetTooWeak, u"该位置兵魂不足6星或等级不足15级,无法装备"));
}
