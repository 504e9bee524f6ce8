#include "client/social/character/NUIOtherPlayerEquip.h"

#include <string>

#include "base/records/ItemWholeInfo.h"
#include "client/common/ClientAccessors.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/tooltips/EffectAttribText.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "client/social/character/NUIOtherPlayerMng.h"
#include "objects/playerdata/PDItem.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/actor/libs/IconLib.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/text/UICtrlItemTootips.h"

namespace
{
// Picture of each equipment slot; 0 for none.
constexpr int kLookSlotPic[CNUIOtherPlayerEquip::kSlots] = {27, 35, 28, 31, 29, 26, 33, 34, 30,
                                                            32, 37, 0,  0,  45, 0,  0,  48};
// Picture and background of the look entries 1-4 and 7-13 (entries 5 and 6 are the hands).
constexpr struct
{
    int entry, picture, background;
} kLookEntries[] = {{0, 27, 16}, {1, 35, 25}, {2, 28, 17},  {3, 31, 21},  {6, 30, 20}, {7, 33, 22},
                    {8, 34, 23}, {9, 32, 24}, {10, 37, 36}, {11, 45, 46}, {12, 48, -1}};
constexpr int kLookBackgrounds[14] = {16, 25, 17, 21, 15, 14, 19, 18, 20, 22, 23, 24, 36, 46};

const char16_t* EquipTextOf(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

bool IsBothHandsKind(int kind)
{
    return (kind >= 21 && kind <= 27) || (kind >= 34 && kind <= 40) || kind == 43;
}
}  // namespace

CNUIOtherPlayerEquip::CNUIOtherPlayerEquip() = default;

CNUIOtherPlayerEquip::~CNUIOtherPlayerEquip()
{
    FreeItems();
}

int CNUIOtherPlayerEquip::SlotPicture(int slot)
{
    return slot >= 0 && slot < kSlots ? kLookSlotPic[slot] : 0;
}

int CNUIOtherPlayerEquip::Create(CNUIOtherPlayerMng* manager)
{
    if (m_bCreated) return 1;
    m_bCreated = 1;
    if (!manager) return 1;
    m_pMng = manager;
    InitUIWindow("NUI_LOOK", 0, 0);
    PlaceLookTab(*this);
    SetScreenMoveRange();
    CUIWndDialog::ShowWindow(0);
    for (int pic : kLookSlotPic)
        if (pic)
        {
            RegistryAndActiveChild(pic, 1);
            GetStaticPic(static_cast<DWORD>(pic)).SetPicStyle(static_cast<ENUM_PIC_STYLE>(1));
        }
    ApplyZhanHunSwitch();
    CUICtrlRadioButton& basic = GetRadioButton(kRadioBasic);
    CUICtrlRadioButton& equip = GetRadioButton(kRadioEquip);
    basic.SetCaption(EquipTextOf(2181));
    equip.SetCaption(EquipTextOf(2151));
    // The tabs' words in black, as the character window's, readable on the pale tab face.
    basic.SetCaptionColor(0xFF000000u, 0);
    equip.SetCaptionColor(0xFF000000u, 0);
    basic.AddChild(&equip);
    equip.SetState(1);
    basic.LockPicState(1);
    equip.LockPicState(0);
    SetChildWndCaption(kWhisper, EquipTextOf(7148));
    SetChildWndCaption(kApply3, EquipTextOf(7149));
    SetChildWndCaption(kApply0, EquipTextOf(16120));
    ClearData();
    return 1;
}

void CNUIOtherPlayerEquip::ApplyZhanHunSwitch()
{
    if (!IsBuild()) return;
    const int on = gFormulaParaSet.ZhanHun.ZhanHunSwitch != 0 ? 1 : 0;
    SetChildWndRenderState(kFrame16, on);
    SetChildWndRenderState(48, on);
}

void CNUIOtherPlayerEquip::ShowWindow(int show)
{
    if (show && m_pMng && IsBuild())
    {
        m_pMng->RequestEquipLook();
        GetRadioButton(kRadioEquip).SetState(1);
        GetRadioButton(kRadioBasic).LockPicState(1);
        GetRadioButton(kRadioEquip).LockPicState(0);
    }
    CUIWndDialog::ShowWindow(show);
    for (int& flag : m_bRequested) flag = 0;
}

void CNUIOtherPlayerEquip::ClearData()
{
    if (!IsBuild()) return;
    for (int pic : kLookSlotPic)
        if (pic)
        {
            CUICtrlPic& p = GetStaticPic(static_cast<DWORD>(pic));
            p.DelPic();
            p.ClearItemTootips();
        }
    for (int bg : kLookBackgrounds) SetChildWndRenderState(bg, bg == 15 || bg == 19 ? 0 : 1);
}

void CNUIOtherPlayerEquip::SetPicByExcelID(int picture, DWORD excelID)
{
    CUICtrlPic& pic = GetStaticPic(static_cast<DWORD>(picture));
    SIcon* icon = nullptr;
    if (excelID != 0 && excelID != 0xFFFFFFFFu)
    {
        const SItemShape* shape = GetItemIdShape(static_cast<int32_t>(excelID));
        DWORD iconID = 0xFFFFFFFFu;
        if (shape)
        {
            iconID = shape->GetIconID();
            if (iconID == 0xFFFFFFFFu) iconID = shape->GetIconExID();
        }
        CIconLib* icons = CIconLib::GetIconLib();
        icon = shape && icons ? icons->GetSafeIcon(iconID) : nullptr;
    }
    if (!icon)
    {
        pic.DelPic();
        pic.SetItemGfxType(0);
        pic.ClearItemTootips();
        return;
    }
    pic.SetItemGfxType(GetItemBackIconID(static_cast<int32_t>(excelID)));
    pic.SetPic(icon->GetTextureID(), g_SysGobals.pUITexMng, static_cast<int>(icon->GetU()),
               static_cast<int>(icon->GetV()), static_cast<int>(icon->GetW()), static_cast<int>(icon->GetH()), 256,
               256);
}

void CNUIOtherPlayerEquip::RefreshFromLook()
{
    if (!m_pMng || !IsBuild()) return;
    ClearData();
    SOtherPlayerSummary& s = m_pMng->GetSummary();
    for (const auto& e : kLookEntries)
    {
        SetPicByExcelID(e.picture, s.dwLook[e.entry]);
        if (s.dwLook[e.entry] != 0 && e.background >= 0) SetChildWndRenderState(e.background, 0);
    }
    for (int bg : {14, 15, 19, 18}) SetChildWndRenderState(bg, 0);
    s.dwMainHand = s.dwLook[4];
    s.dwOffHand = s.dwLook[5];
    if (s.dwMainHand != 0)
    {
        const int kind = GetItemKindByID(s.dwMainHand);
        if (IsBothHandsKind(kind))
        {
            SetPicByExcelID(26, s.dwMainHand);
            SetPicByExcelID(29, s.dwMainHand);
            s.dwOffHand = s.dwMainHand;
            return;
        }
        SetPicByExcelID(26, s.dwMainHand);
        SetPicByExcelID(29, s.dwOffHand);
        if (s.dwOffHand == 0) SetChildWndRenderState(kind == 4 || kind == 5 ? 19 : 18, 1);
        return;
    }
    if (s.dwOffHand == 0)
    {
        SetChildWndRenderState(14, 1);
        SetChildWndRenderState(18, 1);
        return;
    }
    SetPicByExcelID(29, s.dwOffHand);
    const int offKind = GetItemKindByID(s.dwOffHand);
    SetChildWndRenderState(offKind == 2 || offKind == 3 ? 15 : 14, 1);
}

void CNUIOtherPlayerEquip::SetSlotItem(const SPDItem* item, int slot, int y)
{
    if (slot < 0 || slot >= kSlots) return;
    if (!m_pItems) m_pItems = std::make_unique<SPDItem[]>(kSlots);
    SPDItem& stored = m_pItems[slot];
    if (item)
        stored = *item;
    else
        stored.Cleanup();
    if (const int pic = kLookSlotPic[slot]; pic && IsBuild())
    {
        CUICtrlPic& p = GetStaticPic(static_cast<DWORD>(pic));
        p.SetPanel(61, slot, y);
        p.SetInlayGamNumb(stored.GetMaxStoneNun());
    }
}

SPDItem* CNUIOtherPlayerEquip::GetPDItem(int slot)
{
    return slot >= 0 && slot < kSlots && m_pItems ? &m_pItems[slot] : nullptr;
}

void CNUIOtherPlayerEquip::FreeItems()
{
    m_pItems.reset();
    for (int& flag : m_bRequested) flag = 0;
}

void CNUIOtherPlayerEquip::OnItemRecord(int slot, const void* record, int length)
{
    if (slot < 0 || slot >= kSlots || !kLookSlotPic[slot] || !record || length <= 0 || !IsBuild()) return;
    SSTOCUpdateItemWholeInfo info;
    info.Clear();
    const unsigned limit = length < 6265 ? static_cast<unsigned>(length) : 6265u;
    if (!info.LoadFromBuffer(record, limit)) return;
    SPDItem item;
    item.Init(info);
    SetSlotItem(&item, slot, 0);
    UI_ITEM_TOOTIPS_DESC tips;
    BuildItemTooltip(&item, &tips, 0, 0, nullptr);
    GetStaticPic(static_cast<DWORD>(kLookSlotPic[slot])).SetItemTootips(&tips);
    if (slot == 5 && m_pMng && m_pMng->GetSummary().dwMainHand == m_pMng->GetSummary().dwOffHand)
        GetStaticPic(static_cast<DWORD>(kLookSlotPic[4])).SetItemTootips(&tips);
}

void CNUIOtherPlayerEquip::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    OnHoverChild(GetActiveChildWndIndex());
}

void CNUIOtherPlayerEquip::OnHoverChild(int child)
{
    if (!m_pMng || child < 0) return;
    int looking = child;
    for (int slot = 0; slot < kSlots; ++slot)
    {
        if (!kLookSlotPic[slot] || kLookSlotPic[slot] != looking || m_bRequested[slot]) continue;
        SetSlotItem(nullptr, slot, 0);
        const uint32_t body[4] = {m_pMng->GetTargetID(), 3, static_cast<uint32_t>(slot), 0};
        SYS_Message(kItemRequest, 0xFFFF, 0xFFFF, 0xFFFF, body, sizeof body);
        m_bRequested[slot] = 1;
        if (slot == 4 && m_pMng->GetSummary().dwMainHand == m_pMng->GetSummary().dwOffHand) looking = kLookSlotPic[5];
    }
}

void CNUIOtherPlayerEquip::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex());
}

void CNUIOtherPlayerEquip::OnChildClick(int child)
{
    if (!m_pMng) return;
    switch (child)
    {
        case kClose:
            m_pMng->Show(0);
            break;
        case kRadioBasic:
            m_pMng->SwitchTab(0);
            break;
        case kWhisper:
            m_pMng->Whisper();
            break;
        case kApply3:
            m_pMng->ApplyKind3();
            break;
        case kApply0:
            m_pMng->ApplyKind0();
            break;
        default:
            break;
    }
}

void CNUIOtherPlayerEquip::KeyDown(int, int, int, int)
{
    if (m_pMng) m_pMng->ToggleTab();
}
