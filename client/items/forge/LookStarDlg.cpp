#include "client/items/forge/LookStarDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "client/common/ClientAccessors.h"
#include "client/common/SetPicByItem.h"
#include "client/items/ShopCaptionTexts.h"
#include "client/items/tooltips/ItemColors.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlDropList.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/text/UICtrlItemTootips.h"

namespace
{
constexpr WORD kDivineRequest = 4914;
constexpr WORD kDustRequest = 4916;
constexpr uint32_t kStarLabelColour = 0xFFFBDF5Eu;
constexpr float kTextLife = 0.5f;
constexpr float kTextRise = -150.0f;

std::u16string StarWide(const char* text)
{
    std::u16string out;
    for (const char* p = text; *p; ++p) out += static_cast<char16_t>(static_cast<uint8_t>(*p));
    return out;
}

// Items in the cells of a panel of w x h cells.
int StarPanelCount(int panel, int w, int h)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return 0;
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (const SPDItem* item = data->GetPDItem(panel, x, y); item && item->IsValid()) ++n;
    return n;
}

bool IsExpStarSoul(DWORD id)
{
    for (int32_t e : gFormulaParaSet.ExpStarExecelId)
        if (e != -1 && static_cast<DWORD>(e) == id) return true;
    return false;
}
}  // namespace

// --- particles

CStarParticleMng& CStarParticleMng::Get()
{
    static CStarParticleMng mng;
    return mng;
}

bool CStarParticleMng::AddText(const sParticleNodeTxt& node)
{
    if (m_Texts.size() >= kMaxTexts) return false;
    m_Texts.push_back(node);
    return true;
}

bool CStarParticleMng::AddEffect(int ctrl, float now)
{
    if (m_Effects.size() >= kMaxEffects || m_Effects.count(ctrl)) return false;
    sParticleNodeEffect node;
    node.ctrl = ctrl;
    node.start = now;
    m_Effects.emplace(ctrl, node);
    return true;
}

void CStarParticleMng::RemoveEffect(int ctrl)
{
    m_Effects.erase(ctrl);
}

void CStarParticleMng::Update(float now)
{
    for (auto it = m_Texts.begin(); it != m_Texts.end();)
    {
        if (it->elapsed >= it->lifetime)
        {
            it = m_Texts.erase(it);
            continue;
        }
        const float dt = (now - it->start) - it->elapsed;
        it->x += it->vx * dt;
        it->y += it->vy * dt;
        it->elapsed = now - it->start;
        ++it;
    }
    for (auto it = m_Effects.begin(); it != m_Effects.end();)
    {
        sParticleNodeEffect& e = it->second;
        if (e.lifetime > 0.0f && e.elapsed >= e.lifetime) e.alive = 0;
        if (!e.alive)
        {
            it = m_Effects.erase(it);
            continue;
        }
        e.elapsed = now - e.start;
        ++it;
    }
}

void CStarParticleMng::Clear()
{
    m_Texts.clear();
    m_Effects.clear();
}

// --- the window

bool CLookStarDlg::Create()
{
    if (m_bCreated) return true;
    if (!InitUIWindow("LookStarDlg")) return false;
    SetWindowPosition(UI_WNDPOS_TOPRIGHT);
    SetScreenMoveRange();
    // The labels: take 21-30 and sell 31-40, the names 43-52 (the quality list and the close
    // button lie between them).
    for (int id = kFirstPick; id <= 52; ++id)
    {
        if (id == kQualityList || id == kClose) continue;
        SetChildWndRenderState(id, 0);
        if (id < kFirstName)
        {
            SetChildWndActiveState(id, 1);
            GetLabel(static_cast<DWORD>(id)).SetTextColor(kStarLabelColour);
            GetLabel(static_cast<DWORD>(id))
                .SetCaption(id < kFirstSell ? CaptionText(kShopCaptionTake, u"拾取")
                                            : CaptionText(kShopCaptionSell, u"卖出"));
        }
    }
    for (int id = kSoulSlot; id <= 13; ++id)
    {
        if (CUIWndBase* cell = GetChild(id)) cell->RegistryWindow();
        SetChildWndActiveState(id, 1);
    }
    for (int i = 0; i < 5; ++i) GetButton(static_cast<DWORD>(kFirstBall + i)).DisableWindow(1);
    CUICtrlDropList& qualities = GetDropList(kQualityList);
    const char16_t* const kQualities[3] = {CaptionText(kShopCaptionWhite, u"白"), CaptionText(kShopCaptionGreen, u"绿"),
                                           CaptionText(kShopCaptionBlue, u"蓝")};
    for (int q = 0; q < 3; ++q)
    {
        const int at = qualities.AddString(kQualities[q]);
        if (at >= 0) qualities.SetItemData(at, static_cast<DWORD>(q));
    }
    qualities.SetCurSelect(0);
    for (int i = 0; i < 10; ++i)
        if (CUIWndBase* cell = GetChild(kFirstDust + i))
        {
            m_CellPos[i][0] = static_cast<float>(cell->GetX());
            m_CellPos[i][1] = static_cast<float>(cell->GetY());
        }
    if (CUIWndBase* ball = GetChild(2))
    {
        m_nBallX = static_cast<int>(ball->GetX());
        m_nBallY = static_cast<int>(ball->GetY());
    }
    GetLabel(19).SetCaption(CaptionText(kShopCaptionSellQuality, u"一键卖出品质："));
    GetLabel(19).SetTextColor(0xFFF5FB90u);
    GetLabel(64).SetCaption(CaptionText(kShopCaptionPoints, u"当前积分："));
    GetLabel(65).SetCaption(CaptionText(kShopCaptionGold, u"当前金钱："));
    SetChildWndRenderState(63, 0);
    m_bCreated = 1;
    return true;
}

int CLookStarDlg::GetDivineCost(int ball)
{
    if (ball < 0 || ball > 4) return 0;
    if (gFormulaParaSet.AuguryNumPerDay < 1) gFormulaParaSet.AuguryNumPerDay = 10;
    const CPlayerData* data = CPlayerData::GetPlayerData();
    const int count = data ? data->GetAuguryNum() : 0;
    const int steps = count / gFormulaParaSet.AuguryNumPerDay;
    const double growth = std::pow(1.0 + gFormulaParaSet.AuguryMoneyAddRate * 0.01, steps);
    const double factor = std::min(growth, gFormulaParaSet.AuguryMoneyAddMaxRate * 0.01);
    return static_cast<int>(gFormulaParaSet.AuguryMoney[ball] * factor);
}

void CLookStarDlg::Roll(const char16_t* text)
{
    if (CPlayerData* data = CPlayerData::GetPlayerData()) data->SetRollMessage(-1, text, 13, -1);
}

void CLookStarDlg::SendDust(int sub, int p2, const void* data, int length)
{
    SYS_Message(kDustRequest, static_cast<WORD>(sub), static_cast<WORD>(p2), 0xFFFF, data, static_cast<WORD>(length));
}

void CLookStarDlg::LightBall(int ball)
{
    if (ball < 0 || ball > 4) return;
    CStarParticleMng& mng = CStarParticleMng::Get();
    if (!mng.HasEffect(kFirstBall + ball))
    {
        mng.RemoveEffect(kFirstBall + m_nLitBall);
        mng.AddEffect(kFirstBall + ball, GetGameTime());
    }
    m_nLitBall = ball;
    if (!m_bCreated) return;
    for (int i = 0; i < 5; ++i)
        GetButton(static_cast<DWORD>(kFirstBall + i)).DisableWindow(i == ball || i == 0 ? 0 : 1);
}

void CLookStarDlg::ClearCells()
{
    for (int i = 0; i < 10; ++i)
    {
        SetChildWndRenderState(kFirstPick + i, 0);
        SetChildWndRenderState(kFirstSell + i, 0);
        SetChildWndRenderState(kFirstName + i, 0);
        GetLabel(static_cast<DWORD>(kFirstName + i)).SetCaption(u"");
        ShowSlotItem(kFirstDust + i, nullptr);
    }
    ShowSlotItem(kSoulSlot, nullptr);
    GetDropList(kQualityList).SetCurSelect(0);
}

void CLookStarDlg::FillCells()
{
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) RefreshSlot(kDustPanel, x, y);
    RefreshSlot(kSoulPanel, 0, 0);
}

void CLookStarDlg::RefreshSlot(int panel, int x, int y)
{
    if (!m_bCreated || (panel != kDustPanel && panel != kSoulPanel)) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* item = data ? data->GetPDItem(panel, x, y) : nullptr;
    if (item && !item->IsValid()) item = nullptr;
    if (panel == kSoulPanel)
    {
        if (x == 0 && y == 0) ShowSlotItem(kSoulSlot, item);
        return;
    }
    if (x < 0 || x > 4 || y < 0 || y > 1) return;
    const int i = x + 5 * y;
    const int shown = item ? 1 : 0;
    SetChildWndRenderState(kFirstPick + i, shown);
    SetChildWndRenderState(kFirstSell + i, shown);
    SetChildWndRenderState(kFirstName + i, shown);
    CUICtrlLabel& label = GetLabel(static_cast<DWORD>(kFirstName + i));
    const char16_t* name = shown ? item->GetName() : nullptr;
    label.SetCaption(name ? name : u"");
    if (item) label.SetTextColor(GetItemNameColor(item->GetSuitID(), item->GetType(), item->GetSonLevel()));
    ShowSlotItem(kFirstDust + i, item);
}

void CLookStarDlg::ShowSlotItem(int picture, SPDItem* item)
{
    CUICtrlPic& pic = GetStaticPic(static_cast<DWORD>(picture));
    if (!item)
    {
        pic.DelPic();
        pic.ClearItemTootips();
        return;
    }
    SetPicByItem(&pic, item);
    UI_ITEM_TOOTIPS_DESC desc;
    BuildItemTooltip(item, &desc, 0, 0, nullptr);
    pic.SetItemTootips(&desc);
}

void CLookStarDlg::RefreshMoney()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    // The money as the bag shows it, in the same units and marks.
    const int money = static_cast<int>(data->GetMoney());
    char16_t text[32] = {};
    FormatNumberWithCommas(data->GetMoney(), text);
    GetLabel(kMoneyLabel).SetCaption(text);
    m_nShownMoney = money;
    GetLabel(kPointsLabel).SetCaption(StarWide(std::to_string(data->GetMissionValueByID(20180917)).c_str()).c_str());
}

void CLookStarDlg::ShowWindow(int show)
{
    if (!m_bCreated) return;
    ClearCells();
    if (show)
    {
        if (CPlayerData* data = CPlayerData::GetPlayerData())
        {
            LightBall(data->GetAuguryLevel());
            RefreshMoney();
        }
        FillCells();
    }
    else
        CStarParticleMng::Get().RemoveEffect(kFirstBall + m_nLitBall);
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(m_bShown);
}

void CLookStarDlg::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    if (CPlayerData* data = CPlayerData::GetPlayerData(); data && static_cast<int>(data->GetMoney()) != m_nShownMoney)
        RefreshMoney();
    CStarParticleMng::Get().Update(GetGameTime());
}

void CLookStarDlg::OnDivineResult(int p1, int p2, int, const void* data, int length)
{
    if (p1 == 2 && data && length == 12)
    {
        int32_t v[3];
        std::memcpy(v, data, sizeof v);
        int cell = v[0] + 5 * v[1];
        if (cell < 0 || cell >= 10) cell = 0;
        sParticleNodeTxt node;
        node.x = static_cast<float>(GetX()) + m_CellPos[cell][0];
        node.y = static_cast<float>(GetY()) + m_CellPos[cell][1];
        node.vy = kTextRise;
        node.lifetime = kTextLife;
        node.start = GetGameTime();
        node.amount = v[2];
        CStarParticleMng::Get().AddText(node);
    }
    else if (p1 == 0xFFFF && p2 == 1)
    {
        const char16_t* text = Quillet_GetStringW(55737);
        Roll(text ? text : u"");
    }
    else if (p1 >= 0 && p1 < 5 && data && length == 4)
    {
        LightBall(p1);
        if (CPlayerData* pd = CPlayerData::GetPlayerData()) pd->SetAuguryLevel(p1);
    }
}

void CLookStarDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex(), button);
}

void CLookStarDlg::OnChildClick(int child, DWORD button)
{
    if (!GetLocalPlayer()) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    const int dust = StarPanelCount(kDustPanel, 5, 2);
    if (child == kClose)
    {
        ShowWindow(0);
        return;
    }
    if (child >= kFirstBall && child < kFirstBall + 5)
    {
        const int lit = kFirstBall + m_nLitBall;
        if (child != kFirstBall && child != lit) return;
        const int ball = child == lit ? m_nLitBall : 0;
        if (static_cast<int64_t>(data->GetMoney()) < gFormulaParaSet.AuguryMoney[ball])
            Roll(CaptionText(kShopCaptionNoAuguryGold, u"占卜资金不足！"));
        else if (dust >= 10)
            Roll(CaptionText(kShopCaptionDustFull, u"星尘数量已满，无法占卜！"));
        else
            SYS_Message(kDivineRequest, static_cast<WORD>(ball), 0xFFFF, 0xFFFF, nullptr, 0);
        return;
    }
    if (child >= kFirstPick && child < kFirstPick + 10)
    {
        if (StarPanelCount(kStarBagPanel, 4, 6) >= 24)
        {
            Roll(CaptionText(kShopCaptionStarBagFull, u"星图星尘数量已满！"));
            return;
        }
        const int32_t cell[2] = {(child - kFirstPick) % 5, (child - kFirstPick) / 5};
        SendDust(5, 0xFFFF, cell, sizeof cell);
        return;
    }
    if (child >= kFirstSell && child < kFirstSell + 10)
    {
        const int32_t cell[2] = {(child - kFirstSell) % 5, (child - kFirstSell) / 5};
        SendDust(6, 0xFFFF, cell, sizeof cell);
        return;
    }
    switch (child)
    {
        case kSellQuality:
        {
            CUICtrlDropList& list = GetDropList(kQualityList);
            const int sel = list.GetSelectIndex();
            const DWORD quality = sel >= 0 ? list.GetItemData(sel) : 0xFFFFFFFFu;
            if (quality > 5) return;
            if (dust == 0)
                Roll(CaptionText(kShopCaptionNoMaterial, u"请放入合成材料！"));
            else
                SendDust(1, static_cast<int>(quality) + 1, nullptr, 0);
            return;
        }
        case kDivineLit:
            if (dust >= 10)
                Roll(CaptionText(kShopCaptionSoulsFull, u"星魂数量已满，无法占卜！"));
            else
                SendDust(2, m_nLitBall, nullptr, 0);
            return;
        case kPickAll:
            if (dust == 0)
                Roll(CaptionText(kShopCaptionNothingToTake, u"没有可拾取的材料！"));
            else if (StarPanelCount(kStarBagPanel, 4, 6) >= 24)
                Roll(CaptionText(kShopCaptionStarBagFull, u"星图星尘数量已满！"));
            else
                SendDust(4, 0xFFFF, nullptr, 0);
            return;
        case kFeed:
            if (dust == 0 || StarPanelCount(kSoulPanel, 1, 1) == 0)
                Roll(CaptionText(kShopCaptionNoMaterial, u"请放入合成材料！"));
            else
                SendDust(3, 0xFFFF, nullptr, 0);
            return;
        default:
            break;
    }
    if (button != 1 || child < kSoulSlot || child > 13) return;
    SPDItem* held = data->GetMousePDItem();
    if (!held || !held->IsValid())
    {
        const int panel = child == kSoulSlot ? kSoulPanel : kDustPanel;
        const int i = child - kFirstDust;
        SPDItem* item = child == kSoulSlot ? data->GetPDItem(panel, 0, 0) : data->GetPDItem(panel, i % 5, i / 5);
        if (item && item->IsValid()) data->TakeupPDItem(item, 0);
        return;
    }
    if (IsExpStarSoul(held->GetExcelID()))
    {
        Roll(CaptionText(kShopCaptionNoExpSoul, u"经验星魂不能放入！"));
        return;
    }
    if (child == kSoulSlot && FAILED(data->PutPDItemTo(held, kSoulPanel, 0, 0, nullptr, 1))) data->PlayItemSound(held);
}
