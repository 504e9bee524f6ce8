#include "client/items/bag/HorseEquip.h"

#include <string>

#include "client/common/ClientAccessors.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/items/bag/EquipRepairTotals.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/tooltips/EffectAttribText.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "objects/battle/BattleUnit.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/core/UICore.h"
#include "ui/text/UICtrlItemTootips.h"
#include "win32/clock.h"

namespace
{
CHorseEquip* g_pHorsePage = nullptr;

constexpr int kHorsePageClose = 0;
constexpr int kHorsePageRadios[5] = {12, 13, 16, 15, 14};  // pages 0-4
constexpr int kHorsePageOwnRadio = 16;
constexpr int kHorsePagePictures[CHorseEquip::kSlots] = {18, 19, -1, 17, 21, 20, 23, 22, 24};
constexpr int kHorsePageMarks[CHorseEquip::kSlots] = {31, 30, -1, 29, 28, 27, 26, 25, 32};
constexpr DWORD kHorsePageNoHorseText = 15479;
constexpr DWORD kHorsePageBrokenText = 18583;
constexpr DWORD kHorsePageWornText = 18585;
}  // namespace

CHorseEquip::CHorseEquip()
{
    if (!g_pHorsePage) g_pHorsePage = this;
}

CHorseEquip::~CHorseEquip()
{
    if (g_pHorsePage == this) g_pHorsePage = nullptr;
}

CHorseEquip* CHorseEquip::GetInstance()
{
    return g_pHorsePage;
}

int64_t CHorseEquip::GetRepairTotal() const
{
    return PanelRepairTotal(13, kSlots);
}

int CHorseEquip::HasWornItems() const
{
    return PanelHasWornItems(13, kSlots);
}

int CHorseEquip::SlotPicture(int slot)
{
    return slot >= 0 && slot < kSlots ? kHorsePagePictures[slot] : -1;
}

int CHorseEquip::SlotMark(int slot)
{
    return slot >= 0 && slot < kSlots ? kHorsePageMarks[slot] : -1;
}

int CHorseEquip::SlotOfPicture(int child)
{
    for (int slot = 0; slot < kSlots; ++slot)
        if (kHorsePagePictures[slot] == child && child >= 0) return slot;
    return -1;
}

int CHorseEquip::Create(CNUIEquip* owner)
{
    if (!owner) return 0;
    m_pOwner = owner;
    if (m_bCreated) return 1;
    if (!InitUIWindow("NUI_HorseEquip")) return 0;
    SetupEquipPageRadios(*this, kHorsePageRadios, {1, 4}, 0);
    for (int child = 35; child <= 42; ++child)
        if (CUIWndBase* wnd = GetChild(child)) wnd->ShowWindow(0);
    for (int slot = 0; slot < kSlots; ++slot)
    {
        if (auto* pic = SlotPicture(slot) >= 0 ? dynamic_cast<CUICtrlPic*>(GetChild(SlotPicture(slot))) : nullptr)
        {
            pic->SetPicStyle(static_cast<ENUM_PIC_STYLE>(1));
            pic->SetPic(0);
            pic->RegistryWindow();
            pic->SetWindowActive(1);
        }
        if (CUIWndBase* mark = SlotMark(slot) >= 0 ? GetChild(SlotMark(slot)) : nullptr) mark->ShowWindow(0);
    }
    SetWindowPosition((GetAppWinCx() - static_cast<LONG>(GetWindowWidth())) / 2,
                      (GetAppWinCy() - static_cast<LONG>(GetWindowHeight())) / 2);
    SetScreenMoveRange();
    m_bCreated = 1;
    ShowWindow(0);
    return 1;
}

void CHorseEquip::ShowWindow(int show)
{
    if (!m_bCreated) return;
    CUIWndDialog::ShowWindow(show);
    if (m_pOwner) m_pOwner->SetOpenFlag(show);
    if (show)
    {
        SelectEquipPageRadio(*this, kHorsePageOwnRadio);
        RefreshAll();
    }
    if (g_pOpenSystemButtons) g_pOpenSystemButtons->SetDialogHidden(1, show ? 0 : 1);
}

void CHorseEquip::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    // While drawn the page keeps itself shown: its tab selected, its slots and tooltips redrawn.
    ShowWindow(1);
}

void CHorseEquip::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    CUICore* core = CUICore::GetUICore();
    if (m_bCreated && core && core->IsPicOnMouse() && CPlayerData::GetPlayerData())
        UpdateDragHighlight(GetActiveChildWndIndex());
}

void CHorseEquip::UpdateDragHighlight(int child)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* hand = data ? data->GetMousePDItem() : nullptr;
    if (!m_bCreated || !hand) return;
    const int slot = SlotOfPicture(child);
    if (slot < 0)
    {
        MouseOut();
        return;
    }
    auto* pic = dynamic_cast<CUICtrlPic*>(GetChild(child));
    if (!pic) return;
    const bool allowed =
        data->TryPutPDItemTo(hand, 13, static_cast<BYTE>(slot), 0, data->GetPDItem(13, slot, 0)) && data->GetRideItem();
    pic->SetWndBackColor(allowed ? CNUIEquip::kAllowColor : CNUIEquip::kRefuseColor);
}

void CHorseEquip::MouseOut()
{
    CUIWndDialog::MouseOut();
    if (!m_bCreated) return;
    for (int slot = 0; slot < kSlots; ++slot)
        if (auto* pic = SlotPicture(slot) >= 0 ? dynamic_cast<CUICtrlPic*>(GetChild(SlotPicture(slot))) : nullptr)
            pic->SetWndBackColor(0);
}

void CHorseEquip::KeyDown(int, int, int, int)
{
    if (m_bCreated && m_pOwner) m_pOwner->SelectTab(0);
}

void CHorseEquip::RefreshAll()
{
    if (!m_bCreated) return;
    for (int slot : {0, 1, 3, 4, 5, 6, 7, 8}) RefreshSlot(slot, 0, 1);
    UpdateSlotTooltips();
}

void CHorseEquip::UpdateSlotTooltips()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!m_bCreated || !data) return;
    for (int slot = 0; slot < kSlots; ++slot)
    {
        auto* pic = SlotPicture(slot) >= 0 ? dynamic_cast<CUICtrlPic*>(GetChild(SlotPicture(slot))) : nullptr;
        if (pic) SetSlotPicTooltip(pic, data->GetPDItem(13, slot, 0), m_nTooltipMode);
    }
}

void CHorseEquip::RefreshSlot(int x, int y, int bulk)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || !m_bCreated) return;
    CheckSlotWear(x);
    RefreshUnusableMark(x, y);
    if (bulk == 0)
    {
        if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance()) bar->SetUsableMarksDirty();
        if (CNUIEquip* equip = CNUIEquip::GetInstance()) equip->UpdateWeaponState();
    }
    if (!IsRender() || SlotPicture(x) < 0) return;
    auto* pic = dynamic_cast<CUICtrlPic*>(GetChild(SlotPicture(x)));
    if (!pic) return;
    SPDItem* item = data->GetPDItem(13, x, y);
    ShowItemIconOnPic(pic, item);
    pic->SetItemGfxType(item ? GetItemBackIconID(static_cast<int32_t>(item->GetExcelID())) : 0);
    CUICore* core = CUICore::GetUICore();
    if (item)
        pic->SetWndBackColor(0);
    else if (core && core->IsPicOnMouse())
        UpdateDragHighlight(GetActiveChildWndIndex());
    SetSlotPicTooltip(pic, item, m_nTooltipMode);
}

void CHorseEquip::CheckSlotWear(int x)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!m_bCreated || !data || x < 0 || x >= kSlots) return;
    SPDItem* item = data->GetPDItem(13, x, 0);
    int& state = m_nWarnState[x];
    if (!item)
    {
        state = 0;
        return;
    }
    const int wearMax = item->GetWearMax();
    if (wearMax <= 0) return;
    const int wear = item->GetWear();
    const int next = wear == 0 ? 2 : ((wearMax / wear > 10 || wear <= 100) && item->IsNeedRepair()) ? 1 : 0;
    if (next != 0 && state != next)
    {
        // The item's name followed by the warning, at most 128 characters.
        std::u16string text = item->GetName() ? item->GetName() : u"";
        const char16_t* warning = Quillet_GetStringW(next == 2 ? kHorsePageBrokenText : kHorsePageWornText);
        text += warning ? warning : u"";
        if (text.size() > 128) text.resize(128);
        data->SetRollMessage(8191, text.c_str(), 0, 2, nullptr, 0);
        CNUIQuickBar* bar = CNUIQuickBar::GetInstance();
        if (!IsRender() && bar)
        {
            bar->BlinkButton(26, next == 2 ? 0xFFFFFFFFu : 500u, 1);
            if (next == 1) m_fBlinkTime = GetGameTime();
        }
    }
    state = next;
}

void CHorseEquip::RefreshUnusableMark(int x, int y)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!m_bCreated || !data || x < 0 || x >= kSlots) return;
    CUIWndBase* mark = SlotMark(x) >= 0 ? GetChild(SlotMark(x)) : nullptr;
    SPDItem* item = data->GetPDItem(13, x, y);
    if (item && !item->IsCanUse())
    {
        if (mark) mark->ShowWindow(1);
        return;
    }
    if (!mark) return;
    CNUIEquip* equip = CNUIEquip::GetInstance();
    const bool horseChanged = equip && equip->IsHorseChanged() == 1;
    if (!data->GetRideItem() && !horseChanged)
        mark->ShowWindow(1);
    else
    {
        mark->ShowWindow(0);
        if (equip) equip->SetHorseChanged(0);
    }
}

void CHorseEquip::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex(), button);
}

void CHorseEquip::PutOrTakeSlot(int slot)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* item = data->GetPDItem(13, slot, 0);
    SPDItem* hand = data->GetMousePDItem();
    if (!hand)
    {
        if (item) data->TakeupPDItem(item, 1);
        return;
    }
    if (!data->TryPutPDItemTo(hand, 13, static_cast<BYTE>(slot), 0, item)) return;
    if (!data->GetRideItem())
    {
        PlaySoundInUI(570, 0, static_cast<ENUM_SORREL_PLAYMODE>(0));
        ShowMsgBallText(Quillet_GetStringW(kHorsePageNoHorseText), 0, -1);
        return;
    }
    if (data->PutPDItemTo(hand, 13, static_cast<BYTE>(slot), 0, item, 1) == E_FAIL) PlayItemSound();
}

void CHorseEquip::OnChildClick(int child, DWORD button)
{
    CSceneObj* player = GetLocalPlayer();
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!m_bCreated || !player || !data) return;
    CNpcTradeDlg* npc = CNUIShellDlg::GetShellDlg() ? CNpcTradeDlg::GetInstance() : nullptr;
    const int slot = SlotOfPicture(child);
    if (button == 1)
    {
        if (child == kHorsePageClose)
        {
            ShowWindow(0);
            return;
        }
        if (child == 12 && m_pOwner) m_pOwner->SelectTab(0);
        if (child == 15 && m_pOwner) m_pOwner->SelectTab(3);
        if (slot < 0) return;
        if (npc && npc->IsShown() && npc->IsItemActionMode1())
        {
            if (SPDItem* item = data->GetPDItem(13, slot, 0)) npc->RepairItem(13, item, 0);
            return;
        }
        const auto* unit = dynamic_cast<const CBattleUnit*>(player);
        if (!unit || unit->GetBattleUnitLogic() != 8) PutOrTakeSlot(slot);
        return;
    }
    if (button != 3) return;
    if (!data->GetMousePDItem() && npc && npc->IsShown() && (npc->IsItemActionMode1() || npc->IsItemActionMode2()))
    {
        npc->ResetItemActionMode(4);
        return;
    }
    SPDItem* item = slot >= 0 ? data->GetPDItem(13, slot, 0) : nullptr;
    if (item && CNUIShellDlg::GetShellDlg() && !MoveItemToBag(item, 1)) PlayItemSound();
}
