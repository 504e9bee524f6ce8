#include "client/items/forge/NUIEquipConsolidateDlg.h"

#include <new>

#include "base/tables/ExcelTableMng.h"
#include "client/common/CaptionTexts.h"
#include "client/common/CheckedFormatW.h"
#include "client/common/ClientAccessors.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/items/EquipCaptionTexts.h"
#include "client/items/forge/NUIEquipForgeGroup.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/functions/KVFunc_Switch.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlLabel.h"
#include "win32/clock.h"

namespace
{
CNUIEquipConsolidateDlg* g_pConsolidateDlg = nullptr;

constexpr SForgeText kScrollNothingToClear = {kCaptionNothingToClear, u"没有装备不需要清除强化度"};
constexpr int kScrollPrices = 10;

CNUIEquipForgePage::SConfig ConsolidateConfig()
{
    CNUIEquipForgePage::SConfig c{};
    c.layout = "NUI_SCROLL_CONSOL";
    c.page = 3;
    c.panel = 28;
    c.cells = {102, 103, 104, 105, 106, 107, 108};
    c.placeholders = {95, 96, 97, 98, 99, 100, 101};
    const int tabs[5] = {36, 35, 37, 38, 39};
    for (int i = 0; i < 5; ++i) c.tabs[i] = tabs[i];
    c.action = CNUIEquipConsolidateDlg::kAction;
    c.guards = kSoulGuardTexts;
    c.clickRate = &ForgeSharedClickRate();
    c.baseMouseOn = CNUIEquipForgePage::kBaseMouseOnAfterColour;
    c.baseMouseOut = 1;
    return c;
}

// A cell of a table, by the row whose column 0 holds `key`; `def` without that row.
template <class V>
V ScrollCell(CExcelTableMng* table, int key, int col, V def)
{
    const int row = table->FindLn(0, key);
    if (row < 0) return def;
    V out = def;
    table->Get(row, col, out, def);
    return out;
}

SForgeText ScrollFailureText(int code)
{
    static constexpr struct
    {
        int code;
        SForgeText text;
    } kRows[] = {
        {9, {kCaptionBoostNoPiece, u"没有放入待强化的装备"}},
        {10, {kCaptionBoostNoStuff, u"没有强化材料"}},
        {24, {kCaptionNoPoints, u" 没有足够的点数"}},
        {26, {kCaptionClearFailed, u"强化度清除失败"}},
        {27, {kCaptionClearNeedsPiece, u"先放上装备,再清除其培养度"}},
        {28, {kCaptionBoostNeedsBoth, u"先放入待强化装备和强化材料"}},
        {29, {kCaptionUnexpected, u"异常错误"}},
        {32, {kCaptionScrollFull, u"卷轴已满级不需要再强化"}},
        {40, {kCaptionBoostCooling, u"处于冷却状态不能强化"}},
        {41, {kCaptionGradeFull, u"级别达到相应品级的满级，请合成到更高品级"}},
    };
    for (const auto& r : kRows)
        if (r.code == code) return r.text;
    return {kCaptionCombineFailed, u"合成失败"};
}

SForgeText ScrollSuccessText(int code)
{
    switch (code)
    {
        case 25:
            return {kCaptionCleared, u"强化度清除成功"};
        case 30:
            return {kCaptionGreatSuccess, u"大成功"};
        case 31:
            return {kCaptionScrollAtFull, u"卷轴满级"};
        case 33:
            return {kCaptionGradeRaised, u"品质升级"};
        default:
            return {kCaptionBoosted, u"强化成功"};
    }
}
}  // namespace

std::u16string ConcatText(const char16_t* text, const char16_t* string)
{
    std::u16string out = text ? text : u"";
    if (string) out += string;
    return out;
}

CNUIEquipConsolidateDlg::CNUIEquipConsolidateDlg() : CNUIEquipForgePage(ConsolidateConfig())
{
    g_pConsolidateDlg = this;
}

CNUIEquipConsolidateDlg::~CNUIEquipConsolidateDlg()
{
    if (g_pConsolidateDlg == this) g_pConsolidateDlg = nullptr;
}

CNUIEquipConsolidateDlg* CNUIEquipConsolidateDlg::GetInstance()
{
    return g_pConsolidateDlg;
}

int CNUIEquipConsolidateDlg::ScrollDegree(const SPDItem* item)
{
    return item->m_nScroll[0];
}

int CNUIEquipConsolidateDlg::ScrollCoolMinutes(const SPDItem* item)
{
    return item->m_nScroll[1];
}

int CNUIEquipConsolidateDlg::ScrollCoolFlag(const SPDItem* item)
{
    return item->m_nScroll[2];
}

int CNUIEquipConsolidateDlg::ScrollLevel(const SPDItem* item)
{
    return item->m_nScroll[3];
}

int CNUIEquipConsolidateDlg::ScrollExperience(const SPDItem* item)
{
    return item->m_nScroll[4];
}

int CNUIEquipConsolidateDlg::OnCreated()
{
    if (!GetChild(kClearButton) || GetChild(kClearButton)->GetWndStyle() != 1) return 0;
    for (int label = kExpLabel; label <= kCoolLabel; ++label)
        if (label != kClearButton && (!GetChild(label) || GetChild(label)->GetWndStyle() != 11)) return 0;
    GetButton(kAction).SetCaption(CaptionText(kCaptionBoost, u"强化"));
    GetButton(kClearButton).SetCaption(CaptionText(kCaptionClear, u"清除"));
    CUICtrlLabel& first = GetLabel(95);
    first.SetCaption(Quillet_GetStringW(2151));
    first.RegistryWindow();
    first.SetRenderState(0);
    first.SetPanel(194, 0, 0);
    for (DWORD id = 96; id <= 101; ++id) GetLabel(id).SetCaption(CaptionText(kCaptionBoostStuff, u"\t强化\n道具"));
    for (DWORD id : {kExpLabel, kGainLabel})
    {
        GetLabel(id).SetFont(0);
        GetLabel(id).SetTextColor(0xFF33AA33u);
    }
    for (int id : {kInfoLabel, kNameLabel, kLevelLabel, kDegreeCaption})
        GetLabel(static_cast<DWORD>(id)).SetCaptionStyle(0);
    for (int id : {kDegreeLabel, kCoolLabel}) GetLabel(static_cast<DWORD>(id)).SetCaptionStyle(1);
    GetLabel(kInfoLabel).SetCaption(Quillet_GetStringW(53636));
    GetLabel(kNameLabel).SetCaption(CaptionText(kCaptionName, u"名称:"));
    GetLabel(kLevelLabel).SetCaption(CaptionText(kCaptionLevel, u"等级:"));
    GetLabel(kDegreeCaption).SetCaption(CaptionText(kCaptionBoostDegree, u"强化度:"));
    GetLabel(kCoolLabel).SetCaption(CaptionText(kCaptionCool, u"冷却:"));
    return 1;
}

void CNUIEquipConsolidateDlg::AfterRefreshSlot(int)
{
    SPDItem* scroll = Slot(0);
    if (!scroll || !IsScrollItem(scroll->GetExcelID())) return;
    m_nCoolMinutes = ScrollCoolMinutes(scroll);
    GetLabel(kDegreeLabel).SetCaption(FormatCheckedW(u"%d", {FmtInt(ScrollDegree(scroll))}).c_str());
}

void CNUIEquipConsolidateDlg::RefreshInfo(int slot)
{
    if (!m_bCreatedDlg) return;
    SPDItem* scroll = Slot(0);
    if (!scroll)
    {
        GetLabel(kExpLabel).SetCaption(u"");
        GetLabel(kGainLabel).SetCaption(u"");
        m_strName.clear();
        m_strLevel.clear();
        GetLabel(kNameLabel).SetCaption(CaptionText(kCaptionName, u"名称:"));
        GetLabel(kLevelLabel).SetCaption(CaptionText(kCaptionLevel, u"等级:"));
        m_nDegree = m_nCoolFlag = 0;
        GetLabel(kCoolLabel).SetCaption(CaptionText(kCaptionCool, u"冷却:"));
        m_nCoolMinutes = 0;
        m_dwCoolEnd = 0;
        return;
    }
    m_strName = scroll->GetName() ? scroll->GetName() : u"";
    m_nScrollLevel = ScrollLevel(scroll);
    m_strLevel = FormatCheckedW(u"%d", {FmtInt(m_nScrollLevel)});
    GetLabel(kNameLabel).SetCaption(ConcatText(CaptionText(kCaptionName, u"名称:"), m_strName.c_str()).c_str());
    GetLabel(kLevelLabel).SetCaption(ConcatText(CaptionText(kCaptionLevel, u"等级:"), m_strLevel.c_str()).c_str());
    m_nDegree = ScrollDegree(scroll);
    m_nCoolFlag = ScrollCoolFlag(scroll);
    GetLabel(kDegreeLabel).SetCaption(FormatCheckedW(u"%d", {FmtInt(m_nDegree)}).c_str());
    if (ScrollCoolMinutes(scroll) != -1 && slot == 0)
    {
        m_nCoolMinutes = ScrollCoolMinutes(scroll);
        m_dwCoolEnd = GetTickCount() + static_cast<DWORD>(m_nCoolMinutes) * 60000u;
    }
    CExcelTableMng* consolidate = GetExcelTextTableFromType(ETT_SCROLL_CONSOLIDATE, nullptr);
    CExcelTableMng* experience = GetExcelTextTableFromType(ETT_SCROLL_EXPERIENCE, nullptr);
    CExcelTableMng* points = GetExcelTextTableFromType(ETT_SCROLL_CP, nullptr);
    if (!consolidate || !experience || !points) return;
    const int id = static_cast<int>(scroll->GetExcelID());
    const int type = ScrollCell(consolidate, id, 1, 1);
    const int key = ScrollCell(consolidate, id, 2, -1);
    const int needed = key != -1 ? ScrollCell(experience, key * 10, 1, 0) : 0;
    GetLabel(kExpLabel).SetCaption(
        FormatCheckedW(u"%d/%d", {FmtInt(ScrollExperience(scroll)), FmtInt(needed)}).c_str());
    m_nGain = 0;
    for (int x = 1; x <= 6; ++x)
    {
        SPDItem* item = Slot(x);
        if (!item || points->FindLn(0, static_cast<int>(item->GetExcelID())) < 0) continue;
        float value = ScrollCell(points, static_cast<int>(item->GetExcelID()), 1, 0.0f);
        if (ScrollCell(points, static_cast<int>(item->GetExcelID()), 2, 1) == type) value *= 1.5f;
        m_nGain = static_cast<int>(static_cast<float>(m_nGain) + value);
    }
    GetLabel(kGainLabel).SetCaption(FormatCheckedW(CaptionText(kCaptionGain, u"得到:%d"), {FmtInt(m_nGain)}).c_str());
}

void CNUIEquipConsolidateDlg::Render(LONG x, LONG y)
{
    CNUIEquipForgePage::Render(x, y);
    if (!m_bCreatedDlg || !Slot(0)) return;
    CUICtrlLabel& cool = GetLabel(kCoolLabel);
    if (m_nCoolMinutes == -1 || m_nCoolMinutes == 0 || m_nDegree < 1)
    {
        cool.SetCaption(CaptionText(kCaptionCool, u"冷却:"));
        return;
    }
    const DWORD now = GetTickCount();
    const int left = static_cast<int32_t>(m_dwCoolEnd - now) > 0 ? static_cast<int>((m_dwCoolEnd - now) / 1000) : 0;
    cool.SetCaption(FormatCheckedW(CaptionText(kCaptionCoolTime, u"冷却:\n%02d:%02d:%02d"),
                                   {FmtInt(left / 3600), FmtInt((left / 60) % 60), FmtInt(left % 60)})
                        .c_str());
}

void CNUIEquipConsolidateDlg::OnAction()
{
    DoConsolidate();
    SyncClearCount();
}

void CNUIEquipConsolidateDlg::SyncClearCount()
{
    CSoldier* player = ForgeCurrentSoldier();
    if (!player) return;
    const uint32_t record = static_cast<uint32_t>(player->GetConsolClearInfo());
    int today = static_cast<int>(record & 0xFFFFu);
    if (static_cast<int>(record >> 16) != (GetToday() & 0xFFFF))
    {
        today = 0;
        m_byClearCount = 0;
    }
    if (m_byClearCount == 0 && today != 0) m_byClearCount = static_cast<uint8_t>(today > 255 ? 255 : today);
}

int CNUIEquipConsolidateDlg::GetClearPrice() const
{
    const int n = m_byClearCount < kScrollPrices ? m_byClearCount : kScrollPrices - 1;
    return gFormulaParaSet.SCROLLSYS.ClearConsolidateNP[n];
}

bool CNUIEquipConsolidateDlg::OnOtherClick(int child)
{
    SyncClearCount();
    if (child != kClearButton) return false;
    const int price = GetClearPrice();
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || static_cast<int64_t>(data->GetMoneyPoint()) <= price)
    {
        OnNotice(0, 24, 0);
        return false;
    }
    if (m_byClearCount > kScrollPrices) m_byClearCount = kScrollPrices;
    if (!Slot(0))
    {
        ForgeBall(kScrollNothingToClear);
        return false;
    }
    CUICtrlMessageBox* box = ShowMessageBoxEx(
        nullptr,
        FormatCheckedW(CaptionText(kCaptionClearAsk, u"您是否需要消耗%d点数清空强化度"), {FmtInt(price)}).c_str(),
        nullptr, 0);
    if (!box) return false;
    box->ClearOnOKFunction();
    box->SetOnOKFunction(new (std::nothrow) CCtrlMessageBoxMessage_0<CNUIEquipConsolidateDlg>(
        this, &CNUIEquipConsolidateDlg::ClearConsolidation));
    return false;
}

void CNUIEquipConsolidateDlg::ClearConsolidation()
{
    CSoldier* player = ForgeCurrentSoldier();
    if (!player) return;
    const uint32_t record = static_cast<uint32_t>(player->GetConsolClearInfo());
    uint32_t day = record >> 16;
    uint32_t count = record & 0xFFFFu;
    const uint32_t today = static_cast<uint32_t>(GetToday()) & 0xFFFFu;
    if (day != today)
    {
        day = today;
        count = 0;
    }
    SPDItem* scroll = Slot(0);
    if (!scroll) return ForgeBall(kScrollNothingToClear);
    if (ScrollDegree(scroll) == 0) return ForgeBall(CaptionText(kCaptionBoostZero, u"装备强化度为0不需要清除"));
    ++count;
    m_byClearCount = static_cast<uint8_t>(count > 255 ? 255 : count);
    player->SetConsolClearInfo(static_cast<int32_t>((day << 16) | (count & 0xFFFFu)));
    SYS_Message(kClearRequest, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
    m_Awaited.Asked();
}

void CNUIEquipConsolidateDlg::DoConsolidate()
{
    SPDItem* scroll = Slot(0);
    bool anyItem = false;
    for (int x = 1; x <= 6; ++x) anyItem = anyItem || Slot(x);
    if (!scroll || !anyItem) return OnNotice(0, 10, 0);
    if (ScrollCoolFlag(scroll)) return OnNotice(0, 40, 0);
    if (!ForgeBagHasRoom(1, 3)) return;
    SYS_Message(kRequest, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
    m_Awaited.Asked();
}

void CNUIEquipConsolidateDlg::OnNotice(int result, int code, int)
{
    result &= 0xFFFF;
    code &= 0xFFFF;
    if (result == 1)
    {
        ForgeBall(ScrollSuccessText(code));
        if (code == 25)
        {
            m_nDegree = 0;
            m_nCoolMinutes = 0;
            m_nCoolFlag = 0;
            if (m_bCreatedDlg)
            {
                GetLabel(kDegreeLabel).SetCaption(u"0");
                GetLabel(kCoolLabel).SetCaption(CaptionText(kCaptionCool, u"冷却:"));
            }
        }
    }
    else if (result == 0)
        ForgeBall(ScrollFailureText(code));
    RefreshInfo(result == 0 ? 1 : 0);
}
