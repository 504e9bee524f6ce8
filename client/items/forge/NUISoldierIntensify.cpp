#include "client/items/forge/NUISoldierIntensify.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/tables/ExcelTableMng.h"
#include "brelix/KVString.h"
#include "client/common/CaptionTexts.h"
#include "client/common/ClientAccessors.h"
#include "client/items/EquipCaptionTexts.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/forge/UpgradeWindowFuncs.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/tooltips/EffectAttribText.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlProgressBar.h"
#include "ui/text/UICtrlItemTootips.h"

namespace
{
CNUISoldierIntensify* g_pSoldierIntensify = nullptr;

constexpr DWORD kIntensifyHintText = 55215;
constexpr int kIntensifyBars[2] = {65, 80};
constexpr int kIntensifyBarRange = 68;
constexpr int kIntensifyMaxSteps = 15;

struct SIntensifyStep
{
    int gold;
    int64_t threshold;
    int level;
};

CExcelTableMng* IntensifyTable(ENUM_EXCELTEXTTABLETYPE type)
{
    CExcelTableMng* table = GetExcelTextTableFromType(type, nullptr);
    return table && table->IsLoaded() ? table : nullptr;
}

int IntensifyInt(CExcelTableMng& table, int row, int col)
{
    int v = 0;
    table.Get(row, col, v, 0);
    return v;
}

int64_t IntensifyExp(const SPDItem& soul)
{
    const SKVSoldierSoul* record = soul.GetSoldierSoul();
    return static_cast<int64_t>((static_cast<uint64_t>(record->dwExp[1]) << 32) | record->dwExp[0]);
}

// The bag's pages and the extended bag, where the window's items come from.
bool IntensifyIsBagPanel(int panel)
{
    return panel == 1 || panel == 2 || panel == 16 || panel == 17 || panel == 18 || panel == 32;
}

int IntensifyBarPos(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}
}  // namespace

CNUISoldierIntensify::CNUISoldierIntensify()
{
    g_pSoldierIntensify = this;
}

CNUISoldierIntensify::~CNUISoldierIntensify()
{
    if (g_pSoldierIntensify == this) g_pSoldierIntensify = nullptr;
}

CNUISoldierIntensify* CNUISoldierIntensify::GetInstance()
{
    return g_pSoldierIntensify;
}

CUIWndBase* CNUISoldierIntensify::NewWndBase(DWORD kind, int number)
{
    if (kind == 12 && number == kSoulPicture) return &m_Slots[0];
    if (kind == 12 && number == kEssencePicture) return &m_Slots[1];
    return CUIWndDialog::NewWndBase(kind, number);
}

CUICtrlPicTreasure* CNUISoldierIntensify::GetSlotPicture(int x)
{
    if (!m_bCreated) return nullptr;
    const int child = x == 0 ? kSoulPicture : x == 2 ? kEssencePicture : -1;
    if (child < 0 || GetChild(child) != &m_Slots[x == 0 ? 0 : 1]) return nullptr;
    return &m_Slots[x == 0 ? 0 : 1];
}

void CNUISoldierIntensify::SetButtonActive(int active)
{
    auto* button = dynamic_cast<CUICtrlButton*>(GetUpgradeChild(*this, kEnhanceButton, 1));
    if (!button) return;
    button->SetWindowActive(active ? 1 : 0);
    button->SetButtonState(active ? UI_BUTTON_NORMAL : UI_BUTTON_DISABLED);
}

int CNUISoldierIntensify::Create()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("NUI_SOLDIER_INC", 0, 0)) return 0;
    m_bCreated = 1;
    SetAlphaFillFlag(0);
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    CUIWndDialog::ShowWindow(0);
    bool complete = GetSlotPicture(0) && GetSlotPicture(2);
    for (int id : {0, kReadyMark, kSoulMark}) complete = complete && GetUpgradeChild(*this, id, 12);
    for (int id = kIntensifyBars[0]; id <= kIntensifyBars[1]; ++id)
        complete = complete && GetUpgradeChild(*this, id, 8);
    complete = complete && GetUpgradeChild(*this, kExpBar, 8) && GetUpgradeChild(*this, kAfterBar, 8);
    for (int id : {83, kSoulCaption, kEssenceCaption, 48, kLevelLabel, kNewLevelLabel, kEssenceLabel, kValueLabel,
                   kCostLabel, kHintLabel})
        complete = complete && GetUpgradeChild(*this, id, 11);
    for (int i = 0; i < kAttribLabels; ++i) complete = complete && GetUpgradeChild(*this, kFirstAttribLabel + i, 11);
    complete = complete && GetUpgradeChild(*this, kEnhanceButton, 1) && GetUpgradeChild(*this, kCloseButton, 1);
    if (!complete) return 0;
    for (CUICtrlPicTreasure& slot : m_Slots) slot.AssignWndNumber();
    m_Slots[0].SetSlot(0);
    m_Slots[1].SetSlot(2);
    GetChild(0)->SetRenderState(1);
    GetChild(kReadyMark)->SetRenderState(0);
    for (int id = kIntensifyBars[0]; id <= kIntensifyBars[1]; ++id)
    {
        CUICtrlProgressBar& bar = GetProgressBar(static_cast<DWORD>(id));
        bar.SetRenderState(1);
        bar.SetRange(0, kIntensifyBarRange);
        bar.SetPos(kIntensifyBarRange);
    }
    GetProgressBar(kExpBar).SetRenderState(0);
    GetProgressBar(kAfterBar).SetRenderState(0);
    m_bComplete = 1;
    GetLabel(83).SetCaption(CaptionText(kCaptionSoulBoost, u"兵魂强化"));
    GetLabel(kSoulCaption).SetCaption(CaptionText(kCaptionSoul, u"兵魂"));
    GetLabel(kEssenceCaption).SetCaption(CaptionText(kCaptionEssence, u"精华"));
    GetLabel(48).SetCaption(CaptionText(kCaptionBoostLevel, u"强化等级"));
    GetLabel(kValueLabel).SetCaption(u"");
    GetLabel(kHintLabel).SetCaption(Quillet_GetStringW(kIntensifyHintText));
    GetButton(kEnhanceButton).SetCaption(CaptionText(kCaptionBoost, u"强化"));
    SetButtonActive(0);
    return 1;
}

SPDItem* CNUISoldierIntensify::Soul()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* soul = data ? data->GetPDItem(kPanel, 0, 0) : nullptr;
    return soul && soul->GetSoldierSoul() ? soul : nullptr;
}

SPDItem* CNUISoldierIntensify::Essence()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    return data ? data->GetPDItem(kPanel, 2, 0) : nullptr;
}

SPDItem* CNUISoldierIntensify::GetSlotIcon(int x, int y)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || x < 0 || x >= 11) return nullptr;
    return data->GetPDItem(kPanel, x, y);
}

void CNUISoldierIntensify::RefreshSlot(int x, int y, int)
{
    if (!CPlayerData::GetPlayerData() || !m_bComplete || !m_bShown) return;
    CUICtrlPicTreasure* pic = GetSlotPicture(x);
    if (!pic) return;
    // The slot keeps its item; its picture is the item's icon as the equipment shows it.
    SPDItem* item = GetSlotIcon(x, y);
    if (item)
    {
        pic->SetItem(item, 0);
        ShowItemIconOnPic(pic, item);
    }
    else
        pic->Clear();
    pic->SetItemGfxType(item ? GetItemBackIconID(static_cast<int32_t>(item->GetExcelID())) : 0);
    pic->SetHighlightColor(0);
    if (!item)
    {
        pic->ClearItemTootips();
        return;
    }
    UI_ITEM_TOOTIPS_DESC desc;
    BuildItemTooltip(item, &desc, 0, 0, nullptr);
    pic->SetItemTootips(&desc);
}

void CNUISoldierIntensify::ShowWindow(int show)
{
    if (!m_bCreated) return;
    if (!show && m_bShown) HandItemsBack();
    if (show && !m_bShown) PlaceBesideExtendedBag(*this);
    m_bShown = show ? 1 : 0;
    if (show && m_bComplete)
    {
        RefreshSlot(0, 0, 1);
        RefreshSlot(2, 0, 1);
    }
    CUIWndDialog::ShowWindow(show);
}

void CNUISoldierIntensify::HandItemsBack()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    bool moved = false;
    for (size_t k = 0; k < m_Slots.size(); ++k)
    {
        SPDItem* item = data->GetPDItem(kPanel, k == 0 ? 0 : 2, 0);
        const SPDItemPos& from = m_Origins[k];
        if (item && m_bHasOrigin[k] && IntensifyIsBagPanel(from.nPanel) &&
            !data->GetItemByPos(from.nPanel, from.byX, from.byY))
        {
            data->ChangePDItemPos(item, &from, 1, 0);
            moved = true;
        }
        else if (CNUIItem* bag = item ? CNUIItem::GetInstance() : nullptr)
            bag->PutItemToFreeCell(item, 1);
        m_bHasOrigin[k] = 0;
    }
    if (moved) data->SendUpdatePDItemPosMsgToServer();
}

void CNUISoldierIntensify::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    if (!m_bComplete) return;
    UpdateProgress();
    SPDItem* soul = Soul();
    if (!soul || !Essence() || soul->GetSoldierSoul()->nLevel >= kMaxLevel)
    {
        SetButtonActive(0);
        GetLabel(kCostLabel).SetCaption(u"");
    }
    UpdatePreview();
    ShowWindow(1);
}

void CNUISoldierIntensify::UpdateProgress()
{
    if (!m_bComplete) return;
    SPDItem* soul = Soul();
    if (!soul)
    {
        GetProgressBar(kExpBar).SetRenderState(0);
        GetProgressBar(kAfterBar).SetRenderState(0);
        for (int i = 0; i < kAttribLabels; ++i) GetLabel(static_cast<DWORD>(kFirstAttribLabel + i)).SetCaption(u"");
        GetLabel(kLevelLabel).SetCaption(u"");
        return;
    }
    const int trait = GetSoldierSoulTraitByID(static_cast<int>(soul->GetExcelID()));
    const int level = soul->GetSoldierSoul()->nLevel;
    int threshold = 0;
    if (CExcelTableMng* levels = IntensifyTable(ETT_SOLDIER_SOUL_LEVELUP))
        for (DWORD row = 0; row < levels->GetMaxLn(); ++row)
            if (IntensifyInt(*levels, static_cast<int>(row), 1) == level + 1 &&
                IntensifyInt(*levels, static_cast<int>(row), 2) == trait)
                threshold = IntensifyInt(*levels, static_cast<int>(row), 3);
    const int64_t exp = IntensifyExp(*soul);
    CUICtrlProgressBar& now = GetProgressBar(kExpBar);
    now.SetRange(0, threshold);
    now.SetPos(IntensifyBarPos(exp));
    now.SetRenderState(1);
    SPDItem* essence = Essence();
    CUICtrlProgressBar& after = GetProgressBar(kAfterBar);
    if (!essence)
    {
        after.SetRenderState(0);
        for (int id : {kEssenceLabel, kValueLabel, kNewLevelLabel}) GetLabel(static_cast<DWORD>(id)).SetCaption(u"");
        return;
    }
    after.SetRange(0, threshold);
    after.SetPos(IntensifyBarPos(exp + static_cast<int64_t>(essence->GetContain()) * kExpPerEssence));
    after.SetRenderState(1);
    SetButtonActive(1);
    GetLabel(kEssenceLabel).SetCaption(FormatUpgradeNumbers("%d", essence->GetContain()).c_str());
}

void CNUISoldierIntensify::UpdatePreview()
{
    if (!m_bComplete) return;
    for (int i = 1; i < kAttribLabels; ++i) GetLabel(static_cast<DWORD>(kFirstAttribLabel + i)).SetCaption(u"");
    CPlayerData* data = CPlayerData::GetPlayerData();
    const bool soulPlaced = data && data->GetPDItem(kPanel, 0, 0);
    SPDItem* essence = Essence();
    GetLabel(kSoulCaption).SetCaption(soulPlaced ? u"" : CaptionText(kCaptionSoul, u"兵魂"));
    GetLabel(kEssenceCaption).SetCaption(essence ? u"" : CaptionText(kCaptionEssence, u"精华"));
    SPDItem* soul = Soul();
    if (!soul)
    {
        for (int id : {kLevelLabel, kCostLabel}) GetLabel(static_cast<DWORD>(id)).SetCaption(u"");
        for (int i = 0; i < kAttribLabels; ++i) GetLabel(static_cast<DWORD>(kFirstAttribLabel + i)).SetCaption(u"");
        GetLabel(kHintLabel).SetCaption(CaptionText(kCaptionSoulBoostHint, u"随机强化一条或者生成一条附加属性"));
        SetButtonActive(0);
        GetProgressBar(kExpBar).SetRenderState(0);
        GetProgressBar(kAfterBar).SetRenderState(0);
        GetLabel(kValueLabel).SetCaption(u"");
        GetLabel(kNewLevelLabel).SetCaption(u"");
        GetChild(kReadyMark)->SetRenderState(0);
        return;
    }
    const int level = soul->GetSoldierSoul()->nLevel;
    const int trait = GetSoldierSoulTraitByID(static_cast<int>(soul->GetExcelID()));
    int line = 0;
    if (CExcelTableMng* texts = IntensifyTable(ETT_EFFECT_TOOLTIPS))
        for (int a = 0; a < SPDItem::MAX_EFFECT && line < kAttribLabels; ++a)
        {
            const int id = soul->m_nEffectID[a];
            if (id == -1) continue;
            const int row = texts->FindLn(0, id);
            if (row < 0) continue;
            CKVStringW text;
            FormatEffectAttribText(texts, row, static_cast<float>(static_cast<uint32_t>(soul->m_nEffectLevel[a])),
                                   text);
            if (text.IsEmpty()) continue;
            GetLabel(static_cast<DWORD>(kFirstAttribLabel + line++)).SetCaption(text.GetString());
        }
    GetLabel(kLevelLabel).SetCaption(FormatUpgradeNumbers("%d", level).c_str());
    GetChild(kSoulMark)->SetRenderState(1);
    GetChild(kEssencePicture)->SetWindowActive(1);
    GetProgressBar(kExpBar).SetRenderState(1);
    GetLabel(kHintLabel).SetCaption(u"");
    if (essence)
    {
        const int64_t reach = IntensifyExp(*soul) + static_cast<int64_t>(essence->GetContain()) * kExpPerEssence;
        int newLevel = level;
        if (CExcelTableMng* levels = IntensifyTable(ETT_SOLDIER_SOUL_LEVELUP))
            for (DWORD row = 0; row < levels->GetMaxLn(); ++row)
            {
                int64_t threshold = 0;
                levels->Get(static_cast<int>(row), 3, threshold, 0);
                if (threshold <= reach && IntensifyInt(*levels, static_cast<int>(row), 2) == trait)
                    newLevel = IntensifyInt(*levels, static_cast<int>(row), 1);
            }
        float value = 0.0f;
        const int firstAttrib = soul->m_nEffectID[0];
        if (CExcelTableMng* growth = IntensifyTable(ETT_SOLDIER_SOUL_MAIN_EFFECT))
            for (DWORD row = 0; row < growth->GetMaxLn(); ++row)
            {
                const int r = static_cast<int>(row);
                if (IntensifyInt(*growth, r, 1) != soul->GetSoldierSoulPosNum() ||
                    IntensifyInt(*growth, r, 2) != trait || IntensifyInt(*growth, r, 3) != newLevel ||
                    IntensifyInt(*growth, r, 4) != firstAttrib)
                    continue;
                growth->Get(r, 5, value, 0.0f);
                if (firstAttrib == 74 || firstAttrib == 77 || firstAttrib == 80 || firstAttrib == 83)
                    value = value * 0.5f - 100.0f;
            }
        std::u16string shown;
        if (newLevel > level)
        {
            const float nearest = std::round(value);
            shown = std::fabs(value - nearest) < 0.005f ? CaptionText(kCaptionAfterBoost, u" 强化后 ") +
                                                              FormatUpgradeNumbers("%d", static_cast<int>(nearest))
                                                        : CaptionText(kCaptionAfterBoost, u" 强化后 ") +
                                                              FormatUpgradeNumbers("%f", static_cast<double>(value));
        }
        GetLabel(kValueLabel).SetCaption(shown.c_str());
        GetLabel(kNewLevelLabel).SetCaption(FormatUpgradeNumbers("%d", newLevel).c_str());
    }
    else
    {
        GetLabel(kValueLabel).SetCaption(u"");
        GetLabel(kNewLevelLabel).SetCaption(u"");
    }
    GetChild(kReadyMark)->SetRenderState(0);
    if (essence && level < kMaxLevel)
    {
        const int cost = GetEnhanceCost();
        SetButtonActive(1);
        GetChild(kReadyMark)->SetRenderState(1);
        GetLabel(kCostLabel)
            .SetCaption((CaptionText(kCaptionCostsBefore, u"强化需") + FormatUpgradeNumbers("%d", cost) +
                         CaptionText(kCaptionCostsAfter, u"金币"))
                            .c_str());
    }
    else
    {
        SetButtonActive(0);
        GetLabel(kCostLabel).SetCaption(u"");
    }
}

int CNUISoldierIntensify::GetEnhanceCost()
{
    SPDItem* soul = Soul();
    SPDItem* essence = Essence();
    CExcelTableMng* levels = IntensifyTable(ETT_SOLDIER_SOUL_LEVELUP);
    if (!soul || !essence || !levels) return 0;
    const int trait = GetSoldierSoulTraitByID(static_cast<int>(soul->GetExcelID()));
    const int64_t exp = IntensifyExp(*soul);
    int level = soul->GetSoldierSoul()->nLevel;
    int64_t highest = 0;
    std::vector<SIntensifyStep> steps;
    for (DWORD row = 0; row < levels->GetMaxLn(); ++row)
    {
        const int r = static_cast<int>(row);
        if (IntensifyInt(*levels, r, 2) != trait) continue;
        int64_t threshold = 0;
        levels->Get(r, 3, threshold, 0);
        highest = std::max(highest, threshold);
        const int stepLevel = IntensifyInt(*levels, r, 1);
        if (threshold <= exp || stepLevel <= level || static_cast<int>(steps.size()) >= kIntensifyMaxSteps) continue;
        steps.push_back({IntensifyInt(*levels, r, 4), (threshold + 9) / 10 * 10, stepLevel});
    }
    int64_t cost = 0;
    int64_t e = exp;
    for (int pass = 0; pass < essence->GetContain() && e < highest; ++pass)
    {
        for (size_t i = 0; i < steps.size(); ++i)
        {
            if (e > steps[i].threshold) continue;
            const bool belowNext = i + 1 >= steps.size() || e < steps[i + 1].threshold;
            if (e == steps[i].threshold && belowNext) ++level;
            if (level == steps[i].level - 1) cost += steps[i].gold;
        }
        e += kExpPerEssence;
    }
    return static_cast<int>(std::clamp<int64_t>(cost, 0, INT32_MAX));
}

void CNUISoldierIntensify::ClearHighlights()
{
    for (CUICtrlPicTreasure& slot : m_Slots) slot.SetHighlightColor(0);
}

void CNUISoldierIntensify::UpdateDragHighlight()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    const int child = GetActiveChildWndIndex();
    const int slot = child == kSoulPicture ? 0 : child == kEssencePicture ? 2 : -1;
    CUICtrlPicTreasure* pic = slot >= 0 ? GetSlotPicture(slot) : nullptr;
    if (!data || !pic || !ColourUpgradeCell(*data, *pic, kPanel, slot)) ClearHighlights();
}

void CNUISoldierIntensify::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (m_bComplete && data && data->GetMousePDItem()) UpdateDragHighlight();
}

void CNUISoldierIntensify::MouseOut()
{
    CUIWndDialog::MouseOut();
    if (m_bComplete) ClearHighlights();
}

void CNUISoldierIntensify::PutOrTakeItem(int child)
{
    if (child == kCloseButton)
    {
        ShowWindow(0);
        return;
    }
    const int slot = child == kSoulPicture ? 0 : child == kEssencePicture ? 2 : -1;
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (slot < 0 || !data) return;
    CUICtrlLabel& caption = GetLabel(slot == 0 ? kSoulCaption : kEssenceCaption);
    SPDItem* hand = data->GetMousePDItem();
    SPDItem* current = data->GetPDItem(kPanel, slot, 0);
    if (!hand)
    {
        if (!current) return;
        data->TakeupPDItem(current, 1);
        caption.SetCaption(slot == 0 ? CaptionText(kCaptionSoul, u"兵魂") : CaptionText(kCaptionEssence, u"精华"));
        return;
    }
    const SPDItemPos from = data->GetMouseItemOldPos();
    if (data->PutPDItemTo(hand, kPanel, static_cast<BYTE>(slot), 0, current, 1) == E_FAIL)
        PlayItemSound();
    else
    {
        caption.SetCaption(u"");
        m_Origins[slot == 0 ? 0 : 1] = from;
        m_bHasOrigin[slot == 0 ? 0 : 1] = 1;
    }
}

void CNUISoldierIntensify::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    if (!m_bComplete || !ForgeCurrentSoldier()) return;
    const int child = GetActiveChildWndIndex();
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (button == 1)
        PutOrTakeItem(child);
    else if (button == 3 && data)
    {
        CNpcTradeDlg* npc = CNpcTradeDlg::GetInstance();
        SPDItem* hand = data->GetMousePDItem();
        if (!hand && npc && (npc->IsItemActionMode1() || npc->IsItemActionMode2()))
        {
            npc->ResetItemActionMode(4);
            return;
        }
        const int slot = child == kSoulPicture ? 0 : child == kEssencePicture ? 2 : -1;
        SPDItem* item = slot >= 0 ? data->GetPDItem(kPanel, slot, 0) : nullptr;
        CNUIItem* bag = CNUIItem::GetInstance();
        if (item)
        {
            if (bag && !bag->IsShown()) bag->ShowWindow(1);
            if (!bag || !bag->PutItemToFreeCell(item, 1)) PlayItemSound();
        }
    }
    if (child == kCloseButton) ShowWindow(0);
    if (child == kEnhanceButton) SendEnhance();
    UpdatePreview();
}

void CNUISoldierIntensify::SendEnhance()
{
    if (!GetSlotPicture(0) && !GetSlotPicture(2)) return;
    SetButtonActive(1);
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    SPDItem* soul = data->GetPDItem(kPanel, 0, 0);
    SPDItem* essence = data->GetPDItem(kPanel, 2, 0);
    if (!soul || !essence) return;
    data->SendUpdatePDItemPosMsgToServer();
    const uint32_t ids[2] = {soul->GetExcelID(), essence->GetExcelID()};
    SYS_Message(kEnhanceRequest, 0xFFFF, 0xFFFF, 0xFFFF, ids, sizeof ids);
}

void CNUISoldierIntensify::OnNotice(int result)
{
    DWORD text = 0;
    switch (result & 0xFFFF)
    {
        case 0:
            // Said in a box as the refusals are: a ball may wait behind others.
            UpdatePreview();
            ShowMessageBox(CaptionText(kCaptionSoulBoosted, u"兵魂强化成功"));
            return;
        case 1:
        case 3:
        case 6:
            text = 55222;
            break;
        case 2:
            text = 55223;
            break;
        case 4:
            text = 55221;
            break;
        case 5:
            text = 55220;
            break;
        default:
            return;
    }
    ShowMessageBox(Quillet_GetStringW(text));
}
