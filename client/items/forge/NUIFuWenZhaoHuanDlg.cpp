#include "client/items/forge/NUIFuWenZhaoHuanDlg.h"

#include "client/common/CheckedFormatW.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/items/ShopCaptionTexts.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/text/UIMessageBoxDlg.h"

namespace
{
CNUIFuWenZhaoHuanDlg* g_pFuWenSummon = nullptr;

constexpr int kSummonPanel = 36;
constexpr int kSummonInfo = 15;
constexpr int kSummonLimit = 20;
constexpr int kSummonCaps[19] = {0, 0, 0, 5, 10, 20, 30, 40, 60, 80, 110, 150, 200, 260, 330, 410, 490, 590, 700};
}  // namespace

CNUIFuWenZhaoHuanDlg::CNUIFuWenZhaoHuanDlg()
    : CNUIFuWenPage("NUI_FUWENZHAOHUAN", 2, kSummonPanel, {{22, 25}, {23, 26}, {24, 27}})
{
    g_pFuWenSummon = this;
}

CNUIFuWenZhaoHuanDlg::~CNUIFuWenZhaoHuanDlg()
{
    if (g_pFuWenSummon == this) g_pFuWenSummon = nullptr;
}

CNUIFuWenZhaoHuanDlg* CNUIFuWenZhaoHuanDlg::GetInstance()
{
    return g_pFuWenSummon;
}

int CNUIFuWenZhaoHuanDlg::OnCreated()
{
    for (int n : {kButton, kSummonInfo, kSummonLimit})
        if (!GetChild(n)) return 0;
    const char16_t* captions[3] = {CaptionText(kShopCaptionRune1, u"符文1"), CaptionText(kShopCaptionRune2, u"符文2"),
                                   CaptionText(kShopCaptionRune3, u"符文3")};
    for (int i = 0; i < 3; ++i) GetChild(25 + i)->SetCaption(captions[i]);
    SYS_Message(4581, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
    m_nLastDay = LocalDay();
    GetChild(kButton)->SetCaption(CaptionText(kShopCaptionPray, u"祈愿"));
    RefreshLabels();
    return 1;
}

void CNUIFuWenZhaoHuanDlg::RefreshLabels()
{
    if (!m_bCreatedDlg) return;
    if (m_nSummonCap == -1)
        GetChild(kSummonLimit)->SetCaption(Quillet_GetStringW(54906));
    else
        GetChild(kSummonLimit)->SetCaption(FormatCheckedW(Quillet_GetStringW(54892), {FmtInt(m_nSummonCap)}).c_str());
    GetChild(kSummonInfo)->SetCaption(Quillet_GetStringW(54907));
}

void CNUIFuWenZhaoHuanDlg::SetSummonCap(int grade)
{
    m_nSummonCap = grade >= 0 && grade < 19 ? kSummonCaps[grade] : -1;
    RefreshLabels();
}

void CNUIFuWenZhaoHuanDlg::OnNotice(int p1, int p2, int)
{
    if (m_bCreatedDlg) SetChildWndActiveState(kButton, 1);
    RefreshLabels();
    uint32_t text = 0;
    if (p1 == 1)
        text = 54902;
    else if (p1 == 0)
        switch (p2)
        {
            case 0:
                text = 54903;
                break;
            case 1:
                text = 54904;
                break;
            case 2:
                text = 54894;
                break;
            case 3:
                text = 54905;
                break;
            case 8:
                text = 54889;
                break;
            default:
                break;
        }
    if (text) ShowMsgBallText(Quillet_GetStringW(text), 0, -1);
    RefreshAllSlots();
}

void CNUIFuWenZhaoHuanDlg::SendSummon()
{
    if (m_bCreatedDlg) SetChildWndActiveState(kButton, 0);
    SYS_Message(4577, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
}

bool CNUIFuWenZhaoHuanDlg::EarlyClick(int child)
{
    if (child != kButton) return false;
    CPlayerData* data = CPlayerData::GetPlayerData();
    const CSoldier* player = CurrentSoldier();
    bool ok = true;
    if (!player || static_cast<int>(player->GetLevel()) < 200)
    {
        OnNotice(0, 8, 0);
        ok = false;
    }
    // As the server decides what a summon takes, three filled slots are refused here as they stand.
    if (data && data->GetPDItem(kSummonPanel, 0, 0) && data->GetPDItem(kSummonPanel, 1, 0) &&
        data->GetPDItem(kSummonPanel, 2, 0))
    {
        OnNotice(0, 0, 0);
        ok = false;
    }
    if (m_nSummonCap == -1)
        OnNotice(0, 1, 0);
    else if (ok)
    {
        CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg();
        const std::u16string text = FormatCheckedW(Quillet_GetStringW(54892), {FmtInt(m_nSummonCap)});
        CUICtrlMessageBox* box = boxes ? boxes->MessageBoxA(this, text.c_str(), nullptr, 0) : nullptr;
        if (box)
        {
            box->ClearOnOKFunction();
            box->SetOnOKFunction(new (std::nothrow) CCtrlMessageBoxMessage_0<CNUIFuWenZhaoHuanDlg>(
                this, &CNUIFuWenZhaoHuanDlg::SendSummon));
        }
    }
    return true;
}

void CNUIFuWenZhaoHuanDlg::PageClick(int child, CPlayerData* data, CSoldier* player)
{
    CNUIFuWenPage::PageClick(child, data, player);
}

void CNUIFuWenZhaoHuanDlg::OnHover()
{
    const int day = LocalDay();
    if (day == m_nLastDay) return;
    m_nLastDay = day;
    SYS_Message(4581, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
}
