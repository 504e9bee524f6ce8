#include "client/items/forge/NUIFaBaoDlg.h"
#include "client/items/forge/NUIEquipForgePage.h"

#include "base/tables/ExcelTableMng.h"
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
CNUIFaBaoDlg* g_pFaBaoDlg = nullptr;

constexpr DWORD kFaBaoInfoText = 53850;
constexpr DWORD kFaBaoTitleColor = 0xFF00FFFFu;
constexpr DWORD kFaBaoNumberColor = 0xFF33AA33u;

// The treasure's experience and strengthening degree in its scroll words.
constexpr int kFaBaoTextLabels[] = {CNUIFaBaoDlg::kExpLabel,  CNUIFaBaoDlg::kGainLabel,  CNUIFaBaoDlg::kInfoLabel,
                                    CNUIFaBaoDlg::kNameLabel, CNUIFaBaoDlg::kGradeLabel, CNUIFaBaoDlg::kStatusLabel,
                                    CNUIFaBaoDlg::kTitleLabel};

constexpr int kFaBaoDegreeWord = 0;
constexpr int kFaBaoExpWord = 4;

constexpr int kFaBaoGrade15[6] = {431565, 431580, 431595, 431610, 431625, 431640};
constexpr int kFaBaoCapsA[5] = {4000000, 7000000, 13000000, 20000000, 30000000};
constexpr int kFaBaoCapsB[5] = {34000000, 38000000, 42000000, 46000000, 90000000};

const char16_t* FaBaoSuccessText(int code)
{
    switch (code)
    {
        case 25:
            return CaptionText(kCaptionCleared, u"强化度清除成功");
        case 30:
            return CaptionText(kCaptionGreatSuccess, u"大成功");
        case 33:
            return CaptionText(kCaptionGradeRaised, u"品质升级");
        default:
            return CaptionText(kCaptionBoosted, u"强化成功");
    }
}

const char16_t* FaBaoFailureText(int code)
{
    switch (code)
    {
        case 1:
            return CaptionText(kCaptionLevelledUp, u"升级成功");
        case 6:
            return CaptionText(kCaptionCombineFailed, u"合成失败");
        case 9:
            return CaptionText(kCaptionBoostNoPiece, u"没有放入待强化的装备");
        case 10:
            return CaptionText(kCaptionBoostNoStuff, u"没有强化材料");
        case 24:
            return CaptionText(kCaptionNoPoints, u" 没有足够的点数");
        case 27:
            return CaptionText(kCaptionClearNeedsPiece, u"先放上装备,再清除其培养度");
        case 28:
            return CaptionText(kCaptionBoostNeedsBoth, u"先放入待强化装备和强化材料");
        case 29:
            return CaptionText(kCaptionUnexpected, u"异常错误");
        case 41:
            return CaptionText(kCaptionGradeFull, u"级别达到相应品级的满级，请合成到更高品级");
        default:
            return nullptr;
    }
}

CExcelTableMng* FaBaoTable(int type)
{
    CExcelTableMng* table = GetExcelTextTableFromType(static_cast<ENUM_EXCELTEXTTABLETYPE>(type), nullptr);
    return table && table->IsLoaded() ? table : nullptr;
}
}  // namespace

CNUIFaBaoDlg::CNUIFaBaoDlg()
    : CUpgradeCellWindow({.layout = "NUI_FABAO",
                          .panel = kPanel,
                          .cells = kCellPictures,
                          .labels = kCellLabels,
                          .action = kActionButton,
                          .texts = kFaBaoTextLabels})
{
    g_pFaBaoDlg = this;
}

CNUIFaBaoDlg::~CNUIFaBaoDlg()
{
    if (g_pFaBaoDlg == this) g_pFaBaoDlg = nullptr;
}

CNUIFaBaoDlg* CNUIFaBaoDlg::GetInstance()
{
    return g_pFaBaoDlg;
}

int CNUIFaBaoDlg::Create()
{
    if (m_bCreated) return 1;
    if (!OpenLayout()) return 0;
    CaptionUpgradeControls();
    for (int id : {kExpLabel, kGainLabel})
    {
        GetLabel(static_cast<DWORD>(id)).SetFont(0);
        GetLabel(static_cast<DWORD>(id)).SetTextColor(kFaBaoNumberColor);
    }
    GetLabel(kInfoLabel).SetCaptionStyle(0);
    GetLabel(kInfoLabel).SetCaption(Quillet_GetStringW(kFaBaoInfoText));
    GetLabel(kNameLabel).SetCaptionStyle(0);
    GetLabel(kNameLabel).SetCaption(CaptionText(kCaptionName, u"名称:"));
    GetLabel(kGradeLabel).SetCaptionStyle(0);
    GetLabel(kGradeLabel).SetCaption(CaptionText(kCaptionLevel, u"等级:"));
    GetLabel(kStatusLabel).SetCaptionStyle(0);
    GetLabel(kTitleLabel).SetCaptionStyle(1);
    GetLabel(kTitleLabel).SetCaption(CaptionText(kCaptionTreasureUpgrade, u"法宝升级"));
    GetLabel(kTitleLabel).SetTextColor(kFaBaoTitleColor);
    FinishCreate();
    return 1;
}

bool CNUIFaBaoDlg::IsGuardedChild(int child) const
{
    const int slot = SlotOfChild(child);
    return child == kActionButton || slot == 0 || slot == 1;
}

int CNUIFaBaoDlg::GetTreasureGrade(DWORD excelID, int& cap)
{
    const int id = static_cast<int>(excelID);
    cap = 0;
    for (int known : kFaBaoGrade15)
        if (id == known)
        {
            cap = 2500000;
            return 15;
        }
    if (id >= 431692 && id < 431692 + 15)
    {
        const int r = (id - 431692) % 5;
        cap = kFaBaoCapsA[r];
        return 16 + r;
    }
    if (id >= 431745 && id < 431745 + 15)
    {
        const int r = (id - 431745) % 5;
        cap = kFaBaoCapsB[r];
        return 21 + r;
    }
    if (id >= 590072 && id < 590072 + 80)
    {
        const int r = (id - 590072) % 8;
        if (r <= 6) return 2 + r;
    }
    return 1;
}

void CNUIFaBaoDlg::RefreshInfo()
{
    if (!m_bCreated) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* treasure = data ? data->GetPDItem(kPanel, 0, 0) : nullptr;
    if (!treasure)
    {
        GetLabel(kExpLabel).SetCaption(u"");
        GetLabel(kGainLabel).SetCaption(u"");
        m_strName.clear();
        m_strGrade.clear();
        GetLabel(kNameLabel).SetCaption(CaptionText(kCaptionName, u"名称:"));
        GetLabel(kGradeLabel).SetCaption(CaptionText(kCaptionLevel, u"等级:"));
        m_nValue = 0;
        return;
    }
    const char16_t* name = treasure->GetName();
    m_strName = name ? name : u"";
    GetLabel(kNameLabel).SetCaption((CaptionText(kCaptionName, u"名称:") + m_strName).c_str());
    m_nValue = treasure->m_nScroll[kFaBaoDegreeWord];
    CExcelTableMng* expTable = FaBaoTable(ETT_FABAO_EXP);
    CExcelTableMng* cpTable = FaBaoTable(ETT_SCROLL_CP);
    if (!expTable || !cpTable) return;
    int cap = 0;
    m_nGrade = GetTreasureGrade(treasure->GetExcelID(), cap);
    m_strGrade = FormatUpgradeNumbers("%d", m_nGrade);
    GetLabel(kGradeLabel).SetCaption((CaptionText(kCaptionLevel, u"等级:") + m_strGrade).c_str());
    const int row = expTable->FindLn(1, static_cast<int>(treasure->GetExcelID()));
    if (row >= 0) expTable->Get(row, 2, cap, cap);
    GetLabel(kExpLabel).SetCaption((CaptionText(kCaptionExperience, u"当前经验:") +
                                    FormatUpgradeNumbers("%d/%d", treasure->m_nScroll[kFaBaoExpWord], cap))
                                       .c_str());
    m_nGain = 0;
    for (int slot = 1; slot < kCells; ++slot)
    {
        const SPDItem* item = data->GetPDItem(kPanel, slot, 0);
        if (!item) continue;
        const int cp = cpTable->FindLn(0, static_cast<int>(item->GetExcelID()));
        if (cp < 0) continue;
        float value = 0.0f;
        int type = 1;
        cpTable->Get(cp, 1, value, 0.0f);
        cpTable->Get(cp, 2, type, 1);
        if (type == 1) value *= 1.5f;
        m_nGain = static_cast<int>(static_cast<float>(m_nGain) + value);
    }
    GetLabel(kGainLabel)
        .SetCaption((CaptionText(kCaptionGainedExp, u"得到经验:") + FormatUpgradeNumbers("%d", m_nGain)).c_str());
}

void CNUIFaBaoDlg::DoUpgrade()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    bool material = false;
    for (int slot = 1; data && slot < kCells && !material; ++slot)
        material = data->GetPDItem(kPanel, slot, 0) != nullptr;
    if (!data || !data->GetPDItem(kPanel, 0, 0) || !material)
    {
        OnNotice(0, 10, 0);
        return;
    }
    SYS_Message(kUpgradeRequest, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
    m_Awaited.Asked();
}

void CNUIFaBaoDlg::OnNotice(int result, int code, int)
{
    result &= 0xFFFF;
    code &= 0xFFFF;
    if (result == 1)
    {
        ForgeBall(FaBaoSuccessText(code));
        if (code == 25)
        {
            m_nValue = 0;
            if (m_bCreated) GetLabel(kStatusLabel).SetCaption(CaptionText(kCaptionCool, u"冷却:"));
        }
    }
    else if (result == 0)
    {
        if (const char16_t* text = FaBaoFailureText(code)) ForgeBall(text);
    }
    RefreshInfo();
}
