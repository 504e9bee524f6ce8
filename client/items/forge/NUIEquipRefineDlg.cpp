#include "client/items/forge/NUIEquipRefineDlg.h"

#include <new>

#include "client/common/CheckedFormatW.h"
#include "client/common/ClientAccessors.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/items/forge/NUIEquipForgeGroup.h"
#include "objects/playerdata/PDItem.h"
#include "quillet/TextRes.h"
#include "rules/functions/forge/KVFunc_EquipPromote.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlLabel.h"

namespace
{
CNUIEquipRefineDlg* g_pRefineDlg = nullptr;

constexpr int kRefineEquipGroupCol = 90;
constexpr int kRefineClassCol = 91;
constexpr int kRefineTopLevel = 19;
constexpr int kRefineSecondClass = 6;
constexpr DWORD kRefineGuardItem = 430399;
constexpr DWORD kRefineGuardItemSecond = 430563;

CNUIEquipForgePage::SConfig RefineConfig()
{
    CNUIEquipForgePage::SConfig c{};
    c.layout = "NUI_EQUIP_REFINE";
    c.page = 0;
    c.panel = 25;
    c.cells = {102, 103, 104, 105, 106, 107, 108};
    c.placeholders = {95, 96, 97, 98, 99, 100, 101};
    const int tabs[5] = {36, 35, 37, 38, 39};
    for (int i = 0; i < 5; ++i) c.tabs[i] = tabs[i];
    c.action = CNUIEquipRefineDlg::kAction;
    c.guards.dead = {45401, nullptr};
    c.guards.playerTrade = {45402, nullptr};
    c.pending = 1;
    c.effects = 1;
    return c;
}

bool IsForgeEquipKind(const SPDItem* item)
{
    return item->GetType() >= 9 && item->GetType() <= 16;
}

int RefineClassOf(const SPDItem* equip)
{
    return GetItemExcelDataInt(static_cast<int32_t>(equip->GetExcelID()), kRefineClassCol, -1);
}

// The code of the refusals by result 0.
DWORD RefineFailureText(int code)
{
    static constexpr struct
    {
        int code;
        DWORD text;
    } kRows[] = {{0, 45405},  {1, 45406},  {3, 45407},  {5, 45404},  {7, 45408},  {9, 45409},  {10, 45410}, {12, 45411},
                 {13, 45403}, {14, 45412}, {16, 45413}, {17, 45414}, {19, 45415}, {20, 45416}, {21, 45417}};
    for (const auto& r : kRows)
        if (r.code == code) return r.text;
    return 0;
}
}  // namespace

CNUIEquipRefineDlg::CNUIEquipRefineDlg() : CNUIEquipForgePage(RefineConfig())
{
    g_pRefineDlg = this;
}

CNUIEquipRefineDlg::~CNUIEquipRefineDlg()
{
    if (g_pRefineDlg == this) g_pRefineDlg = nullptr;
}

CNUIEquipRefineDlg* CNUIEquipRefineDlg::GetInstance()
{
    return g_pRefineDlg;
}

int CNUIEquipRefineDlg::OnCreated()
{
    for (int label : {kRateLabel, kCostLabel, kHintLabel})
        if (!GetChild(label) || GetChild(label)->GetWndStyle() != 11) return 0;
    GetButton(kAction).SetCaption(Quillet_GetStringW(45399));
    GetLabel(kHintLabel).SetCaptionStyle(0);
    GetLabel(95).SetCaption(Quillet_GetStringW(2151));
    for (DWORD id = 96; id <= 100; ++id) GetLabel(id).SetCaption(Quillet_GetStringW(45418));
    GetLabel(101).SetCaption(Quillet_GetStringW(38599));
    for (DWORD id : {kRateLabel, kCostLabel})
    {
        GetLabel(id).SetFont(0);
        GetLabel(id).SetTextColor(0xFF33AA33u);
    }
    return 1;
}

int CNUIEquipRefineDlg::RefineLevel(const SPDItem* item)
{
    return item->m_byFlag[2];
}

bool CNUIEquipRefineDlg::IsMaterialItemKind(const SPDItem* item)
{
    return item && item->GetType() == 3;
}

bool CNUIEquipRefineDlg::IsStoneForEquipment(const SPDItem* equip, const SPDItem* stone)
{
    const int a = GetItemExcelDataInt(static_cast<int32_t>(equip->GetExcelID()), kRefineEquipGroupCol, -1);
    const int b = GetItemExcelDataInt(static_cast<int32_t>(stone->GetExcelID()), kRefineEquipGroupCol, -1);
    return a >= 0 && b >= 0 && a == b;
}

bool CNUIEquipRefineDlg::IsStoneForRefineLevel(const SPDItem* equip, const SPDItem* stone)
{
    const int level = RefineLevel(equip);
    if (level > 20) return false;
    EEquidDesStone type = EQUID_DES_STONE_NONE;
    GetStoneOddsByExcID(static_cast<unsigned char>(level), stone->GetExcelID(), type, RefineClassOf(equip));
    switch (type)
    {
        case EQUID_DES_STONE_1:
            return level <= 9;
        case EQUID_DES_STONE_2:
            return level <= 15;
        case EQUID_DES_STONE_3:
        case EQUID_DES_STONE_6:
            return true;
        default:
            return false;
    }
}

void CNUIEquipRefineDlg::SetHint(DWORD text)
{
    if (!m_bCreatedDlg) return;
    std::u16string hint = FormatCheckedW(u"%s", {FmtText(Quillet_GetStringW(text))});
    hint.append(60, u' ');
    GetLabel(kHintLabel).SetCaption(hint.c_str());
}

void CNUIEquipRefineDlg::RefreshInfo()
{
    m_nRate = 0;
    m_nCost = 0;
    if (!m_bCreatedDlg) return;
    SPDItem* equip = Slot(0);
    bool anyMaterial = false;
    for (int x = 1; x <= 5; ++x) anyMaterial = anyMaterial || Slot(x);
    const auto empty = [&](DWORD hint)
    {
        GetLabel(kRateLabel).SetCaption(u"");
        GetLabel(kCostLabel).SetCaption(u"");
        SetHint(hint);
    };
    if (!equip) return empty(anyMaterial ? 45426 : 45424);
    if (!anyMaterial) return empty(45425);
    const int level = RefineLevel(equip);
    if (level > kRefineTopLevel) return empty(45424);
    if (IsForgeEquipKind(equip))
    {
        DWORD fee = 0, odds = 0;
        if (!GetEquidOddsByStar(static_cast<unsigned char>(level), static_cast<DWORD>(equip->GetType()), fee, odds))
            fee = odds = 0;
        m_nRate += static_cast<int>(odds);
        m_nCost += static_cast<int>(fee);
    }
    for (int x = 1; x <= 5; ++x)
    {
        SPDItem* stone = Slot(x);
        if (!stone) continue;
        if (!IsStoneForEquipment(equip, stone) || !IsStoneForRefineLevel(equip, stone))
        {
            m_nRate = m_nCost = 0;
            return empty(45425);
        }
        if (!IsMaterialItemKind(stone)) continue;
        EEquidDesStone type = EQUID_DES_STONE_NONE;
        DWORD odds =
            GetStoneOddsByExcID(static_cast<unsigned char>(level), stone->GetExcelID(), type, RefineClassOf(equip));
        if (odds > 100) odds = 0;
        m_nRate += static_cast<int>(odds);
    }
    if (m_nRate < 0) m_nRate = 0;
    if (m_nCost < 0) m_nCost = 0;
    if (m_nRate > 100) m_nRate = 100;
    GetLabel(kRateLabel).SetCaption(FormatCheckedW(u"%d%%", {FmtInt(m_nRate)}).c_str());
    GetLabel(kCostLabel)
        .SetCaption(FormatCheckedW(u"%d%s", {FmtInt(m_nCost), FmtText(Quillet_GetStringW(2206))}).c_str());
    SetHint(45434);
}

void CNUIEquipRefineDlg::OnCellClicked(int slot)
{
    if (slot <= 5) RefreshInfo();
}

void CNUIEquipRefineDlg::Refuse(DWORD text)
{
    SetActionActive(1);
    RefreshInfo();
    m_nRequestState = 0;
    ForgeBall(Quillet_GetStringW(text));
}

void CNUIEquipRefineDlg::DoRefine()
{
    SetActionActive(0);
    SPDItem* equip = Slot(0);
    if (!equip) return Refuse(45409);
    if (!IsForgeEquipKind(equip)) return Refuse(45405);
    if (!equip->IsItemCanRefine()) return Refuse(45406);
    const int level = RefineLevel(equip);
    if (level > kRefineTopLevel) return Refuse(45415);
    bool anyMaterial = false;
    for (int x = 1; x <= 5; ++x)
    {
        SPDItem* stone = Slot(x);
        if (!stone) continue;
        anyMaterial = true;
        if (!IsMaterialItemKind(stone)) return OnNotice(0, 16, 0);
        if (!IsStoneForEquipment(equip, stone)) return OnNotice(0, 20, 0);
        if (!IsStoneForRefineLevel(equip, stone)) return OnNotice(0, 21, 0);
    }
    if (!anyMaterial) return OnNotice(0, 10, 0);
    const bool second = RefineClassOf(equip) == kRefineSecondClass;
    if (SPDItem* guard = Slot(6))
    {
        const DWORD wanted = second ? kRefineGuardItemSecond : kRefineGuardItem;
        if (IsMaterialItemKind(guard) && guard->GetExcelID() == wanted) return SendRefine();
        return OnNotice(0, 17, 0);
    }
    DWORD ask = 0;
    if (level <= 9)
        ask = second ? 51915 : 45419;
    else if (level <= 12)
        ask = second ? 51916 : 45420;
    else
        ask = second ? 51917 : 45421;
    CUICtrlMessageBox* box = ShowMessageBoxEx(nullptr, Quillet_GetStringW(ask), nullptr, 0);
    if (!box)
    {
        ForgeBall(Quillet_GetStringW(45422));
        return;
    }
    box->ClearOnOKFunction();
    box->SetOnOKFunction(new (std::nothrow)
                             CCtrlMessageBoxMessage_0<CNUIEquipRefineDlg>(this, &CNUIEquipRefineDlg::SendRefine));
    box->ClearOnCancelFunction();
    box->SetOnCancelFunction(new (std::nothrow)
                                 CCtrlMessageBoxMessage_0<CNUIEquipRefineDlg>(this, &CNUIEquipRefineDlg::CancelRefine));
}

void CNUIEquipRefineDlg::SendRefine()
{
    m_nRequestState = 1;
    SYS_Message(kRequest, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
}

void CNUIEquipRefineDlg::CancelRefine()
{
    SetActionActive(1);
    m_nRequestState = 0;
}

void CNUIEquipRefineDlg::OnNotice(int result, int code, int)
{
    result &= 0xFFFF;
    code &= 0xFFFF;
    SetActionActive(1);
    RefreshInfo();
    if (result == 1)
    {
        m_nRequestState = 2;
        ForgeBall(Quillet_GetStringW(45403));
    }
    else if (result == 0)
    {
        m_nRequestState = 0;
        if (const DWORD text = RefineFailureText(code)) ForgeBall(Quillet_GetStringW(text));
    }
}
