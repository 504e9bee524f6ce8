#include "client/items/forge/StarPlateDlg.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>

#include "base/tables/ExcelTableMng.h"
#include "brelix/KVString.h"
#include "client/common/ClientAccessors.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/common/SetPicByItem.h"
#include "client/common/UIEffectMng.h"
#include "client/items/ShopCaptionTexts.h"
#include "client/items/boards/UIDispMessage.h"
#include "client/items/forge/LookStarDlg.h"
#include "client/items/tooltips/EffectAttribText.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "objects/battle/BattleUnit.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/items/KvItemLookups.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/text/UICtrlItemTootips.h"

namespace
{
constexpr WORD kComposeRequest = 4915;
constexpr int kStarSoulKind = 8;
constexpr uint32_t kAttribColours[5] = {0xFFF74E32u, 0xFFFF9600u, 0xFF8AFF00u, 0xFF00FFD2u, 0xFF00A8FFu};

const int32_t* PlateMask(int plate)
{
    const int32_t* const masks[7] = {gFormulaParaSet.XingPanPos_1, gFormulaParaSet.XingPanPos_2,
                                     gFormulaParaSet.XingPanPos_3, gFormulaParaSet.XingPanPos_4,
                                     gFormulaParaSet.XingPanPos_5, gFormulaParaSet.XingPanPos_6,
                                     gFormulaParaSet.XingPanPos_7};
    return plate >= 0 && plate < 7 ? masks[plate] : nullptr;
}

SPDItem* PlateItem(int panel, int x, int y)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* item = data ? data->GetPDItem(panel, x, y) : nullptr;
    return item && item->IsValid() ? item : nullptr;
}

bool IsExpSoul(const SPDItem* item)
{
    if (!item) return false;
    for (int32_t id : gFormulaParaSet.ExpStarExecelId)
        if (id != -1 && static_cast<DWORD>(id) == item->GetExcelID()) return true;
    return false;
}

const char16_t* NotOpenText()
{
    return CaptionText(kShopCaptionNotOpen, u"该功能暂未开放！");
}

const char16_t* MaxLevelText()
{
    return CaptionText(kShopCaptionSoulMaxLevel, u"星魂已达到最大等级！");
}

std::u16string PlateNumber(int n)
{
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

std::u16string SoulTitle(const SPDItem* item)
{
    const char16_t* name = item ? item->GetName() : nullptr;
    return std::u16string(name ? name : u"") + u" LV" + PlateNumber(item ? GetXingHunLevel(item->GetExcelID()) : 0);
}
}  // namespace

CStarPlateDlg::~CStarPlateDlg()
{
    StopEffects();
}

void CStarPlateDlg::StopEffects()
{
    CUIEffectMng* effects = CUIEffectMng::GetCurrent();
    if (!effects) return;
    effects->StopEffect(this, m_hCrystalEffect);
    for (DWORD& handle : m_hPlateEffect) effects->StopEffect(this, handle);
}

void CStarPlateDlg::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    CUIEffectMng* effects = CUIEffectMng::GetCurrent();
    if (!m_bCreated || !effects) return;
    // Each effect is made on first use and drawn at the centre of its control, shifted.
    const auto draw = [&](DWORD& handle, DWORD effect, int child, int shift)
    {
        const CUIWndBase* anchor = GetChild(child);
        if (!anchor) return;
        if (!handle) handle = effects->AddEffect(this, effect);
        if (!handle) return;
        LONG sx = 0, sy = 0;
        anchor->GetScreenPosition(sx, sy);
        effects->RenderEffect(this, handle, static_cast<int>(sx) + static_cast<int>(anchor->Width() / 2) + shift,
                              static_cast<int>(sy) + static_cast<int>(anchor->GetWindowHeight() / 2) + shift, 8, 6,
                              1.0f, 1.0f);
    };
    static constexpr DWORD kPlateEffects[7] = {3234, 3238, 3250, 3242, 3232, 3246, 3254};
    draw(m_hCrystalEffect, 3226, 103, 4);
    for (int i = 0; i <= m_nTopPlate && i < 7; ++i) draw(m_hPlateEffect[i], kPlateEffects[i], 107 + i, 3);
}

bool CStarPlateDlg::InitDialog()
{
    if (m_bCreated) return true;
    if (!InitUIWindow("StarPlateDlg")) return false;
    // Across the screen's middle, clear of the portrait and of MENU at the top, its bottom above the command bar's
    // last row of buttons (STARS among them).
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetWindowPosition(GetX(), std::max<LONG>(0, GetY() - 20));
    SetScreenMoveRange();
    for (int id = kFirstBagCell; id <= kUpgradeSlot; ++id)
    {
        if (CUIWndBase* cell = GetChild(id)) cell->RegistryWindow();
        SetChildWndActiveState(id, 1);
    }
    for (int i = 0; i < 9; ++i)
    {
        CUIWndBase* mark = GetChild(kFirstLock + i);
        CUIWndBase* cell = GetChild(kFirstPlateCell + i);
        if (mark && cell) mark->SetWindowPosition(cell->GetX(), cell->GetY());
        SetChildWndRenderState(kFirstLock + i, 0);
    }
    for (int id = 79; id <= 95; ++id) SetChildWndRenderState(id, 1);
    for (int p = 0; p < 7; ++p)
        GetLabel(static_cast<DWORD>(kFirstLevelLabel + p)).SetCaption(CaptionText(kShopCaptionLevelZero, u"等级：0"));
    for (int k = 0; k < 5; ++k)
    {
        GetLabel(static_cast<DWORD>(80 + 2 * k)).SetCaption(u"");
        GetLabel(static_cast<DWORD>(80 + 2 * k)).SetTextColor(kAttribColours[k]);
    }
    SetChildWndRenderState(kClosedFeature, 0);
    SetChildWndRenderState(105, 0);
    m_bCreated = 1;
    ShowPlate(kFirstPlatePanel);
    return true;
}

int CStarPlateDlg::IsCellLocked(int panel, int x, int y)
{
    const int32_t* mask = PlateMask(panel - kFirstPlatePanel);
    const int at = GetXingHunPos(x, y);
    return mask && at >= 0 && at < 9 && mask[at] == 1 ? 1 : 0;
}

int CStarPlateDlg::GetPlateLevel(int panel)
{
    int souls = 0, level = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if (const SPDItem* item = PlateItem(panel, x, y))
            {
                const int l = GetXingHunLevel(item->GetExcelID());
                if (l < 0) return 0;
                level = souls == 0 ? l : std::min(level, l);
                ++souls;
            }
    return souls == 5 ? level : 0;
}

void CStarPlateDlg::RefreshAttribLabels()
{
    for (int id = 79; id <= 88; ++id) GetLabel(static_cast<DWORD>(id)).SetCaption(u"");
    CPlayerData* data = CPlayerData::GetPlayerData();
    CExcelTableMng* texts = GetExcelTextTableFromType(ETT_EFFECT_TOOLTIPS, nullptr);
    if (!data || !texts) return;
    int k = 0;
    for (int y = 0; y < 3 && k < 5; ++y)
        for (int x = 0; x < 3 && k < 5; ++x)
        {
            const SPDItem* soul = data->GetPDItem(m_nPlatePanel, x, y);
            if (!soul || !soul->IsValid()) continue;
            CKVStringW lines;
            for (int slot = 0; slot < 8; ++slot)
            {
                const int row = soul->m_nEffectID[slot] == -1 ? -1 : texts->FindLn(0, soul->m_nEffectID[slot]);
                if (row < 0) continue;
                CKVStringW line;
                FormatEffectAttribText(texts, row, soul->m_fEffectValue[slot], line);
                if (lines.GetString()[0]) lines += u"\n";
                lines += line;
            }
            GetLabel(static_cast<DWORD>(80 + 2 * k)).SetCaption(lines.GetString());
            ++k;
        }
}

void CStarPlateDlg::RefreshLevelLabels()
{
    CExcelTableMng* effects = GetExcelTextTableFromType(ETT_XINGPAN_DATA, nullptr);
    for (int p = 0; p < 7; ++p)
    {
        const int level = GetPlateLevel(kFirstPlatePanel + p);
        int shown = 0;
        if (level > 0 && effects)
        {
            const int key = GetXingPanEffectEcxleID(p + 1, level);
            const DWORD row = key >= 0 ? effects->GetIndexByID(static_cast<DWORD>(key)) : 0xFFFFFFFFu;
            if (row < effects->GetMaxLn()) effects->Get(static_cast<int>(row), 2, shown, 0);
        }
        GetLabel(static_cast<DWORD>(kFirstLevelLabel + p))
            .SetCaption((CaptionText(kShopCaptionLevel, u"等级:") + PlateNumber(shown)).c_str());
    }
}

void CStarPlateDlg::RefreshPlateButtons()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    const int level = data ? data->GetLevel() : 0;
    for (int i = 0; i < 7; ++i)
    {
        const int open = level >= gFormulaParaSet.XingPanOpenLevel[i];
        if (open) m_nTopPlate = i;
        GetButton(static_cast<DWORD>(kFirstPlateButton + i)).DisableWindow(open ? 0 : 1);
    }
}

void CStarPlateDlg::ShowPlate(int panel)
{
    if (!m_bCreated || panel < kFirstPlatePanel || panel > kFirstPlatePanel + 6) return;
    m_nPlatePanel = panel;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
        {
            SetChildWndRenderState(kFirstLock + x + 3 * y, IsCellLocked(panel, x, y));
            ShowCell(panel, x, y);
        }
    RefreshAttribLabels();
    RefreshLevelLabels();
}

int CStarPlateDlg::CellPicture(int panel, int x, int y) const
{
    if (panel == m_nPlatePanel && x >= 0 && x < 3 && y >= 0 && y < 3) return kFirstPlateCell + x + 3 * y;
    if (panel == kBagPanel && x >= 0 && x < 4 && y >= 0 && y < 6) return kFirstBagCell + x + 4 * y;
    if (panel == kSlotPanel && x == 0 && y == 0) return kUpgradeSlot;
    return -1;
}

void CStarPlateDlg::ShowCell(int panel, int x, int y, int clear)
{
    const int picture = CellPicture(panel, x, y);
    if (picture < 0) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* soul = clear || !data ? nullptr : data->GetPDItem(panel, x, y);
    CUICtrlPic& pic = GetStaticPic(static_cast<DWORD>(picture));
    if (!soul || !soul->IsValid())
    {
        pic.DelPic();
        pic.ClearItemTootips();
        return;
    }
    SetPicByItem(&pic, soul);
    UI_ITEM_TOOTIPS_DESC desc;
    BuildItemTooltip(soul, &desc, 0, 0, nullptr);
    pic.SetItemTootips(&desc);
}

void CStarPlateDlg::ShowStore(int panel, int clear)
{
    const int columns = panel == kBagPanel ? 4 : 1, rows = panel == kBagPanel ? 6 : 1;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) ShowCell(panel, x, y, clear);
}

void CStarPlateDlg::UpdateSlot(int panel, int x, int y)
{
    if (!m_bCreated || panel < kFirstPlatePanel || panel > kSlotPanel) return;
    ShowCell(panel, x, y);
    RefreshAttribLabels();
    RefreshLevelLabels();
}

void CStarPlateDlg::ShowWindow(int show)
{
    if (!m_bCreated) return;
    if (show)
    {
        if (gFormulaParaSet.XingChenOpen.XingChenOpen != 1)
        {
            ShowDispMessage(2, NotOpenText(), -1, -1, -1, nullptr, 0, 0, 1);
            return;
        }
        RefreshPlateButtons();
        ShowPlate(kFirstPlatePanel);
        ShowStore(kBagPanel, 0);
        ShowStore(kSlotPanel, 0);
    }
    else
    {
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) ShowCell(m_nPlatePanel, x, y, 1);
        ShowStore(kBagPanel, 1);
        ShowStore(kSlotPanel, 1);
        for (int id = 79; id <= 88; ++id) GetLabel(static_cast<DWORD>(id)).SetCaption(u"");
        StopEffects();
    }
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(m_bShown);
}

void CStarPlateDlg::Roll(const char16_t* text)
{
    if (CPlayerData* data = CPlayerData::GetPlayerData()) data->SetRollMessage(-1, text, 13, -1);
}

void CStarPlateDlg::ShowStarSoulUpgradeResult(int p1, int, int, const void*, int)
{
    ShowStarSoulUpgradeResult(p1 & 0xFFFF);
}

void CStarPlateDlg::ShowStarSoulUpgradeResult(int result)
{
    switch (result)
    {
        case 1:
            Roll(CaptionText(kShopCaptionSoulUpgraded, u"星魂升级成功！"));
            break;
        case 2:
            Roll(NotOpenText());
            break;
        case 3:
            Roll(CaptionText(kShopCaptionSoulReadFailed, u"读取数据出错，升级失败！"));
            break;
        case 4:
            Roll(MaxLevelText());
            break;
        default:
            break;
    }
}

bool CStarPlateDlg::CellOf(int child, int& panel, int& x, int& y) const
{
    if (child >= kFirstPlateCell && child < kFirstPlateCell + 9)
    {
        panel = m_nPlatePanel;
        x = (child - kFirstPlateCell) % 3;
        y = (child - kFirstPlateCell) / 3;
        return true;
    }
    if (child >= kFirstBagCell && child < kFirstBagCell + 24)
    {
        panel = kBagPanel;
        x = (child - kFirstBagCell) % 4;
        y = (child - kFirstBagCell) / 4;
        return true;
    }
    if (child == kUpgradeSlot)
    {
        panel = kSlotPanel;
        x = y = 0;
        return true;
    }
    return false;
}

void CStarPlateDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex(), button);
}

void CStarPlateDlg::MoveToOtherStore(SPDItem* item, int panel)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || !item) return;
    if (panel == kBagPanel)
    {
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                if (!IsCellLocked(m_nPlatePanel, x, y) && !PlateItem(m_nPlatePanel, x, y))
                {
                    data->TakeupPDItem(item, 0);
                    if (FAILED(data->PutPDItemTo(item, m_nPlatePanel, static_cast<BYTE>(x), static_cast<BYTE>(y),
                                                 nullptr, 1)))
                        data->CancelTakeupPDItem();
                    return;
                }
        return;
    }
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x)
            if (!PlateItem(kBagPanel, x, y))
            {
                data->TakeupPDItem(item, 0);
                if (FAILED(data->PutPDItemTo(item, kBagPanel, static_cast<BYTE>(x), static_cast<BYTE>(y), nullptr, 1)))
                    data->CancelTakeupPDItem();
                return;
            }
}

void CStarPlateDlg::OnChildClick(int child, DWORD button)
{
    CSceneObj* player = GetLocalPlayer();
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!player || !data) return;
    // A dead player (death logic) gets the closed-window text and nothing else.
    if (const auto* unit = dynamic_cast<const CBattleUnit*>(player); unit && unit->IsDeathLogic())
    {
        const char16_t* text = Quillet_GetStringW(7810);
        ShowDispMessage(2, text ? text : u"", -1, -1, -1, nullptr, 0, 0, 1);
        return;
    }
    if (child == kClose)
    {
        ShowWindow(0);
        return;
    }
    if (child >= kFirstPlateButton && child < kFirstPlateButton + 7)
    {
        ShowPlate(child + 15);
        return;
    }
    if (child == kClosedFeature)
    {
        Roll(NotOpenText());
        return;
    }
    if (child == kOpenDivination)
    {
        if (gFormulaParaSet.XingChenOpen.XingChenOpen != 1)
            Roll(NotOpenText());
        else if (CLookStarDlg* look = CLookStarDlg::GetInstance(); look && !look->IsShown())
            look->ShowWindow(1);
        return;
    }
    if (child == kComposeAll)
    {
        bool bagHasSoul = false;
        for (int y = 0; y < 6 && !bagHasSoul; ++y)
            for (int x = 0; x < 4 && !bagHasSoul; ++x) bagHasSoul = PlateItem(kBagPanel, x, y) != nullptr;
        if (!PlateItem(kSlotPanel, 0, 0) || !bagHasSoul)
            Roll(CaptionText(kShopCaptionNoMaterial, u"请放入合成材料！"));
        else
            SYS_Message(kComposeRequest, kBagPanel, 0xFFFF, 0xFFFF, nullptr, 0);
        return;
    }
    int panel = 0, x = 0, y = 0;
    if (!CellOf(child, panel, x, y)) return;
    SPDItem* cellItem = PlateItem(panel, x, y);
    SPDItem* held = data->GetMousePDItem();
    if (held && !held->IsValid()) held = nullptr;
    if (button == 1)
    {
        if (!held)
        {
            if (cellItem) data->TakeupPDItem(cellItem, 0);
            return;
        }
        if (held->GetType() != kStarSoulKind) return;
        if (panel == kBagPanel && cellItem)
        {
            if (IsExpSoul(cellItem))
            {
                Roll(CaptionText(kShopCaptionExpSoulMain, u"经验星魂不能当做主材料！"));
                return;
            }
            const std::u16string question = CaptionText(kShopCaptionComposeSoul, u"您将把星魂") + SoulTitle(held) +
                                            CaptionText(kShopCaptionComposeInto, u"合成进星魂") + SoulTitle(cellItem);
            CUICtrlMessageBox* box = ShowMessageBoxEx(nullptr, question.c_str(), nullptr, 0);
            if (box)
                box->SetOnOKFunction(new (std::nothrow) CCtrlMessageBoxMessage_1<CStarPlateDlg, int>(
                    x + 4 * y, this, &CStarPlateDlg::OnComposeConfirmed));
            return;
        }
        if (panel != kBagPanel && IsExpSoul(held))
        {
            Roll(CaptionText(kShopCaptionNoExpSoul, u"经验星魂不能放入！"));
            return;
        }
        if (FAILED(data->PutPDItemTo(held, panel, static_cast<BYTE>(x), static_cast<BYTE>(y), nullptr, 1)))
            data->PlayItemSound(held);
        return;
    }
    if (!held && panel != kSlotPanel && cellItem) MoveToOtherStore(cellItem, panel);
}

void CStarPlateDlg::OnComposeConfirmed(int cell)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    SPDItem* held = data->GetMousePDItem();
    if (!held || !held->IsValid() || held->GetType() != kStarSoulKind) return;
    const int x = cell % 4, y = cell / 4;
    SPDItem* target = PlateItem(kBagPanel, x, y);
    if (!target || IsExpSoul(target)) return;
    if (GetXingHunLevel(target->GetExcelID()) >= gFormulaParaSet.MaxXingHunLevel)
    {
        Roll(MaxLevelText());
        return;
    }
    const int32_t body[2] = {x, y};
    SYS_Message(kComposeRequest, kBagPanel, 0xFFFF, 0xFFFF, body, sizeof body);
}
