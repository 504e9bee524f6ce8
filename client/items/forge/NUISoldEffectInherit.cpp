#include "client/items/forge/NUISoldEffectInherit.h"

#include <algorithm>
#include <new>
#include <string>

#include "base/tables/ExcelTableMng.h"
#include "client/common/CaptionTexts.h"
#include "client/common/ClientAccessors.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/common/SetPicByItem.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/items/EquipCaptionTexts.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/tooltips/EffectAttribText.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/core/UICore.h"
#include "ui/text/UICtrlItemTootips.h"
#include "ui/text/UIMessageBoxDlg.h"

namespace
{
constexpr int kInheritSlots[] = {0, 2, 4};
constexpr int kInheritSlotPictures[] = {18, -1, 20, -1, 19};
constexpr int kInheritEffectSlots = 32;
constexpr int kInheritLinesPerSoul = 6;
const char16_t* InheritSoulCaption()
{
    return CaptionText(kCaptionSoul, u"兵魂");
}
const char16_t* InheritEssenceCaption()
{
    return CaptionText(kCaptionEssence, u"精华");
}
constexpr const char16_t* kInheritRefusals[] = {u"缺少道具",       u"当前兵魂等级未满，不能进行继承",
                                                u"属性继承失败",   u"功能暂时关闭",
                                                u"您当前点数不足", u"没有找到相关合成的数据"};

// The soldier-soul level of an item, or -1 without one.
int InheritSoulLevel(const SPDItem* item)
{
    const SKVSoldierSoul* soul = item ? item->GetSoldierSoul() : nullptr;
    return soul ? soul->nLevel : -1;
}
}  // namespace

SPDItem* CNUISoldEffectInherit::SlotItem(int slot)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    return data ? data->GetPDItem(kPanel, slot, 0) : nullptr;
}

int CNUISoldEffectInherit::SlotOfChild(int child) const
{
    for (int slot = 0; slot < kSlots; ++slot)
        if (kInheritSlotPictures[slot] == child && child >= 0) return slot;
    return -1;
}

void CNUISoldEffectInherit::SetCaption(int label, const char16_t* text)
{
    CUICtrlLabel& l = GetLabel(static_cast<DWORD>(label));
    l.SetCaptionStyle(text && *text ? 1 : 0);
    l.SetCaption(text ? text : u"");
}

void CNUISoldEffectInherit::SetLineColours(int first, DWORD colour)
{
    for (int r = 0; r < kRows; ++r) GetLabel(static_cast<DWORD>(first + r)).SetTextColor(colour);
}

int CNUISoldEffectInherit::Create()
{
    if (m_bLayoutBuilt) return 1;
    if (!InitUIWindow("NUI_SOLD_INHERIT")) return 0;
    SetWindowPosition(static_cast<ENUM_WINDOW_POS_TYPE>(0));
    SetScreenMoveRange();
    for (int child : {1, 0})
        if (CUIWndBase* pic = GetChild(child); pic && pic->IsPic()) pic->SetRenderState(1);
    const struct
    {
        int first, count;
        DWORD kind;
    } needed[] = {{18, 3, 12},    {kFirstMark, kRows, 12}, {2, 12, 11},    {14, 4, 11},
                  {kCost, 1, 11}, {kConfirm, 1, 1},        {kClose, 2, 1}, {kFirstCheck, kRows, 3}};
    for (const auto& n : needed)
        for (int i = 0; i < n.count; ++i)
            if (const CUIWndBase* c = GetChild(n.first + i); !c || c->GetWndStyle() != n.kind) return 0;
    for (int slot = 0; slot < kSlots; ++slot)
        m_pSlotPic[slot] =
            kInheritSlotPictures[slot] < 0 ? nullptr : &GetStaticPic(static_cast<DWORD>(kInheritSlotPictures[slot]));
    RegistryAndActiveChild(18, 3);
    for (int r = 0; r < kRows; ++r)
    {
        m_pMarkPic[r] = &GetStaticPic(static_cast<DWORD>(kFirstMark + r));
        m_pMarkPic[r]->SetRenderState(0);
        CUICtrlCheckBox& box = GetCheckBox(static_cast<DWORD>(kFirstCheck + r));
        box.SetRenderState(0);
        box.SetState(0);
    }
    GetButton(kReturn).DisableWindow(1);
    GetButton(kConfirm).DisableWindow(1);
    GetButton(kConfirm).SetCaption(CaptionText(kCaptionInherit, u"确认继承"));
    GetButton(kReturn).SetCaption(CaptionText(kCaptionToBag, u"物品归包"));
    SetCaption(kFirstCaption, InheritSoulCaption());
    SetCaption(kSecondCaption, InheritSoulCaption());
    SetCaption(kEssenceCaption, InheritEssenceCaption());
    SetLineColours(kFirstSoulLine + 1, kPlainColour);
    SetLineColours(kSecondSoulLine + 1, kPlainColour);
    m_bLayoutBuilt = 1;
    return 1;
}

void CNUISoldEffectInherit::ShowWindow(int show)
{
    if (!m_bLayoutBuilt) return;
    if (show) RefreshSlots();
    CUIWndDialog::ShowWindow(show);
    m_bShown = show ? 1 : 0;
    if (g_pOpenSystemButtons) g_pOpenSystemButtons->SetDialogHidden(kOpenSystemSlot, show ? 0 : 1);
}

void CNUISoldEffectInherit::UpdateItemSlot(int slot, int row)
{
    if (!CPlayerData::GetPlayerData() || !m_bLayoutBuilt || !m_bShown || slot < 0 || slot >= kSlots) return;
    CUICtrlPic* pic = m_pSlotPic[slot];
    if (!pic) return;
    SPDItem* item = CPlayerData::GetPlayerData()->GetPDItem(kPanel, slot, row);
    if (item)
    {
        SetPicByItem(pic, item);
        pic->SetItemGfxType(GetItemBackIconID(static_cast<int32_t>(item->GetExcelID())));
        pic->SetWndBackColor(0);
        UI_ITEM_TOOTIPS_DESC desc;
        BuildItemTooltip(item, &desc, 0, 0, nullptr);
        pic->SetItemTips(&desc, UI_TIPSPOS_0);
    }
    else
    {
        pic->DelPic();
        pic->SetItemGfxType(0);
        pic->ClearItemTootips();
    }
}

void CNUISoldEffectInherit::RefreshSlots()
{
    if (!m_bLayoutBuilt) return;
    for (int slot : kInheritSlots) UpdateItemSlot(slot, 0);
    RefreshSlotTooltips();
}

void CNUISoldEffectInherit::RefreshSlotTooltips()
{
    for (int slot = 0; slot < kSlots; ++slot)
    {
        CUICtrlPic* pic = m_pSlotPic[slot];
        if (!pic) continue;
        if (SPDItem* item = SlotItem(slot))
        {
            UI_ITEM_TOOTIPS_DESC desc;
            BuildItemTooltip(item, &desc, 0, 0, nullptr);
            pic->SetItemTips(&desc, UI_TIPSPOS_0);
        }
        else
            pic->ClearItemTootips();
    }
}

void CNUISoldEffectInherit::FillSoulLines(SPDItem* item, int firstLabel)
{
    int k = 0;
    if (item && item->GetSoldierSoul())
        if (CExcelTableMng* table = GetExcelTextTableFromType(ETT_EFFECT_TOOLTIPS, nullptr))
            for (int i = 0; i < kInheritEffectSlots && k < kInheritLinesPerSoul; ++i)
            {
                const int32_t id = item->GetEffectID(i);
                if (id == -1) continue;
                const int row = table->FindLn(0, id);
                if (row < 0) continue;
                CKVStringW line;
                FormatEffectAttribText(table, row, item->GetEffectPropValue(i), line);
                CUICtrlLabel& label = GetLabel(static_cast<DWORD>(firstLabel + k++));
                label.SetCaptionStyle(0);
                label.SetCaption(line.c_str());
            }
    for (; k < kInheritLinesPerSoul; ++k) GetLabel(static_cast<DWORD>(firstLabel + k)).SetCaption(u"");
}

void CNUISoldEffectInherit::RefreshAttributes()
{
    if (!m_bLayoutBuilt) return;
    SPDItem* first = SlotItem(0);
    SPDItem* second = SlotItem(2);
    SPDItem* essence = SlotItem(4);
    SetCaption(kFirstCaption, first ? u"" : InheritSoulCaption());
    SetCaption(kSecondCaption, second ? u"" : InheritSoulCaption());
    if (essence)
    {
        SetCaption(kEssenceCaption, u"");
        const std::string amount = std::to_string(essence->GetContain());
        GetLabel(kEssenceAmount).SetCaption(std::u16string(amount.begin(), amount.end()).c_str());
        GetButton(kConfirm).DisableWindow(1);
    }
    else
    {
        SetCaption(kEssenceCaption, InheritEssenceCaption());
        GetLabel(kEssenceAmount).SetCaption(u"");
    }
    FillSoulLines(first, kFirstSoulLine);
    FillSoulLines(second, kSecondSoulLine);
}

void CNUISoldEffectInherit::UpdateCost()
{
    int checked = 0;
    for (int r = 0; r < kRows; ++r) checked += GetCheckBox(static_cast<DWORD>(kFirstCheck + r)).IsSelect() ? 1 : 0;
    if (checked >= 1 && checked <= 3)
    {
        const std::string cost = std::to_string(checked * kPointsPerRow);
        GetLabel(kCost).SetCaption(
            (CaptionText(kCaptionPointsCost, u"点数：") + std::u16string(cost.begin(), cost.end())).c_str());
        GetButton(kConfirm).DisableWindow(0);
    }
    else
    {
        GetLabel(kCost).SetCaption(u"");
        GetButton(kConfirm).DisableWindow(1);
    }
}

void CNUISoldEffectInherit::OnAttributeCheck(int checked, int boxId)
{
    const int r = boxId - kFirstCheck;
    if (r < 0 || r >= kRows) return;
    const DWORD colour = checked ? kChosenColour : kPlainColour;
    m_pMarkPic[r]->SetRenderState(checked ? 1 : 0);
    GetLabel(static_cast<DWORD>(kFirstSoulLine + 1 + r)).SetTextColor(colour);
    GetLabel(static_cast<DWORD>(kSecondSoulLine + 1 + r)).SetTextColor(colour);
    if (checked)
    {
        if (r == 3 && m_nSelectedCount > 3) return;
        ++m_nSelectedCount;
        m_Request.dwEntry[r] = static_cast<uint32_t>(16 + r);
        UpdateCost();
    }
    else if (m_nSelectedCount > 0)
    {
        m_Request.dwEntry[r] = 0;
        --m_nSelectedCount;
        UpdateCost();
        if (m_nSelectedCount == 0) HideAttributeChecks();
    }
}

void CNUISoldEffectInherit::HideAttributeChecks()
{
    for (int r = 0; r < kRows; ++r) GetCheckBox(static_cast<DWORD>(kFirstCheck + r)).SetRenderState(0);
}

void CNUISoldEffectInherit::SendInheritRequest()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || (!SlotItem(0) && !SlotItem(2))) return;
    data->SendUpdatePDItemPosMsgToServer();
    SYS_Message(kRequestMsg, 65535, 65535, 65535, &m_Request, sizeof(m_Request));
}

void CNUISoldEffectInherit::ConfirmInherit()
{
    SendInheritRequest();
    for (int r = 0; r < kRows; ++r)
    {
        GetCheckBox(static_cast<DWORD>(kFirstCheck + r)).SetState(0);
        m_pMarkPic[r]->SetRenderState(0);
    }
    SetLineColours(kFirstSoulLine + 1, kPlainColour);
    SetLineColours(kSecondSoulLine + 1, kPlainColour);
    GetLabel(kCost).SetCaption(u"");
    m_nSelectedCount = 0;
    m_Request = SSoldInheritRequest{};
    GetButton(kConfirm).DisableWindow(1);
    GetButton(kReturn).DisableWindow(0);
}

void CNUISoldEffectInherit::ReturnItemsToBag()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    for (int slot : kInheritSlots)
    {
        SPDItem* item = SlotItem(slot);
        if (!item) continue;
        CNUIItem* bag = CNUIItem::GetInstance();
        if (bag && !bag->IsShown()) bag->ShowWindow(1);
        if (!bag || !bag->PutItemToFreeCell(item, 1)) data->PlayItemSound(item);
    }
}

void CNUISoldEffectInherit::OnInheritResult(uint16_t code)
{
    if (code == 0)
        RefreshAttributes();
    else if (code <= 6)
        ShowMessageBox(
            CaptionText(kCaptionInheritRefusal + static_cast<uint32_t>(code - 1), kInheritRefusals[code - 1]));
}

void CNUISoldEffectInherit::OnLeftClick(int child)
{
    if (child == kClose)
    {
        ShowWindow(0);
        return;
    }
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* held = data->GetPDItem(0, 0, 0);
    if (held && (!IsBingHun(held->GetExcelID()) || InheritSoulLevel(held) < kFullLevel))
    {
        // The refused click leaves a row box as it was.
        if (child >= kFirstCheck && child < kFirstCheck + kRows)
        {
            CUICtrlCheckBox& box = GetCheckBox(static_cast<DWORD>(child));
            box.SetState(box.IsSelect() ? 0 : 1);
        }
        return;
    }
    const int slot = SlotOfChild(child);
    if (slot == 0 || slot == 2)
    {
        SPDItem* item = SlotItem(slot);
        const int caption = slot == 0 ? kFirstCaption : kSecondCaption;
        if (!held)
        {
            if (item)
            {
                data->TakeupPDItem(item, 1);
                SetCaption(caption, InheritSoulCaption());
                HideAttributeChecks();
            }
        }
        else if (data->PutPDItemTo(held, kPanel, static_cast<BYTE>(slot), 0, item, 1) == E_FAIL)
            data->PlayItemSound(held);
        else
        {
            SetCaption(caption, u"");
            SetLineColours(slot == 0 ? kFirstSoulLine + 1 : kSecondSoulLine + 1, kPlainColour);
        }
    }
    else if (slot == 4 && !held)
    {
        if (SPDItem* item = SlotItem(4)) data->TakeupPDItem(item, 1);
    }
    SPDItem* first = SlotItem(0);
    SPDItem* second = SlotItem(2);
    if (!first || !second)
    {
        HideAttributeChecks();
        return;
    }
    if (InheritSoulLevel(first) != kFullLevel || InheritSoulLevel(second) != kFullLevel ||
        GetSoldierSoulTraitByID(static_cast<int>(second->GetExcelID())) <
            GetSoldierSoulTraitByID(static_cast<int>(first->GetExcelID())))
    {
        SYS_Message(kRequestMsg, 65535, 65535, 65535, &m_Request, 8);
        HideAttributeChecks();
        m_nSelectedCount = 0;
        return;
    }
    for (int r = 0; r < kRows; ++r)
    {
        CUICtrlCheckBox& box = GetCheckBox(static_cast<DWORD>(kFirstCheck + r));
        box.SetRenderState(1);
        if (child != kFirstCheck + r) continue;
        OnAttributeCheck(box.IsSelect(), child);
        if (box.IsSelect() && m_Request.dwEntry[r] > 0 && m_nSelectedCount <= 3) GetButton(kConfirm).DisableWindow(0);
        return;
    }
}

void CNUISoldEffectInherit::Click(DWORD button, LONG x, LONG y)
{
    CChecker* checker = CChecker::GetChecker();
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!m_bLayoutBuilt || !checker || !checker->GetCurrentPlayer() || !data) return;
    const int child = GetActiveChildWndIndex();
    if (button == 1)
        OnLeftClick(child);
    else if (button == 3)
    {
        CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg();
        CNpcTradeDlg* trade = shell ? shell->GetCurNpcTradeWnd() : nullptr;
        if (!data->GetPDItem(0, 0, 0) && trade && (trade->IsItemActionMode1() || trade->IsItemActionMode2()))
        {
            trade->ResetItemActionMode(4);
            return;
        }
        const int slot = SlotOfChild(child);
        if (SPDItem* item = slot >= 0 ? SlotItem(slot) : nullptr; item && shell)
        {
            CNUIItem* bag = CNUIItem::GetInstance();
            if (bag && !bag->IsShown()) bag->ShowWindow(1);
            if (bag && bag->PutItemToFreeCell(item, 1)) return;
            data->PlayItemSound(item);
        }
    }
    if (child == kClose) ShowWindow(0);
    if (child == kConfirm)
        if (CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg())
        {
            // The question in a buffer of 128 characters, cut to fit.
            char16_t text[128] = {};
            const char16_t* ask = CaptionText(kCaptionInheritAsk, u"本次继承需要花费点数，是否继承！");
            std::char_traits<char16_t>::copy(text, ask, std::min<size_t>(std::char_traits<char16_t>::length(ask), 127));
            if (CUICtrlMessageBox* box = boxes->MessageBoxA(static_cast<CUIWndBase*>(nullptr), text, nullptr, 0))
            {
                box->ClearOnOKFunction();
                box->SetOnOKFunction(new (std::nothrow) CCtrlMessageBoxMessage_0<CNUISoldEffectInherit>(
                    this, &CNUISoldEffectInherit::ConfirmInherit));
            }
        }
    if (child == kReturn)
    {
        ReturnItemsToBag();
        GetButton(kReturn).DisableWindow(1);
    }
    RefreshAttributes();
    CUIWndDialog::Click(button, x, y);
}

void CNUISoldEffectInherit::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    const SPDItem* first = SlotItem(0);
    const SPDItem* second = SlotItem(2);
    if (!(InheritSoulLevel(first) >= kFullLevel && InheritSoulLevel(second) >= kFullLevel))
    {
        GetButton(kConfirm).DisableWindow(1);
        GetLabel(kCost).SetCaption(u"");
    }
    RefreshAttributes();
    RefreshSlots();
}

void CNUISoldEffectInherit::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    CUICore* core = CUICore::GetUICore();
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!m_bLayoutBuilt || !core || !core->IsPicOnMouse() || !data) return;
    SPDItem* held = data->GetPDItem(0, 0, 0);
    if (!held) return;
    const int slot = SlotOfChild(GetActiveChildWndIndex());
    if (slot < 0)
    {
        MouseOut();
        return;
    }
    const bool refused = !data->TryPutPDItemTo(held, kPanel, static_cast<BYTE>(slot), 0, SlotItem(slot)) ||
                         InheritSoulLevel(held) != kFullLevel;
    m_pSlotPic[slot]->SetWndBackColor(refused ? kDropRefused : kDropAllowed);
}

void CNUISoldEffectInherit::MouseOut()
{
    CUIWndDialog::MouseOut();
    if (!m_bLayoutBuilt) return;
    for (CUICtrlPic* pic : m_pSlotPic)
        if (pic) pic->SetWndBackColor(0);
}
