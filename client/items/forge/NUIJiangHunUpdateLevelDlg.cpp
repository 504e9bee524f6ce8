#include "client/items/forge/NUIJiangHunUpdateLevelDlg.h"
#include "client/items/forge/NUIEquipForgePage.h"

#include <string>

#include "base/tables/ExcelTableMng.h"
#include "brelix/KVString.h"
#include "client/common/CaptionTexts.h"
#include "client/items/EquipCaptionTexts.h"
#include "client/items/forge/UpgradeWindowFuncs.h"
#include "client/items/tooltips/EffectAttribText.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/functions/forge/KVFunc_ChiBang.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlLabel.h"

namespace
{
CNUIJiangHunUpdateLevelDlg* g_pJiangHunDlg = nullptr;

constexpr DWORD kJiangHunInfoText = 56329;
constexpr DWORD kJiangHunTitleColor = 0xFF00FFFFu;
constexpr DWORD kJiangHunEffectColor = 0xFF33AA33u;
constexpr int kJiangHunPositions = 8;

CExcelTableMng* JiangHunTable(ENUM_EXCELTEXTTABLETYPE type)
{
    CExcelTableMng* table = GetExcelTextTableFromType(type, nullptr);
    return table && table->IsLoaded() ? table : nullptr;
}
}  // namespace

CNUIJiangHunUpdateLevelDlg::CNUIJiangHunUpdateLevelDlg()
    : CUpgradeCellWindow({.layout = "NUI_JiangHunUpdateLevel",
                          .panel = kPanel,
                          .cells = kCellPictures,
                          .labels = kCellLabels,
                          .action = kActionButton,
                          .checkControls = false})
{
    g_pJiangHunDlg = this;
}

CNUIJiangHunUpdateLevelDlg::~CNUIJiangHunUpdateLevelDlg()
{
    if (g_pJiangHunDlg == this) g_pJiangHunDlg = nullptr;
}

CNUIJiangHunUpdateLevelDlg* CNUIJiangHunUpdateLevelDlg::GetInstance()
{
    return g_pJiangHunDlg;
}

int CNUIJiangHunUpdateLevelDlg::Create()
{
    if (m_bCreated) return 1;
    if (!OpenLayout()) return 0;
    // The controls are not tested: a missing one is the library's stand-in control.
    CaptionUpgradeControls();
    GetLabel(kEffectLabel).SetFont(0);
    GetLabel(kEffectLabel).SetTextColor(kJiangHunEffectColor);
    GetLabel(kInfoLabel).SetCaptionStyle(0);
    GetLabel(kInfoLabel).SetCaption(Quillet_GetStringW(kJiangHunInfoText));
    GetLabel(kCostLabel).SetCaptionStyle(0);
    GetLabel(kCostLabel).SetCaption(CaptionText(kCaptionCost, u"消耗数量:"));
    GetLabel(kCountLabel).SetCaptionStyle(0);
    GetLabel(kCountLabel).SetCaption(CaptionText(kCaptionTimes, u"强化次数:"));
    GetLabel(kTitleLabel).SetCaptionStyle(1);
    GetLabel(kTitleLabel).SetCaption(CaptionText(kCaptionSpiritUpgrade, u"将魂升级"));
    GetLabel(kTitleLabel).SetTextColor(kJiangHunTitleColor);
    GetLabel(kMaterialLabel).SetCaptionStyle(2);
    GetLabel(kMaterialLabel).SetCaption(u"");
    FinishCreate();
    return 1;
}

int CNUIJiangHunUpdateLevelDlg::SoulCount(const SPDItem& soul, int pos)
{
    const SKVJiangHunInfo* info = soul.GetJiangHunBlock();
    return info && pos >= 0 && pos < kJiangHunPositions ? info->nValue[pos] : 0;
}

int CNUIJiangHunUpdateLevelDlg::StepCost(DWORD materialID, int step)
{
    CExcelTableMng* table = JiangHunTable(ETT_JIANGHUN_UPDATE_LEVEL);
    if (!table) return -1;
    for (DWORD row = 0; row < table->GetMaxLn(); ++row)
    {
        int id = -1;
        int level = -1;
        table->Get(static_cast<int>(row), 1, id, -1);
        table->Get(static_cast<int>(row), 2, level, -1);
        if (id != static_cast<int>(materialID) || level != step) continue;
        int cost = 0;
        table->Get(static_cast<int>(row), 3, cost, 0);
        return cost;
    }
    return -1;
}

void CNUIJiangHunUpdateLevelDlg::RefreshInfo()
{
    if (!m_bCreated) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* soul = data ? data->GetPDItem(kPanel, 0, 0) : nullptr;
    SPDItem* material = data ? data->GetPDItem(kPanel, 1, 0) : nullptr;
    if (!soul || !material)
    {
        GetLabel(kEffectLabel).SetCaption(u"");
        GetLabel(kCostLabel).SetCaption(CaptionText(kCaptionCost, u"消耗数量:"));
        GetLabel(kCountLabel).SetCaption(CaptionText(kCaptionTimes, u"强化次数:"));
        m_nPos = m_nCount = m_nCost = 0;
        GetLabel(kMaterialLabel).SetCaption(u"");
        return;
    }
    GetLabel(kMaterialLabel).SetLabelNumb(material->GetContain());
    const int pos = JiangHunUpdateLevelPos(static_cast<int>(material->GetExcelID()));
    CExcelTableMng* tooltips = JiangHunTable(ETT_EFFECT_TOOLTIPS);
    CExcelTableMng* subEffects = JiangHunTable(ETT_SUB_EFFECT);
    if (pos < 0 || pos >= kJiangHunPositions || !JiangHunTable(ETT_JIANGHUN_UPDATE_LEVEL) || !tooltips || !subEffects)
        return;
    m_nPos = pos;
    m_nCount = SoulCount(*soul, pos);
    GetLabel(kCountLabel)
        .SetCaption((CaptionText(kCaptionTimes, u"强化次数:") + FormatUpgradeNumbers("%d", m_nCount)).c_str());
    const int cost = StepCost(material->GetExcelID(), m_nCount + 1);
    m_nCost = cost < 0 ? 0 : cost;
    GetLabel(kCostLabel)
        .SetCaption(cost < 0 ? u""
                             : (CaptionText(kCaptionCost, u"消耗数量:") + FormatUpgradeNumbers("%d", cost)).c_str());
    const int effect = soul->m_nEffectID[pos];
    const int tipRow = tooltips->FindLn(0, effect);
    if (tipRow < 0) return;
    int kind = 0;
    int prop = 0;
    float base = 0.0f;
    float growth = 0.0f;
    const int subRow = subEffects->FindLn(0, effect);
    if (subRow >= 0)
    {
        subEffects->Get(subRow, 1, kind, 0);
        subEffects->Get(subRow, 3, base, 0.0f);
        subEffects->Get(subRow, 4, growth, 0.0f);
        subEffects->Get(subRow, 5, prop, 0);
    }
    const float value =
        soul->CalculateEffectValue(kind, soul->m_nEffectLevel[pos], static_cast<signed char>(soul->m_cEffectSeed[pos]),
                                   base, growth, prop, pos, effect, soul->m_byFlag[0]);
    CKVStringW line;
    FormatEffectAttribText(tooltips, tipRow, value, line);
    const char16_t* text = line.GetString();
    GetLabel(kEffectLabel)
        .SetCaption((std::u16string(CaptionText(kCaptionEffect, u"附加效果:")) + (text ? text : u"")).c_str());
}

void CNUIJiangHunUpdateLevelDlg::DoLevelUp()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* soul = data ? data->GetPDItem(kPanel, 0, 0) : nullptr;
    if (!soul) return;
    SPDItem* material = data->GetPDItem(kPanel, 1, 0);
    const int pos = material ? JiangHunUpdateLevelPos(static_cast<int>(material->GetExcelID())) : -1;
    if (pos < 0 || pos >= kJiangHunPositions)
    {
        ForgeBall(CaptionText(kCaptionBoostNoPiece, u"没有放入待强化的装备"));
        return;
    }
    const int count = SoulCount(*soul, pos);
    for (int k = 0; k < kJiangHunPositions; ++k)
        if (count + 1 - SoulCount(*soul, k) >= 2)
        {
            ForgeBall(CaptionText(kCaptionSpiritUnfit, u"将魂属性不符合升级条件"));
            return;
        }
    if (!JiangHunTable(ETT_JIANGHUN_UPDATE_LEVEL))
    {
        ForgeBall(CaptionText(kCaptionSpiritTable, u"将魂属升级表错误"));
        return;
    }
    const int cost = StepCost(material->GetExcelID(), count + 1);
    if ((cost < 0 ? 0 : cost) <= material->GetContain())
        SYS_Message(kLevelUpRequest, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
    else
        ForgeBall(CaptionText(kCaptionSpiritFewStuff, u"将魂材料数量不足"));
}
