#include "client/items/forge/NUIConSolBookDlg.h"

#include "base/tables/ExcelTableMng.h"
#include "brelix/PointerArray.h"
#include "client/common/CaptionTexts.h"
#include "client/items/EquipCaptionTexts.h"
#include "client/items/forge/UpgradeWindowFuncs.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableType.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlLabel.h"

namespace
{
CNUIConSolBookDlg* g_pConSolBookDlg = nullptr;

constexpr DWORD kBookInfoText = 54285;
constexpr DWORD kBookTitleColor = 0xFF00FFFFu;
constexpr int kBookFirstPairCol = 7;
constexpr int kBookPairs = 21;
// The bag pages and the depot pages, in the order they are counted.
constexpr int kBookCountPanels[] = {1, 16, 17, 18, 9, 19, 20, 21, 33, 32};
constexpr int kBookTextLabels[] = {CNUIConSolBookDlg::kInfoLabel, CNUIConSolBookDlg::kTitleLabel,
                                   CNUIConSolBookDlg::kNeedLabels[0], CNUIConSolBookDlg::kNeedLabels[1],
                                   CNUIConSolBookDlg::kNeedLabels[2]};
constexpr SForgeText kBookCellCaptions[4] = {
    {kCaptionBook, u"附魔书"}, {kCaptionStone, u"强化石"}, {kCaptionPotion, u"药水"}, {kCaptionGuardStone, u"保护石"}};

const char16_t* BookFailureText(int code)
{
    switch (code)
    {
        case 46:
        case 49:
            return CaptionText(kCaptionBoostFailed, u"强化失败");
        case 47:
            return CaptionText(kCaptionKindsDiffer, u"类型不匹配");
        case 48:
            return CaptionText(kCaptionFewStuff, u"材料不足");
        case 51:
            return CaptionText(kCaptionBookLost, u"强化失败,附魔书消失");
        default:
            return nullptr;
    }
}
}  // namespace

CNUIConSolBookDlg::CNUIConSolBookDlg()
    : CUpgradeCellWindow({.layout = "NUI_STILETTO_CONSOL",
                          .panel = kPanel,
                          .cells = kCellPictures,
                          .labels = kCellLabels,
                          .action = kActionButton,
                          .texts = kBookTextLabels,
                          .baseMouseOnFirst = true,
                          .baseMouseOut = false})
{
    g_pConSolBookDlg = this;
}

CNUIConSolBookDlg::~CNUIConSolBookDlg()
{
    m_Recipes.clear();
    if (g_pConSolBookDlg == this) g_pConSolBookDlg = nullptr;
}

CNUIConSolBookDlg* CNUIConSolBookDlg::GetInstance()
{
    return g_pConSolBookDlg;
}

int CNUIConSolBookDlg::Create()
{
    if (m_bCreated) return 1;
    if (!OpenLayout()) return 0;
    GetButton(kActionButton).SetCaption(CaptionText(kCaptionBoost, u"强化"));
    for (int i = 0; i < kCells; ++i)
    {
        CUICtrlLabel& label = GetLabel(static_cast<DWORD>(kCellLabels[i]));
        label.SetCaptionStyle(1);
        label.SetCaption(kBookCellCaptions[i].Get());
    }
    GetLabel(kInfoLabel).SetCaptionStyle(0);
    GetLabel(kInfoLabel).SetCaption(Quillet_GetStringW(kBookInfoText));
    GetLabel(kTitleLabel).SetCaptionStyle(1);
    GetLabel(kTitleLabel).SetCaption(CaptionText(kCaptionBookBoost, u"附魔书强化"));
    GetLabel(kTitleLabel).SetTextColor(kBookTitleColor);
    for (int id : kNeedLabels) GetLabel(static_cast<DWORD>(id)).SetCaption(u"");
    LoadRecipes();
    FinishCreate();
    return 1;
}

void CNUIConSolBookDlg::LoadRecipes()
{
    m_Recipes.clear();
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_COMPOUND_BOOK, nullptr);
    if (!table) return;
    for (DWORD row = 0; row < table->GetMaxLn(); ++row)
    {
        SRecipe recipe;
        table->Get(static_cast<int>(row), 1, recipe.nBookID, -1);
        if (recipe.nBookID == -1) continue;
        for (int p = 0; p < kBookPairs; ++p)
        {
            int material = -1;
            int count = -1;
            table->Get(static_cast<int>(row), kBookFirstPairCol + 2 * p, material, -1);
            if (material == -1) break;
            table->Get(static_cast<int>(row), kBookFirstPairCol + 2 * p + 1, count, -1);
            recipe.materials.emplace_back(material, count == -1 ? 0 : count);
        }
        m_Recipes.push_back(std::move(recipe));
    }
}

void CNUIConSolBookDlg::OnSlotRefreshed(int x, const SPDItem* item)
{
    if (x >= 1) m_dwMaterialIDs[static_cast<size_t>(x - 1)] = item ? item->GetExcelID() : 0;
    CountMaterials();
    RefreshInfo();
}

void CNUIConSolBookDlg::CountMaterials()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    m_nOwned = {0, 0, 0};
    if (!data) return;
    const bool stone = data->GetPDItem(kPanel, 1, 0) != nullptr;
    for (int i = 0; i < 3; ++i)
    {
        const SPDItem* item = data->GetPDItem(kPanel, i + 1, 0);
        if (stone && item) m_nOwned[static_cast<size_t>(i)] = item->GetContain();
    }
    for (int panel : kBookCountPanels)
    {
        CPointerArray* list = data->GetPDItemPanel(panel);
        for (DWORD i = 0; list && i < list->GetLength(); ++i)
        {
            const auto* item = static_cast<const SPDItem*>(list->GetPointer(i));
            if (!item || item->GetExcelID() == 0xFFFFFFFFu) continue;
            for (size_t m = 0; m < 3; ++m)
                if (item->GetExcelID() == m_dwMaterialIDs[m])
                {
                    m_nOwned[m] += item->GetContain();
                    break;
                }
        }
    }
}

void CNUIConSolBookDlg::RefreshInfo()
{
    if (!m_bCreated) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    const SPDItem* book = data ? data->GetPDItem(kPanel, 0, 0) : nullptr;
    if (!book)
    {
        for (int id : kNeedLabels) GetLabel(static_cast<DWORD>(id)).SetCaption(u"");
        return;
    }
    const SRecipe* recipe = nullptr;
    for (const SRecipe& r : m_Recipes)
    {
        if (r.nBookID != static_cast<int>(book->GetExcelID())) continue;
        if (m_nOwned[2] != 0 &&
            (r.materials.size() < 3 || r.materials[2].first != static_cast<int>(m_dwMaterialIDs[2])))
            continue;
        recipe = &r;
        break;
    }
    if (!recipe) return;
    for (size_t i = 0; i < 3; ++i)
    {
        CUICtrlLabel& label = GetLabel(static_cast<DWORD>(kNeedLabels[i]));
        const int need = i < recipe->materials.size() ? recipe->materials[i].second : 0;
        label.SetCaption(need == 0 ? u"" : FormatUpgradeNumbers("%d/%d", m_nOwned[i], need).c_str());
        label.SetTextColor(m_nOwned[i] == 0 ? kNoneColor : kEnoughColor);
    }
}

void CNUIConSolBookDlg::DoStrengthen()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || !data->GetPDItem(kPanel, 0, 0))
        ForgeBall(CaptionText(kCaptionNoBook, u"没有附魔书"));
    else if (!data->GetPDItem(kPanel, 1, 0))
        ForgeBall(CaptionText(kCaptionNoTuneStuff, u"没有可辅助优化的材料"));
    else
    {
        SYS_Message(kStrengthenRequest, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
        m_Awaited.Asked();
    }
}

void CNUIConSolBookDlg::OnNotice(int result, int code, int)
{
    result &= 0xFFFF;
    code &= 0xFFFF;
    if (result == 1 && code == 44)
        ForgeBall(CaptionText(kCaptionBoosted, u"强化成功"));
    else if (result == 0)
        if (const char16_t* text = BookFailureText(code)) ForgeBall(text);
}

void CNUIConSolBookDlg::Click(DWORD button, LONG x, LONG y)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    const int child = GetActiveChildWndIndex();
    if (child == kCloseButton)
    {
        ShowWindow(0);
        return;
    }
    CSoldier* player = ForgeCurrentSoldier();
    if (!player) return;
    const int slot = SlotOfChild(child);
    if ((child == kActionButton || slot >= 0) && !PassUpgradeGuards(*player, kBookGuardTexts)) return;
    if (child == kActionButton)
    {
        DoStrengthen();
        return;
    }
    if (slot >= 0) MoveUpgradeCellItem(*data, GetCell(slot), kPanel, slot);
    CUIWndDialog::Click(button, x, y);
}
