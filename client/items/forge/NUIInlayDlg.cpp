#include "client/items/forge/NUIInlayDlg.h"

#include <algorithm>
#include <cstdio>

#include "client/common/ClientAccessors.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "client/social/character/NUIOtherPlayerMng.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "system/actor/libs/IconLib.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/core/SysGlobals.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/core/UICore.h"
#include "ui/text/UICtrlItemTootips.h"

namespace
{
// The picture ids of each layout's slots, slot 0 first.
constexpr int kInlaySlotPics[CNUIInlayDlg::kLayouts][CNUIInlayDlg::kLayouts] = {
    {2, -1, -1, -1, -1, -1}, {3, 4, -1, -1, -1, -1}, {4, 5, 6, -1, -1, -1},
    {3, 7, 8, 9, -1, -1},    {4, 5, 9, 10, 11, -1},  {5, 6, 7, 11, 12, 13},
};
constexpr int kInlayPanels[] = {1, 2, 9, 15, 16, 17, 18, 19, 20, 21, 32, 33, 61};
constexpr int kInlayBagPanels[] = {1, 2, 16, 17, 18, 32};
constexpr DWORD kInlayRefuseText = 32719;

bool InlayPanelIn(int panel, const int* first, const int* last)
{
    return std::find(first, last, panel) != last;
}

bool InlayIsBagPanel(int panel)
{
    return InlayPanelIn(panel, std::begin(kInlayBagPanels), std::end(kInlayBagPanels));
}

bool InlayIsBook(const SPDItem* item)
{
    return IsSPDItemValid(item) && FuMoShu(item->GetExcelID());
}

// The empty socket picture.
void InlayEmptyPic(CUICtrlPic* pic)
{
    if (!pic) return;
    pic->SetPic(0xFFFFFFFFu, g_SysGobals.pUITexMng, 0, 0, 24, 24, 256, 256);
    pic->SetItemTips(static_cast<const UI_ITEM_TOOTIPS_DESC*>(nullptr), static_cast<ENUM_TOOTIPS_POS_TYPE>(4));
    pic->SetItemTipsPoint(nullptr);
}
}  // namespace

CNUIInlayDlg::~CNUIInlayDlg()
{
    if (CUIWndBase::GetInlayWnd() == this) CUIWndBase::SetInlayWnd(nullptr);
}

int CNUIInlayDlg::Create()
{
    if (m_bCreated) return 1;
    for (int i = 0; i < kLayouts; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof(name), "NewInlayDlg0%d", (i + 1) % 10);
        if (!m_Layouts[i].InitUIWindow(name)) return 0;
        m_Layouts[i].SetWindowPosition(0, 0);
    }
    for (int n = 0; n < kLayouts; ++n)
        for (int s = 0; s <= n; ++s)
        {
            CUIWndBase* child = m_Layouts[n].GetChild(kInlaySlotPics[n][s]);
            CUICtrlPic* pic = child && child->IsPic() ? static_cast<CUICtrlPic*>(child) : nullptr;
            m_pSlots[n][s] = pic;
            if (!pic) continue;
            pic->RegistryWindow();
            pic->ShowWindow(1);
            pic->SetPicStyle(static_cast<ENUM_PIC_STYLE>(1));
        }
    SetWindowSize(m_Layouts[0].GetWindowWidth(), m_Layouts[0].GetWindowHeight());
    for (CUIWndDialog& layout : m_Layouts) layout.ChangeAllChildFather(this);
    CUIWndBase::SetInlayWnd(this);
    m_bCreated = 1;
    return 1;
}

CUIWndDialog* CNUIInlayDlg::GetLayout(int sockets)
{
    return sockets >= 1 && sockets <= kLayouts ? &m_Layouts[sockets - 1] : nullptr;
}

CUICtrlPic* CNUIInlayDlg::GetSlotPic(int sockets, int slot) const
{
    if (sockets < 1 || sockets > kLayouts || slot < 0 || slot >= sockets) return nullptr;
    return m_pSlots[sockets - 1][slot];
}

void CNUIInlayDlg::Render(LONG x, LONG y)
{
    if (m_nSockets < 1 || m_nSockets > kLayouts) return;
    m_Layouts[m_nSockets - 1].Render(GetX() + x, GetY() + y);
}

void CNUIInlayDlg::LogicChild(const SMOUSEINFO& m)
{
    if (m_nSockets < 1 || m_nSockets > kLayouts) return;
    m_Layouts[m_nSockets - 1].LogicChild(m);
}

void CNUIInlayDlg::QueryPic()
{
    for (CUIWndDialog& layout : m_Layouts) layout.QueryPic();
}

void CNUIInlayDlg::ReleasePic()
{
    for (CUIWndDialog& layout : m_Layouts) layout.ReleasePic();
}

void CNUIInlayDlg::ChangWindowSize(int flag)
{
    const CUIWndDialog& layout = m_Layouts[flag ? 3 : 0];
    SetWindowSize(layout.GetWindowWidth(), layout.GetWindowHeight());
}

void CNUIInlayDlg::ShowWindow(int show)
{
    if (show)
    {
        RefreshSockets(m_nPanel, m_nX, m_nY, 0);
        AttachFatherLayer();
    }
    else
    {
        m_nDrawnPanel = m_nDrawnSockets = m_nDrawnX = m_nDrawnY = -1;
        DelFromLayer();
    }
    CUIWndDialog::ShowWindow(show);
}

void CNUIInlayDlg::SetWindowData(int key, uintptr_t value)
{
    const int v = static_cast<int>(value);
    switch (key)
    {
        case 0:
            m_nPanel = v;
            return;
        case 1:
            m_nSockets = v >= 0 && v <= kLayouts ? v : 0;
            return;
        case 2:
            m_nX = v;
            return;
        case 3:
            m_nY = v;
            return;
        case -1:
            ClearSlots();
            return;
        default:
            break;
    }
    if (key >= 11 && key <= 16)
    {
        if (CUICtrlPic* pic = GetSlotPic(m_nSockets, key - 11); pic && pic->GetPic() != static_cast<DWORD>(value))
            pic->SetPic(static_cast<DWORD>(value));
    }
    else if (key >= 21 && key <= 26)
    {
        if (CUICtrlPic* pic = GetSlotPic(m_nSockets, key - 21))
            pic->SetItemTips(reinterpret_cast<const UI_ITEM_TOOTIPS_DESC*>(value),
                             static_cast<ENUM_TOOTIPS_POS_TYPE>(4));
    }
}

void CNUIInlayDlg::ClearSlots()
{
    for (int s = 0; s < kLayouts; ++s)
    {
        InlayEmptyPic(GetSlotPic(m_nSockets, s));
        m_pSlotItem[s] = nullptr;
    }
}

SPDItem* CNUIInlayDlg::ItemAt(int panel, int x, int y) const
{
    if (panel == 61)
    {
        CNUIOtherPlayerMng* other = CNUIOtherPlayerMng::GetInstance();
        return other ? other->GetEquip().GetPDItem(x) : nullptr;
    }
    CPlayerData* data = CPlayerData::GetPlayerData();
    return data ? data->GetPDItem(panel, x, y) : nullptr;
}

void CNUIInlayDlg::RefreshSockets(int panel, int x, int y, int force)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    if (!force && m_nPanel == m_nDrawnPanel && m_nSockets == m_nDrawnSockets && x == m_nDrawnX && y == m_nDrawnY)
        return;
    if (panel == -1)
    {
        ClearSlots();
        return;
    }
    SPDItem* item = ItemAt(panel, x, y);
    if (!item && panel == 3 && x == 4)
    {
        SPDItem* offHand = data->GetPDItem(3, 5, 0);
        if (offHand && (!CNUIEquip::GetInstance() || CNUIEquip::IsTwoSlotWeapon(offHand->GetExcelID()))) item = offHand;
    }
    if (!item) return;
    const int n = std::min(item->GetMaxStoneNun(), kLayouts);
    int book = -1;
    if (n >= 4)
        for (int s = 0; s < n && book < 0; ++s)
            if (InlayIsBook(item->GetInlaidItem(s))) book = s;
    const SPDItem* slotItems[kLayouts] = {};
    for (int s = 0; s < n; ++s)
    {
        int slot = s;
        if (book >= 0) slot = s == book ? 0 : s < book ? s + 1 : s;
        slotItems[slot] = item->GetInlaidItem(s);
    }
    if (book >= 0) InlayEmptyPic(GetSlotPic(m_nSockets, 0));
    for (int slot = 0; slot < kLayouts; ++slot)
        m_pSlotItem[slot] = IsSPDItemValid(slotItems[slot]) ? slotItems[slot] : nullptr;
    for (int slot = 0; slot < kLayouts; ++slot)
    {
        const SPDItem* socket = m_pSlotItem[slot];
        CUICtrlPic* pic = GetSlotPic(m_nSockets, slot);
        if (!pic || slot >= n) continue;
        if (!socket)
        {
            InlayEmptyPic(pic);
            continue;
        }
        SIcon* icon = GetItemIdIcon(static_cast<int32_t>(socket->GetExcelID()));
        if (!icon) return;
        const float left = icon->GetU(), top = icon->GetV();
        pic->SetPic(icon->GetTextureID(), g_SysGobals.pUITexMng, static_cast<int>(left), static_cast<int>(top),
                    static_cast<int>(left + icon->GetW() + 0.5f) - static_cast<int>(left),
                    static_cast<int>(top + icon->GetH() + 0.5f) - static_cast<int>(top), 256, 256);
        UI_ITEM_TOOTIPS_DESC desc;
        BuildItemTooltip(const_cast<SPDItem*>(socket), &desc, 16,
                         GetGemEffectCheckIndex(static_cast<int>(item->GetExcelID())), nullptr);
        pic->SetItemTips(&desc, static_cast<ENUM_TOOTIPS_POS_TYPE>(4));
    }
    m_nDrawnPanel = m_nPanel;
    m_nDrawnSockets = m_nSockets;
    m_nDrawnX = x;
    m_nDrawnY = y;
}

int CNUIInlayDlg::CanInlayIntoSlot(int panel, int x, int y, int slot)
{
    if (!InlayPanelIn(panel, std::begin(kInlayPanels), std::end(kInlayPanels))) return 0;
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return 0;
    const SPDItem* mouse = data->GetPDItem(0, 0, 0);
    const SPDItem* target = ItemAt(panel, x, y);
    if (!target) return 0;
    if (mouse && IsTaoZhuangBaoShi(mouse->GetExcelID()) && (target->GetType() == 13 || target->GetType() == 14))
        return 0;
    if (target->GetType() < 9 || target->GetType() > 23) return 0;
    const int n = std::min(target->GetMaxStoneNun(), kLayouts);
    if (slot < 0 || slot >= n) return 0;
    const bool filled = IsSPDItemValid(target->GetInlaidItem(slot));
    const DWORD id = target->GetExcelID();
    if (n < 4 || (id >= 490000 && id <= 490029)) return filled ? 0 : 1;
    const bool book = mouse && FuMoShu(mouse->GetExcelID());
    if (slot == 0) return book ? 1 : 0;
    if (slot <= 3)
    {
        if (book) return 0;
        return filled && IsSPDItemValid(target->GetInlaidItem(slot - 1)) ? 0 : 1;
    }
    return 0;
}

int CNUIInlayDlg::HoveredSlot() const
{
    if (m_nSockets < 1 || m_nSockets > kLayouts) return -1;
    const CUICtrlPic* first = m_pSlots[m_nSockets - 1][0];
    if (!first) return -1;
    const DWORD active = m_Layouts[m_nSockets - 1].GetActiveHandle();
    return static_cast<int>(active) - static_cast<int>(first->GetWindowHandle());
}

void CNUIInlayDlg::SetTint(int slot, DWORD tint)
{
    if (slot < 0 || slot >= kLayouts) return;
    m_dwTint[slot] = tint;
    if (CUICtrlPic* pic = GetSlotPic(m_nSockets, slot)) pic->SetFrontColor(tint);
}

void CNUIInlayDlg::ClearTints()
{
    for (int s = 0; s < kLayouts; ++s) SetTint(s, 0);
}

void CNUIInlayDlg::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    const CUICore* core = CUICore::GetUICore();
    if (!core || !core->IsPicOnMouse()) return;
    TintForSlot(HoveredSlot());
}

void CNUIInlayDlg::TintForSlot(int d)
{
    if (!InlayIsBagPanel(m_nPanel) || !CPlayerData::GetPlayerData()) return;
    if (m_nSockets < 1 || m_nSockets > 5) return;
    if (d >= 0 && d < m_nSockets && (m_nSockets >= 4 || d <= 2))
        SetTint(d, CanInlayIntoSlot(m_nPanel, m_nX, m_nY, d) ? kFitTint : kRefuseTint);
    else
        ClearTints();
}

void CNUIInlayDlg::MouseOut()
{
    CUIWndDialog::MouseOut();
    ClearTints();
    ShowWindow(0);
}

void CNUIInlayDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    if (button != 1 || m_nSockets < 1 || m_nSockets > kLayouts) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    const int d = HoveredSlot();
    SPDItem* mouse = data->GetPDItem(0, 0, 0);
    SPDItem* target = ItemAt(m_nPanel, m_nX, m_nY);
    if (d >= 0 && d <= 2)
    {
        if (!mouse || !target || (mouse->GetType() != 3 && mouse->GetType() != 19)) return;
    }
    else if (d >= 3 && d <= 6 && m_nSockets >= 3)
    {
        if (!mouse || mouse->GetType() != 3) return;
    }
    else
        return;
    if (CanInlayIntoSlot(m_nPanel, m_nX, m_nY, d))
    {
        if (!InlayIsBagPanel(m_nPanel))
        {
            PlayItemSound();
            ShowMsgBall(Quillet_GetStringW(kInlayRefuseText), 0, 0xFFFFFFFFu, nullptr, -1);
            return;
        }
        CNUIItem* bag = CNUIItem::GetInstance();
        if (bag && bag->TryInlayGem(target, mouse))
        {
            ClearTints();
            ShowWindow(0);
            return;
        }
    }
    if (CNUIEquip::GetInstance()) PlayItemSound();
}
