#include "client/items/forge/NUIEquipDecomposeDlg.h"

#include <bit>

#include "client/common/CheckedFormatW.h"
#include "client/common/ClientAccessors.h"
#include "objects/playerdata/PDItem.h"
#include "quillet/TextRes.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlLabel.h"

namespace
{
CNUIEquipDecomposeDlg* g_pDecomposeDlg = nullptr;

constexpr int kDecomposeClassCol = 91;
constexpr int kDecomposeMinLevel = 81;
constexpr int kDecomposeMinMarks = 5;

CNUIEquipForgePage::SConfig DecomposeConfig()
{
    CNUIEquipForgePage::SConfig c{};
    c.layout = "NUI_EQUIP_DECOMPOSE";
    c.page = 1;
    c.panel = 26;
    c.cells = {78, 79, 80};
    c.placeholders = {75, 76, 77};
    const int tabs[5] = {16, 15, 17, 18, 19};
    for (int i = 0; i < 5; ++i) c.tabs[i] = tabs[i];
    c.action = CNUIEquipDecomposeDlg::kAction;
    c.guards.dead = {45435, nullptr};
    c.guards.playerTrade = {45436, nullptr};
    c.pending = 1;
    c.effects = 1;
    return c;
}

bool IsSoldierSoulPiece(const SPDItem* item)
{
    return IsBingHun(item->GetExcelID()) != 0;
}

int DecomposeMarks(const SPDItem* item)
{
    return std::popcount(static_cast<uint32_t>(item->GetEffectFlag() >> 16));
}

int DecomposeClassOf(const SPDItem* item)
{
    return GetItemExcelDataInt(static_cast<int32_t>(item->GetExcelID()), kDecomposeClassCol, -1);
}

DWORD DecomposeFailureText(int code)
{
    switch (code)
    {
        case 2:
            return 45439;
        case 4:
            return 45440;
        case 6:
            return 45438;
        case 8:
            return 45441;
        case 11:
            return 45442;
        case 15:
            return 45443;
        case 18:
            return 45444;
        default:
            return 0;
    }
}
}  // namespace

CNUIEquipDecomposeDlg::CNUIEquipDecomposeDlg() : CNUIEquipForgePage(DecomposeConfig())
{
    g_pDecomposeDlg = this;
}

CNUIEquipDecomposeDlg::~CNUIEquipDecomposeDlg()
{
    if (g_pDecomposeDlg == this) g_pDecomposeDlg = nullptr;
}

CNUIEquipDecomposeDlg* CNUIEquipDecomposeDlg::GetInstance()
{
    return g_pDecomposeDlg;
}

int CNUIEquipDecomposeDlg::OnCreated()
{
    for (int label : {kHintLabel, kCountLabel})
        if (!GetChild(label) || GetChild(label)->GetWndStyle() != 11) return 0;
    GetButton(kAction).SetCaption(Quillet_GetStringW(45400));
    GetLabel(kHintLabel).SetCaptionStyle(0);
    GetLabel(75).SetCaption(Quillet_GetStringW(2151));
    GetLabel(76).SetCaption(Quillet_GetStringW(45418));
    GetLabel(77).SetCaption(Quillet_GetStringW(45418));
    return 1;
}

bool CNUIEquipDecomposeDlg::IsDecomposableKind(const SPDItem* item)
{
    const int kind = item->GetType();
    return (kind >= 9 && kind <= 16) || (kind >= 33 && kind <= 39);
}

bool CNUIEquipDecomposeDlg::MeetsDecomposeRule(const SPDItem* item)
{
    if (IsSoldierSoulPiece(item)) return true;
    return item->GetEquipLevelNeed() >= kDecomposeMinLevel && DecomposeMarks(item) >= kDecomposeMinMarks;
}

void CNUIEquipDecomposeDlg::SetHint(DWORD text)
{
    if (!m_bCreatedDlg) return;
    std::u16string hint = FormatCheckedW(u"%s", {FmtText(Quillet_GetStringW(text))});
    hint.append(60, u' ');
    GetLabel(kHintLabel).SetCaption(hint.c_str());
}

void CNUIEquipDecomposeDlg::RefreshInfo()
{
    if (!m_bCreatedDlg) return;
    SPDItem* equip = Slot(0);
    SPDItem* first = Slot(1);
    SPDItem* second = Slot(2);
    // The count is always that of the pieces in the first output cell, kept while they lie there whatever the
    // equipment cell holds, and gone with them.
    GetLabel(kCountLabel).SetCaption(first ? FormatCheckedW(u"%d", {FmtInt(first->GetContain())}).c_str() : u"");
    if (!equip || first || second) return SetHint(45423);
    if (!IsDecomposableKind(equip)) return SetHint(45423);
    if (IsSoldierSoulPiece(equip)) return SetHint(55219);
    if (!MeetsDecomposeRule(equip)) return SetHint(45423);
    switch (DecomposeClassOf(equip))
    {
        case 1:
            return SetHint(45427);
        case 2:
            return SetHint(45428);
        case 3:
            return SetHint(45429);
        case 6:
            return SetHint(51918);
        default:
            return SetHint(45423);
    }
}

void CNUIEquipDecomposeDlg::BeforeCellClicked(int)
{
    if (m_bCreatedDlg) GetLabel(kCountLabel).SetCaption(u"");
}

void CNUIEquipDecomposeDlg::DoDecompose()
{
    SetActionActive(0);
    SPDItem* equip = Slot(0);
    const auto refuse = [&](DWORD text)
    {
        SetActionActive(1);
        RefreshInfo();
        m_nRequestState = 0;
        ForgeBall(Quillet_GetStringW(text));
    };
    if (!equip) return refuse(45442);
    if (!IsDecomposableKind(equip)) return refuse(45439);
    if (!MeetsDecomposeRule(equip)) return OnNotice(0, 2, 0);
    const int cls = DecomposeClassOf(equip);
    if (cls != 1 && cls != 2 && cls != 3 && cls != 6) return OnNotice(0, 2, 0);
    if (Slot(1) || Slot(2)) return OnNotice(0, 18, 0);
    m_nRequestState = 1;
    SYS_Message(kRequest, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
}

void CNUIEquipDecomposeDlg::OnNotice(int result, int code, int)
{
    result &= 0xFFFF;
    code &= 0xFFFF;
    SetActionActive(1);
    RefreshInfo();
    if (result == 1)
    {
        m_nRequestState = 2;
        ForgeBall(Quillet_GetStringW(45437));
    }
    else if (result == 0)
    {
        m_nRequestState = 0;
        if (const DWORD text = DecomposeFailureText(code)) ForgeBall(Quillet_GetStringW(text));
    }
}
