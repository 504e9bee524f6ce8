#include "client/items/forge/NUIEquipCombineDlg.h"

#include <new>

#include "base/tables/ExcelTableMng.h"
#include "client/common/CaptionTexts.h"
#include "client/common/CheckedFormatW.h"
#include "client/common/ClientAccessors.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/hud/prizes/UICtrlPicTreasure.h"
#include "client/items/EquipCaptionTexts.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/forge/NUIFaBaoDlg.h"
#include "client/items/forge/NUIJiangHunUpdateLevelDlg.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"

namespace
{
CNUIEquipCombineDlg* g_pCombineDlg = nullptr;

CNUIEquipForgePage::SConfig CombineConfig()
{
    CNUIEquipForgePage::SConfig c{};
    c.layout = "NUI_EQUIP_COMBINE";
    c.page = 2;
    c.panel = 27;
    c.cells = {83, 84, 85, 86, 87};
    c.placeholders = {75, 76, 77, 80, 81};
    const int tabs[5] = {16, 15, 17, 18, 19};
    for (int i = 0; i < 5; ++i) c.tabs[i] = tabs[i];
    c.action = CNUIEquipCombineDlg::kAction;
    c.guards.dead = {kCaptionCombineDead, u"您已经死亡，暂时不能进行合成操作！"};
    c.guards.playerTrade = {kCaptionCombineTrade, u"您正在和其他玩家交易，暂时不能进行合成操作！"};
    c.baseMouseOn = CNUIEquipForgePage::kBaseMouseOnFirst;
    return c;
}

bool IsCombinableKind(const SPDItem* item)
{
    return item->GetType() >= 9 && item->GetType() <= 16;
}

SForgeText CombineFailureText(int code)
{
    static constexpr struct
    {
        int code;
        SForgeText text;
    } kRows[] = {
        {2, {kCaptionCannotCombine, u"不能合成"}},
        {4, {kCaptionCombineNothing, u"没有装备怎么合成？？？"}},
        {6, {kCaptionCombineFailed, u"合成失败"}},
        {8, {kCaptionCombineFault, u"合成发生异常"}},
        {11, {kCaptionCombineNoEquip, u"没有要合成的装备"}},
        {15, {kCaptionCombineKinds, u"放入的装备类型不符"}},
        {18, {45444, nullptr}},
        {22, {kCaptionCombineDiffer, u"主辅装备不同不能合成"}},
        {23, {kCaptionCombineUnfit, u"不符合合成条件"}},
        {24, {kCaptionCombinePoints, u"点数不够"}},
        {35, {kCaptionScrollCombineFailed, u"卷轴合成失败"}},
        {36, {kCaptionCombineStones, u"有精炼石或者秘炼石"}},
        {37, {kCaptionScrollGems, u"卷轴合成时有镶嵌物 "}},
        {38, {kCaptionScrollNotFull, u"主卷轴不是满级"}},
        {39, {kCaptionTopGrade, u"品级最高无需合成"}},
        {51, {kCaptionBookFirst, u"先摘除附魔书再进行合成"}},
        {52, {kCaptionCombineRefineLow, u"不能合成，精炼等级不足"}},
        {53, {kCaptionCombineGems, u"不能合成，存在镶嵌道具"}},
    };
    for (const auto& r : kRows)
        if (r.code == code) return r.text;
    return {};
}

}  // namespace

CNUIEquipCombineDlg::CNUIEquipCombineDlg() : CNUIEquipForgePage(CombineConfig())
{
    g_pCombineDlg = this;
}

CNUIEquipCombineDlg::~CNUIEquipCombineDlg()
{
    if (g_pCombineDlg == this) g_pCombineDlg = nullptr;
}

CNUIEquipCombineDlg* CNUIEquipCombineDlg::GetInstance()
{
    return g_pCombineDlg;
}

int CNUIEquipCombineDlg::OnCreated()
{
    for (int button : {kTreasureButton, kSoulButton})
        if (!GetChild(button) || GetChild(button)->GetWndStyle() != 1) return 0;
    if (!GetChild(kHintLabel) || GetChild(kHintLabel)->GetWndStyle() != 11) return 0;
    GetButton(kAction).SetCaption(Quillet_GetStringW(42623));
    GetLabel(kHintLabel).SetCaptionStyle(0);
    GetButton(kTreasureButton).SetCaption(CaptionText(kCaptionTreasureUpgrade, u"法宝升级"));
    GetButton(kSoulButton).SetCaption(CaptionText(kCaptionSpiritUpgrade, u"将魂升级"));
    GetLabel(75).SetCaption(CaptionText(kCaptionMainPiece, u"主装备"));
    GetLabel(76).SetCaption(CaptionText(kCaptionExtraPiece, u"辅装备"));
    GetLabel(77).SetCaption(CaptionText(kCaptionExtraPiece, u"辅装备"));
    GetLabel(80).SetCaption(CaptionText(kCaptionSecretStone, u"秘炼石"));
    GetLabel(81).SetCaption(Quillet_GetStringW(45418));
    for (int x = 0; x < 3; ++x)
    {
        CUICtrlLabel& cell = *GetCell(x);
        cell.SetRenderState(1);
        cell.SetPanel(GetPanel(), x, 0);
    }
    return 1;
}

bool CNUIEquipCombineDlg::ForwardsBeforePut(const SPDItem* held) const
{
    return held->GetWear() <= 0;
}

void CNUIEquipCombineDlg::RefreshHint()
{
    if (!m_bCreatedDlg) return;
    GetLabel(kHintLabel).SetCaption(FormatCheckedW(u"%s  ", {FmtText(Quillet_GetStringW(53277))}).c_str());
}

void CNUIEquipCombineDlg::Confirm(const char16_t* text)
{
    CUICtrlMessageBox* box = ShowMessageBoxEx(nullptr, text, nullptr, 0);
    if (!box) return;
    box->ClearOnOKFunction();
    box->SetOnOKFunction(new (std::nothrow)
                             CCtrlMessageBoxMessage_0<CNUIEquipCombineDlg>(this, &CNUIEquipCombineDlg::DoCombine));
}

void CNUIEquipCombineDlg::OnAction()
{
    SPDItem* main = Slot(0);
    if (!main || !Slot(1) || !Slot(2))
    {
        ShowMessageBoxEx(nullptr, CaptionText(kCaptionCombineNeedsThree, u"没有装备无法合成"), nullptr, 1);
        return;
    }
    if (IsScrollItem(main->GetExcelID())) return Confirm(CaptionText(kCaptionCombineAsk, u"确定合成装备"));
    const int cost = gFormulaParaSet.EquipComNeedPoint;
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (data && static_cast<int64_t>(data->GetMoneyPoint()) >= cost)
        return Confirm(
            FormatCheckedW(CaptionText(kCaptionCombineCostAsk, u"合成装备消耗 %d 点"), {FmtInt(cost)}).c_str());
    OnNotice(0, 24, 0);
}

bool CNUIEquipCombineDlg::OnOtherClick(int child)
{
    if (child == kTreasureButton)
    {
        if (CNUIFaBaoDlg* treasure = CNUIFaBaoDlg::GetInstance()) treasure->ShowWindow(treasure->IsShown() ? 0 : 1);
        return true;
    }
    GetButton(kSoulButton).SetCaption(CaptionText(kCaptionSpiritUpgrade, u"将魂升级"));
    if (child == kSoulButton)
    {
        if (CNUIJiangHunUpdateLevelDlg* soul = CNUIJiangHunUpdateLevelDlg::GetInstance())
            soul->ShowWindow(soul->IsShown() ? 0 : 1);
        return true;
    }
    return false;
}

void CNUIEquipCombineDlg::DoCombine()
{
    SetActionActive(0);
    SPDItem* main = Slot(0);
    const bool scroll = main && IsScrollItem(main->GetExcelID());
    if (!ForgeBagHasRoom(scroll ? 1 : 2, 3))
    {
        SetActionActive(1);
        return;
    }
    if (!scroll && !CheckCombine()) return;
    SYS_Message(kRequest, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
}

void CNUIEquipCombineDlg::Fail(const char16_t* text)
{
    SetActionActive(1);
    RefreshHint();
    ForgeBall(text);
}

int CNUIEquipCombineDlg::CheckCombine()
{
    SPDItem* items[3] = {Slot(0), Slot(1), Slot(2)};
    if (!items[0] || !items[1] || !items[2])
    {
        Fail(CaptionText(kCaptionCombineNoEquip, u"没有要合成的装备"));
        return 0;
    }
    const DWORD id = items[0]->GetExcelID();
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_EQUIP_UPDATE_1, nullptr);
    int row = -1;
    for (int col = 0; table && col < 6 && row < 0; ++col) row = table->FindLn(col, static_cast<int>(id));
    if (row < 0)
    {
        Fail(CaptionText(kCaptionCannotCombine, u"不能合成"));
        return 0;
    }
    DWORD recipe[6];
    for (int col = 0; col < 6; ++col) table->Get(row, col, recipe[col], 0xFFFFFFFFu);
    if (recipe[1] == 0xFFFFFFFFu)
    {
        if (items[1]->GetExcelID() != id || items[2]->GetExcelID() != id)
        {
            Fail(CaptionText(kCaptionCombineDiffer, u"主辅装备不同不能合成"));
            return 0;
        }
    }
    else
    {
        const DWORD ids[6] = {id,         items[1]->GetExcelID(), items[2]->GetExcelID(), 0xFFFFFFFFu, 0xFFFFFFFFu,
                              0xFFFFFFFFu};
        if (!HasThreeCommonIDs(ids, recipe))
        {
            OnNotice(0, 23, 0);
            return 0;
        }
    }
    for (const SPDItem* item : items)
        if (!IsCombinableKind(item))
        {
            OnNotice(0, 2, 0);
            return 0;
        }
    return 1;
}

void CNUIEquipCombineDlg::OnNotice(int result, int code, int)
{
    result &= 0xFFFF;
    code &= 0xFFFF;
    SetActionActive(1);
    RefreshHint();
    if (result == 1)
        ForgeBall(CaptionText(kCaptionCombined, u"合成成功"));
    else if (result == 0)
        if (const SForgeText text = CombineFailureText(code); !text.Empty()) ForgeBall(text);
}
