#include "client/items/NUIFaBaoDlg.h"
#include "client/items/NUIEquipForgePage.h"

#include "base/tables/ExcelTableMng.h"
#include "client/items/UpgradeWindowFuncs.h"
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
            return u"强化度清除成功";
        case 30:
            return u"大成功";
        case 33:
            return u"品质升级";
        default:
            return u"强化成功";
    }
}

const char16_t* FaBaoFailureText(int code)
{
    switch (code)
    {
        case 1:
            return u"升级成功";
        case 6:
            return u"合成失败";
        case 9:
            return u"没有放入待强化的装备";
        case 10:
            return u"没有强化材料";
        case 24:
            return u" 没有足够的点数";
        case 27:
            return u"先放上装备,再清除其培养度";
        case 28:
            return u"先放入待强化装备和强化材料";
        case 29:
            return u"异常错误";
        case 41:
            return u"级别达到相应品级的满级，请合成到更高品级";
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

int CNUIFaBaoDlg::SlotOfChild(int child) const
{
    for (int i = 0; i < kCells; ++i)
        if (kCellPictures[i] == child) return i;
    return -1;
}

CUIWndBase* CNUIFaBaoDlg::NewWndBase(DWORD kind, int number)
{
    const int slot = SlotOfChild(number);
    if (kind == 12 && slot >= 0) return &m_Cells[static_cast<size_t>(slot)];
    return CUIWndDialog::NewWndBase(kind, number);
}

int CNUIFaBaoDlg::Create()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("NUI_FABAO", 0, 0)) return 0;
    SetAlphaFillFlag(0);
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    if (!GetUpgradeChild(*this, kCloseButton, 1) || !GetUpgradeChild(*this, kActionButton, 1)) return 0;
    for (int i = 0; i < kCells; ++i)
        if (GetChild(kCellPictures[i]) != &m_Cells[static_cast<size_t>(i)] ||
            !GetUpgradeChild(*this, kCellLabels[i], 11))
            return 0;
    for (int id : {kExpLabel, kGainLabel, kInfoLabel, kNameLabel, kGradeLabel, kStatusLabel, kTitleLabel})
        if (!GetUpgradeChild(*this, id, 11)) return 0;
    GetButton(kActionButton).SetCaption(u"升级");
    for (int i = 0; i < kCells; ++i)
    {
        CUICtrlLabel& label = GetLabel(static_cast<DWORD>(kCellLabels[i]));
        label.SetAlignment(1);
        label.SetCaption(i == 0 ? u"道具" : u"材料");
        InitUpgradeCell(m_Cells[static_cast<size_t>(i)], i);
    }
    GetLabel(kCellLabels[0]).RegistryWindow();
    GetLabel(kCellLabels[0]).SetPanel(203, 0, 0);
    GetLabel(kCellLabels[1]).RegistryWindow();
    for (int id : {kExpLabel, kGainLabel})
    {
        GetLabel(static_cast<DWORD>(id)).SetFont(0);
        GetLabel(static_cast<DWORD>(id)).SetTextColor(kFaBaoNumberColor);
    }
    GetLabel(kInfoLabel).SetAlignment(0);
    GetLabel(kInfoLabel).SetCaption(Quillet_GetStringW(kFaBaoInfoText));
    GetLabel(kNameLabel).SetAlignment(0);
    GetLabel(kNameLabel).SetCaption(u"名称:");
    GetLabel(kGradeLabel).SetAlignment(0);
    GetLabel(kGradeLabel).SetCaption(u"等级:");
    GetLabel(kStatusLabel).SetAlignment(0);
    GetLabel(kTitleLabel).SetAlignment(1);
    GetLabel(kTitleLabel).SetCaption(u"法宝升级");
    GetLabel(kTitleLabel).SetTextColor(kFaBaoTitleColor);
    m_bCreated = 1;
    CUIWndDialog::ShowWindow(0);
    return 1;
}

void CNUIFaBaoDlg::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
}

void CNUIFaBaoDlg::ClearHighlights()
{
    for (CUICtrlPicTreasure& cell : m_Cells) cell.SetHighlightColor(0);
}

void CNUIFaBaoDlg::MouseOn(LONG x, LONG y, LONG wheel)
{
    ClearHighlights();
    CPlayerData* data = CPlayerData::GetPlayerData();
    const int slot = SlotOfChild(GetActiveChildWndIndex());
    if (!data || slot < 0) return;
    if (ColourUpgradeCell(*data, m_Cells[static_cast<size_t>(slot)], kPanel, slot)) CUIWndDialog::MouseOn(x, y, wheel);
}

void CNUIFaBaoDlg::MouseOut()
{
    ClearHighlights();
    CUIWndDialog::MouseOut();
}

void CNUIFaBaoDlg::ShowWindow(int show)
{
    if (!m_bCreated) return;
    if (show)
    {
        for (int i = 0; i < kCells; ++i) RefreshSlots(i, 0);
        RefreshInfo();
        if (!IsRender()) CUIWndDialog::ShowWindow(1);
    }
    else if (IsRender())
        CUIWndDialog::ShowWindow(0);
}

void CNUIFaBaoDlg::RefreshSlots(int x, int y)
{
    if (!m_bCreated || x < 0 || x >= kCells) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* item = data ? data->GetPDItem(kPanel, x, y) : nullptr;
    CUICtrlPicTreasure& cell = m_Cells[static_cast<size_t>(x)];
    CUICtrlLabel& label = GetLabel(static_cast<DWORD>(kCellLabels[x]));
    if (item)
    {
        cell.SetItem(item, 1);
        label.SetRenderState(0);
    }
    else
    {
        cell.Clear();
        label.SetRenderState(1);
    }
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
        GetLabel(kNameLabel).SetCaption(u"名称:");
        GetLabel(kGradeLabel).SetCaption(u"等级:");
        m_nValue = 0;
        return;
    }
    const char16_t* name = treasure->GetName();
    m_strName = name ? name : u"";
    GetLabel(kNameLabel).SetCaption((u"名称:" + m_strName).c_str());
    m_nValue = treasure->m_nScroll[kFaBaoDegreeWord];
    CExcelTableMng* expTable = FaBaoTable(ETT_FABAO_EXP);
    CExcelTableMng* cpTable = FaBaoTable(ETT_SCROLL_CP);
    if (!expTable || !cpTable) return;
    int cap = 0;
    m_nGrade = GetTreasureGrade(treasure->GetExcelID(), cap);
    m_strGrade = FormatUpgradeNumbers("%d", m_nGrade);
    GetLabel(kGradeLabel).SetCaption((u"等级:" + m_strGrade).c_str());
    const int row = expTable->FindLn(1, static_cast<int>(treasure->GetExcelID()));
    if (row >= 0) expTable->Get(row, 2, cap, cap);
    GetLabel(kExpLabel).SetCaption(
        (u"当前经验:" + FormatUpgradeNumbers("%d/%d", treasure->m_nScroll[kFaBaoExpWord], cap)).c_str());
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
    GetLabel(kGainLabel).SetCaption((u"得到经验:" + FormatUpgradeNumbers("%d", m_nGain)).c_str());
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
}

void CNUIFaBaoDlg::OnNotice(int result, int code, int)
{
    result &= 0xFFFF;
    code &= 0xFFFF;
    if (result == 1)
    {
        ShowUpgradeBall(FaBaoSuccessText(code));
        if (code == 25)
        {
            m_nValue = 0;
            if (m_bCreated) GetLabel(kStatusLabel).SetCaption(u"冷却:");
        }
    }
    else if (result == 0)
    {
        if (const char16_t* text = FaBaoFailureText(code)) ShowUpgradeBall(text);
    }
    RefreshInfo();
}

void CNUIFaBaoDlg::Click(DWORD button, LONG x, LONG y)
{
    if (!ForgeSharedClickPassed()) return;
    const int child = GetActiveChildWndIndex();
    if (child == kCloseButton) ShowWindow(0);
    CPlayerData* data = CPlayerData::GetPlayerData();
    CSoldier* player = GetUpgradePlayer();
    if (!data || !player) return;
    const int slot = SlotOfChild(child);
    const bool guarded = child == kActionButton || slot == 0 || slot == 1;
    if (guarded && !PassUpgradeGuards(*player, kSoulGuardTexts)) return;
    if (child == kActionButton)
        DoUpgrade();
    else if (slot >= 0)
    {
        MoveUpgradeCellItem(*data, m_Cells[static_cast<size_t>(slot)], kPanel, slot);
        RefreshInfo();
    }
    CUIWndDialog::Click(button, x, y);
}
