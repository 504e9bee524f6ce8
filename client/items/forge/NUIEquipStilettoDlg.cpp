#include "client/items/forge/NUIEquipStilettoDlg.h"

#include <algorithm>

#include "base/tables/ExcelTableMng.h"
#include "client/common/CaptionTexts.h"
#include "client/hud/prizes/UICtrlPicTreasure.h"
#include "client/items/EquipCaptionTexts.h"
#include "client/items/forge/NUIConSolBookDlg.h"
#include "client/items/forge/NUIEquipForgeGroup.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"

namespace
{
CNUIEquipStilettoDlg* g_pStilettoDlg = nullptr;

constexpr int kStilettoSockets = 3;

CNUIEquipForgePage::SConfig StilettoConfig()
{
    CNUIEquipForgePage::SConfig c{};
    c.layout = "NUI_EQUIP_STILETTO";
    c.page = 4;
    c.panel = 29;
    c.cells = {13, 14, 23, 24, 25, 26};
    c.placeholders = {9, 11, 19, 20, 21, 22};
    const int tabs[5] = {5, 4, 6, 7, 8};
    for (int i = 0; i < 5; ++i) c.tabs[i] = tabs[i];
    c.action = CNUIEquipStilettoDlg::kAction;
    c.guards = kBookGuardTexts;
    c.baseMouseOn = CNUIEquipForgePage::kBaseMouseOnFirst;
    return c;
}

const char16_t* StilettoFailureText(int code)
{
    static constexpr struct
    {
        int code;
        SForgeText text;
    } kRows[] = {
        {8, {kCaptionUnknownError, u"未知错误"}},   {9, {kCaptionNoEquipment, u"没有可以装备"}},
        {10, {kCaptionNoHelper, u"没有辅助材料"}},  {32, {kCaptionTuned, u"无需再优化"}},
        {42, {kCaptionPutPiece, u"请放入装备"}},    {43, {kCaptionThreeSockets, u"三孔以上才可以"}},
        {45, {kCaptionPutBook, u"放入附魔书"}},     {46, {kCaptionTuneFailed, u"优化失败"}},
        {47, {kCaptionKindsDiffer, u"类型不匹配"}}, {50, {kCaptionMatchingGem, u"使用匹配宝石"}},
    };
    for (const auto& r : kRows)
        if (r.code == code) return r.text.Get();
    return nullptr;
}
}  // namespace

CNUIEquipStilettoDlg::CNUIEquipStilettoDlg() : CNUIEquipForgePage(StilettoConfig())
{
    g_pStilettoDlg = this;
}

CNUIEquipStilettoDlg::~CNUIEquipStilettoDlg()
{
    if (g_pStilettoDlg == this) g_pStilettoDlg = nullptr;
}

CNUIEquipStilettoDlg* CNUIEquipStilettoDlg::GetInstance()
{
    return g_pStilettoDlg;
}

int CNUIEquipStilettoDlg::OnCreated()
{
    if (!GetChild(kBookButton) || GetChild(kBookButton)->GetWndStyle() != 1) return 0;
    if (!GetChild(kInfoLabel) || GetChild(kInfoLabel)->GetWndStyle() != 11) return 0;
    GetButton(kAction).SetCaption(CaptionText(kCaptionSetOrTake, u"镶嵌/拆除"));
    GetButton(kBookButton).SetCaption(CaptionText(kCaptionBookBoost, u"附魔书强化"));
    CUICtrlPicTreasure& first = *GetCell(0);
    first.SetRenderState(1);
    first.SetPanel(GetPanel(), 0, 0);
    for (DWORD id : {9u, 19u, 20u, 21u, 22u}) GetLabel(id).SetCaptionStyle(1);
    for (DWORD id : {11u, static_cast<DWORD>(kInfoLabel)}) GetLabel(id).SetCaptionStyle(0);
    GetLabel(9).SetCaption(Quillet_GetStringW(2151));
    GetLabel(11).SetCaption(CaptionText(kCaptionBookOrStone, u"附魔书\n淬火石"));
    for (DWORD id = 19; id <= 22; ++id) GetLabel(id).SetCaption(CaptionText(kCaptionUpgradeStuff, u"材料"));
    GetLabel(kInfoLabel).SetCaption(Quillet_GetStringW(54284));
    LoadGemList();
    return 1;
}

void CNUIEquipStilettoDlg::LoadGemList()
{
    m_GemList.clear();
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_STILETTO, nullptr);
    if (!table) return;
    for (DWORD row = 0; row < table->GetNumItems(); ++row)
    {
        int id = -1;
        table->Get(static_cast<int>(row), 0, id, -1);
        if (id != -1) m_GemList.push_back(static_cast<uint32_t>(id));
    }
    std::sort(m_GemList.begin(), m_GemList.end());
}

int CNUIEquipStilettoDlg::IsGemListed(uint32_t id) const
{
    return std::find(m_GemList.begin(), m_GemList.end(), id) != m_GemList.end() ? 1 : 0;
}

void CNUIEquipStilettoDlg::ShowWindow(int show)
{
    if (!show) return CNUIEquipForgePage::ShowWindow(0);
    if (!m_bCreatedDlg) return;
    RefreshAllSlots();
    if (IsRender()) return;
    SelectOwnTab();
    CUIWndDialog::ShowWindow(1);
}

bool CNUIEquipStilettoDlg::IsGuarded(int child) const
{
    const int slot = SlotOfChild(child);
    return child == kAction || slot == 0 || slot == 1;
}

void CNUIEquipStilettoDlg::Click(DWORD button, LONG x, LONG y)
{
    if (!m_ClickRate.Pass()) return;
    const int child = GetActiveChildWndIndex();
    if (child == kClose)
    {
        HideGroup();
        return;
    }
    for (int p = 0; p < 4; ++p)
        if (child == m_Config.tabs[p])
        {
            if (m_pGroup) m_pGroup->SelectPage(p);
            CUIWndDialog::Click(button, x, y);
            return;
        }
    CPlayerData* data = CPlayerData::GetPlayerData();
    CSoldier* player = ForgeCurrentSoldier();
    if (!data || !player || !PassPlayerGuards(child, player)) return;
    if (child == kAction) return DoOptimise();
    if (child == kBookButton)
    {
        if (CNUIConSolBookDlg* book = CNUIConSolBookDlg::GetInstance()) book->ShowWindow(book->IsShown() ? 0 : 1);
        return;
    }
    const int slot = SlotOfChild(child);
    if (slot == 0 || slot == 1) return MoveCellItem(slot, data);
    if (slot >= 2) MoveCellItem(slot, data, false);
    CUIWndDialog::Click(button, x, y);
}

void CNUIEquipStilettoDlg::DoOptimise()
{
    SPDItem* equip = Slot(0);
    SPDItem* material = Slot(1);
    if (!equip) return ForgeBall(CaptionText(kCaptionNothingToTune, u"没有可优化的装备"));
    if (!material) return ForgeBall(CaptionText(kCaptionNoTuneStuff, u"没有可辅助优化的材料"));
    const int used = equip->GetStoneItemNum();
    if (used < kStilettoSockets) return ForgeBall(CaptionText(kCaptionThreeSockets, u"三孔以上才可以"));
    const DWORD id = material->GetExcelID();
    const int32_t special = gFormulaParaSet.POINTNUM.UnBestBOOKID;
    WORD flag = 0;
    if ((special != -1 && id == static_cast<DWORD>(special)) || id == kSpecialMaterial)
        flag = 1;
    else if (used > kStilettoSockets)
        return ForgeBall(CaptionText(kCaptionTuned, u"无需再优化"));
    SYS_Message(kRequest, flag, 0xFFFF, 0xFFFF, nullptr, 0);
}

void CNUIEquipStilettoDlg::OnNotice(int result, int code, int)
{
    result &= 0xFFFF;
    code &= 0xFFFF;
    if (result == 1 && code == 44)
        ForgeBall(CaptionText(kCaptionBookOff, u"成功分离附魔书"));
    else if (result == 0)
        ForgeBall(StilettoFailureText(code));
}
