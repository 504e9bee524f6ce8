#include "client/items/forge/NUIFuWenShengJiDlg.h"

#include <algorithm>

#include "client/common/CheckedFormatW.h"
#include "client/common/ClientAccessors.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/items/ShopCaptionTexts.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlMessageBox.h"

namespace
{
CNUIFuWenShengJiDlg* g_pFuWenUpgrade = nullptr;

constexpr int kUpgradePanel = 35;
constexpr int kUpgradeInfo = 15;
constexpr int kUpgradeLimit = 18;
constexpr int kUpgradeCaps[15] = {0, 3, 6, 12, 19, 27, 36, 46, 61, 77, 94, 112, 131, 161, 200};

struct SRuneFamily
{
    uint32_t first, last, material;
};
constexpr SRuneFamily kRuneFamilies[3] = {{431666, 431671, 443612}, {431676, 431681, 443613}, {431682, 431691, 443614}};

// The family of a rune id, -1 for none.
int RuneFamilyOf(uint32_t id)
{
    for (int f = 0; f < 3; ++f)
        if (id >= kRuneFamilies[f].first && id <= kRuneFamilies[f].last) return f;
    return -1;
}
int MaterialFamilyOf(uint32_t id)
{
    for (int f = 0; f < 3; ++f)
        if (id == kRuneFamilies[f].material) return f;
    return -1;
}
}  // namespace

CNUIFuWenShengJiDlg::CNUIFuWenShengJiDlg() : CNUIFuWenPage("NUI_FUWENSHENGJI", 1, kUpgradePanel, {{20, 21}, {23, 24}})
{
    g_pFuWenUpgrade = this;
}

CNUIFuWenShengJiDlg::~CNUIFuWenShengJiDlg()
{
    if (g_pFuWenUpgrade == this) g_pFuWenUpgrade = nullptr;
}

CNUIFuWenShengJiDlg* CNUIFuWenShengJiDlg::GetInstance()
{
    return g_pFuWenUpgrade;
}

int CNUIFuWenShengJiDlg::OnCreated()
{
    for (int n : {kButton, kUpgradeInfo, kUpgradeLimit})
        if (!GetChild(n)) return 0;
    GetChild(21)->SetCaption(Quillet_GetStringW(54899));
    GetChild(24)->SetCaption(Quillet_GetStringW(54912));
    SYS_Message(4580, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
    m_nLastDay = LocalDay();
    GetChild(kButton)->SetCaption(CaptionText(kShopCaptionRuneUpgrade, u"升级"));
    RefreshLabels();
    return 1;
}

void CNUIFuWenShengJiDlg::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
}

void CNUIFuWenShengJiDlg::RefreshLabels()
{
    if (!m_bCreatedDlg) return;
    GetChild(kUpgradeInfo)->SetCaption(Quillet_GetStringW(54900));
    GetChild(kUpgradeLimit)->SetCaption(FormatCheckedW(Quillet_GetStringW(54892), {FmtInt(m_nLevelCap)}).c_str());
}

void CNUIFuWenShengJiDlg::SetLevelCap(int grade)
{
    const int top = gFormulaParaSet.FUWEN.FuWenPointMax;
    m_nLevelCap = grade >= 0 && grade < 15 ? kUpgradeCaps[grade] : top;
    m_nLevelCap = std::min(m_nLevelCap, top);
    RefreshLabels();
}

void CNUIFuWenShengJiDlg::OnNotice(int p1, int p2, int)
{
    if (m_bCreatedDlg) SetChildWndActiveState(kButton, 1);
    RefreshLabels();
    uint32_t text = 0;
    if (p1 == 1)
        text = 54908;
    else if (p1 == 0)
        switch (p2)
        {
            case 2:
                text = 54894;
                break;
            case 4:
                text = 54898;
                break;
            case 5:
                text = 54893;
                break;
            case 6:
                text = 54895;
                break;
            case 7:
                text = 54897;
                break;
            case 8:
                text = 54896;
                break;
            default:
                break;
        }
    if (text) ShowMsgBallText(Quillet_GetStringW(text), 0, -1);
    RefreshAllSlots();
}

bool CNUIFuWenShengJiDlg::CanPutInSlot(const SPDItem* item)
{
    if (!item || item->GetContain() > 1) return false;
    CPlayerData* data = CPlayerData::GetPlayerData();
    const SPDItem* rune = data ? data->GetPDItem(kUpgradePanel, 0, 0) : nullptr;
    const SPDItem* material = data ? data->GetPDItem(kUpgradePanel, 1, 0) : nullptr;
    const uint32_t id = item->GetExcelID();
    if (!rune)
    {
        if (!material) return true;
        const int family = MaterialFamilyOf(material->GetExcelID());
        if (family < 0) return false;
        return id == 0 || RuneFamilyOf(id) == family;
    }
    if (material) return false;
    const int family = RuneFamilyOf(rune->GetExcelID());
    if (family < 0) return false;
    return id == 0 || id == kRuneFamilies[family].material;
}

bool CNUIFuWenShengJiDlg::SlotAccepts(int, SPDItem* held)
{
    return CanPutInSlot(held);
}

void CNUIFuWenShengJiDlg::SendUpgrade()
{
    if (m_bCreatedDlg) SetChildWndActiveState(kButton, 0);
    SYS_Message(4578, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
}

void CNUIFuWenShengJiDlg::PageClick(int child, CPlayerData* data, CSoldier* player)
{
    if (child != kButton)
    {
        CNUIFuWenPage::PageClick(child, data, player);
        return;
    }
    const SPDItem* rune = data->GetPDItem(kUpgradePanel, 0, 0);
    if (!rune)
    {
        OnNotice(0, 5, 0);
        return;
    }
    const uint32_t id = rune->GetExcelID();
    if (id == 431671 || id == 431681 || id == 431691)
    {
        OnNotice(0, 6, 0);
        return;
    }
    const std::u16string text = FormatCheckedW(Quillet_GetStringW(54892), {FmtInt(m_nLevelCap)});
    CUICtrlMessageBox* box = ShowMessageBoxEx(this, text.c_str(), nullptr, 0);
    if (!box) return;
    box->ClearOnOKFunction();
    box->SetOnOKFunction(new (std::nothrow)
                             CCtrlMessageBoxMessage_0<CNUIFuWenShengJiDlg>(this, &CNUIFuWenShengJiDlg::SendUpgrade));
}

void CNUIFuWenShengJiDlg::OnHover()
{
    const int day = LocalDay();
    if (day == m_nLastDay) return;
    m_nLastDay = day;
    SYS_Message(4580, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
}
