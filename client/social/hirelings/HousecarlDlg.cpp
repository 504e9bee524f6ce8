#include "client/social/hirelings/HousecarlDlg.h"

#include <cstring>
#include <string>

#include "base/log/ErrorReport.h"
#include "base/records/HousecarlInfo.h"
#include "base/tables/ExcelTableMng.h"
#include "client/common/CaptionTexts.h"
#include "client/common/ClientAccessors.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/common/SetPicByItem.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/modules/CreateNameFilter.h"
#include "client/social/CorpsCaptionTexts.h"
#include "client/social/hirelings/NUIHireling.h"
#include "objects/battle/BattleUnit.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/core/ScreenMsg.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UICtrlItemTootips.h"

namespace
{
constexpr WORD kHCNone = 0xFFFF;
constexpr int kHCPanel = 22;
constexpr DWORD kHCAllowed = 0x404AA8A9u;
constexpr DWORD kHCRefused = 0x40C90606u;
constexpr int kHCSlotPics[6] = {77, 85, 83, 78, 79, 81};  // by slot
constexpr int kHCValueLabels[18] = {12, 19, 25, 27, 49, 51, 37, 39, 61, 63, 41, 65, 71, 69, 67, 47, 45, 43};
const char16_t* HousecarlNoCharm()
{
    return CaptionText(kCaptionGuardNoCharm, u"没有放置侍卫护符");
}

// A message-ball notice of kind 0 and time -1; nothing for a null text.
void HousecarlBall(const char16_t* text)
{
    if (text) ShowMsgBall(text, 0, 0xFFFFFFFFu, nullptr, -1);
}

void HousecarlBall(const std::u16string& text)
{
    HousecarlBall(text.c_str());
}

std::u16string HousecarlAscii(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

// The text with its first "%d" replaced by the number.
std::u16string HousecarlNumbered(const char16_t* format, long long n)
{
    std::u16string text(format);
    const size_t at = text.find(u"%d");
    if (at != std::u16string::npos) text.replace(at, 2, HousecarlAscii(std::to_string(n)));
    return text;
}

int32_t HousecarlCut(float v)
{
    if (!(v >= -2147483648.0f && v < 2147483648.0f)) return INT32_MIN;
    return static_cast<int32_t>(v);
}

CPlayerData* HousecarlPD()
{
    return CPlayerData::GetPlayerData();
}

bool HousecarlPlayerDead()
{
    const auto* unit = dynamic_cast<const CBattleUnit*>(GetLocalPlayer());
    return unit && unit->GetBattleUnitLogic() == 8;
}

uint32_t HousecarlReadWord(const void* data, int length, int index)
{
    uint32_t v = 0;
    if (data && length >= (index + 1) * 4) std::memcpy(&v, static_cast<const uint8_t*>(data) + index * 4, 4);
    return v;
}
}  // namespace

// --- the record

void SHousecarlData::ComputeDerived()
{
    if (nCharmID == -1)
    {
        *this = SHousecarlData{};
        nUnitID = nSecondID = nShapeID = -1;
        dwValue = 0xFFFFFFFFu;
        return;
    }
    const int npc = GetItemExcelDataInt(nCharmID, 13, 0);
    CExcelTableMng* symbols = GetExcelTextTableFromType(ETT_HOUSECARL_SYMBOL, nullptr);
    CExcelTableMng* npcs = GetExcelTextTableFromType(ETT_NPC, nullptr);
    const int rowS = symbols ? symbols->FindLn(0, npc) : -1;
    const int rowN = npcs ? npcs->FindLn(0, npc) : -1;
    const float g = fGrowth < 0 ? 0.0f : fGrowth;
    nShapeID = static_cast<int32_t>(KV_GetHousecarlShapeIDByPhase(rowS, nGrade, rowN));
    auto cell = [&](int col)
    {
        float v = 0;
        if (npcs && rowN >= 0) npcs->Get(rowN, col, v, 0.0f);
        return v;
    };
    fPAttack = KV_Attrib_Housecarl_PAttack(nStrength);
    fPDefence = KV_Attrib_Housecral_PDefence(nConstitution);
    fMAttack = KV_Attrib_Housecral_MAttack(nWisdom);
    fMDefence = KV_Attrib_Housecral_MDefence(nWisdom);
    fHit = KV_Attrib_Housecral_Hit(nLevel, g, nAgility, cell(16));
    fDodge = KV_Attrib_Housecral_Hide_Hit(nLevel, g, nAgility, cell(17));
    fHPMax = KV_Attrib_Housecral_HPMAX(nLevel, g, nConstitution, cell(15));
    fMPMax = KV_Attrib_Housecral_MPMAX(nLevel, g, nWisdom, cell(85));
    for (int i = 0; i < 6; ++i) fNpc[i] = cell(26 + i);
}

// --- the rename dialog

void CHirelingSetNameDlg::ShowWindow(int show)
{
    if (!m_bCreated)
    {
        InitUIWindow("NUI_HOUSECARLSETNAME_MENU", 0, 0);
        SetChildWndCaption(7, CaptionText(kCaptionGuardSet, u"设置"));
        SetChildWndCaption(8, CaptionText(kCaptionCorpsCancel, u"取消"));
        GetLabel(5).SetCaption(CaptionText(kCaptionGuardName, u"取名"));
        GetLabel(6).SetCaption(CaptionText(kCaptionGuardTypeName, u"请输入宠物名称"));
        CUICtrlEditBox& box = GetEditBox(9);
        box.SetInputRange(0, kMaxName, 0);
        box.SetInputType(5);
        SetShowEditBox(9);
        SetWindowPosition(UI_WNDPOS_CENTER);
        SetScreenMoveRange();
        m_bCreated = 1;
    }
    CUIWndDialog::ShowWindow(show);
}

void CHirelingSetNameDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex());
}

void CHirelingSetNameDlg::SetName(const char16_t* text)
{
    GetEditBox(9).SetText(text, -1);
}

const char16_t* CHirelingSetNameDlg::GetName()
{
    const char16_t* text = GetEditBox(9).GetText().GetString();
    return text ? text : u"";
}

void CHirelingSetNameDlg::OnChildClick(int child)
{
    if (!m_bCreated) return;
    if (child == 8)
    {
        ShowWindow(0);
        return;
    }
    if (child != 7) return;
    std::u16string name = GetName();
    if (CheckForbiddenWords(name.c_str(), 1))
    {
        ShowMessageBox(CaptionText(kCaptionGuardNameRefused, u"您输入的名字不文明,请重新输入!"));
        ClearName();
        return;
    }
    if (name.size() > static_cast<size_t>(kMaxName)) name.resize(kMaxName);
    SYS_Message(CHousecarlDlg::kRequest, 10, kHCNone, kHCNone, name.c_str(), static_cast<WORD>((name.size() + 1) * 2));
    ShowWindow(0);
}

// --- the bodyguard window

CHousecarlDlg::~CHousecarlDlg()
{
    delete m_pData;
}

int CHousecarlDlg::Create()
{
    if (m_bCreated) return 1;
    InitUIWindow("NUI_HOUSECARL_MENU", 0, 0);
    if (GetX() == 0 || GetY() == 0) SetWindowPosition(240, 55);
    CUIWndDialog::ShowWindow(0);
    m_pCloseButton = GetSafeChildWnd(7, 1);
    SetChildWndCaption(8, CaptionText(kCaptionGuardSummon, u"召唤"));
    SetChildWndCaption(9, CaptionText(kCaptionGuardName, u"取名"));
    SetChildWndCaption(10, CaptionText(kCaptionGuardCompose, u"合成"));
    SetChildWndCaption(5, CaptionText(kCaptionGuardMerge, u"合体"));
    const struct
    {
        int child;
        const char16_t* text;
    } captions[] = {{17, CaptionText(kCaptionGuardLevel, u"等级")},
                    {21, CaptionText(kCaptionGuardRevive, u"复活")},
                    {20, CaptionText(kCaptionGuardGrade, u"阶")},
                    {22, CaptionText(kCaptionGuardHeal, u"治疗")},
                    {23, CaptionText(kCaptionGuardTrain, u"培练")},
                    {72, CaptionText(kCaptionGuardMain, u"主侍卫")},
                    {73, CaptionText(kCaptionGuardSecond, u"辅侍卫")},
                    {30, CaptionText(kCaptionGuardStrength, u"力量")},
                    {29, CaptionText(kCaptionGuardWisdom, u"智慧")},
                    {53, CaptionText(kCaptionGuardAgility, u"敏捷")},
                    {54, CaptionText(kCaptionGuardConstitution, u"体质")},
                    {56, CaptionText(kCaptionGuardDodge, u"回避率")},
                    {32, CaptionText(kCaptionGuardHit, u"命中率")},
                    {28, CaptionText(kCaptionGuardPhysAttack, u"物理攻击")},
                    {52, CaptionText(kCaptionGuardMagicAttack, u"法术攻击")},
                    {33, CaptionText(kCaptionGuardPhysDefence, u"物理防御")},
                    {57, CaptionText(kCaptionGuardMagicDefence, u"法术防御")},
                    {31, CaptionText(kCaptionGuardPoisonResist, u"中毒抗性")},
                    {34, CaptionText(kCaptionGuardStunResist, u"僵化抗性")},
                    {35, CaptionText(kCaptionGuardSlowResist, u"迟缓抗性")},
                    {55, CaptionText(kCaptionGuardPoisonPower, u"中毒强度")},
                    {58, CaptionText(kCaptionGuardStunPower, u"僵化强度")},
                    {59, CaptionText(kCaptionGuardSlowPower, u"迟缓强度")},
                    {14, CaptionText(kCaptionGuardInsurance, u"保底符")},
                    {16, CaptionText(kCaptionGuardComposeCharm, u"侍卫合成符")}};
    for (const auto& c : captions) SetChildWndCaption(c.child, c.text);
    for (int pic : {77, 78, 79, 83, 85, 81})
    {
        RegistryAndActiveChild(pic, 1);
        GetStaticPic(pic).SetPicStyle(static_cast<ENUM_PIC_STYLE>(1));
    }
    SetScreenMoveRange();
    SetAlphaFillFlag(0);
    m_bCreated = 1;
    return 1;
}

void CHousecarlDlg::ClearData()
{
    delete m_pData;
    m_pData = nullptr;
    if (CScreenMsg::s_pScreenMsg) CScreenMsg::s_pScreenMsg->ShowMessage(3, nullptr, -1.0f);
    m_strCount1.clear();
    m_strCount2.clear();
}

void CHousecarlDlg::ShowWindow(int show)
{
    if (show)
    {
        // The shortcut and the quick bar may open it before anything built it.
        if (!m_bCreated) Create();
        CPlayerTradeDlg* trade = CPlayerTradeDlg::GetInstance();
        if (trade && trade->IsShown())
        {
            CUIWndDialog::ShowWindow(0);
            return;
        }
        RequestInfo();
        RefreshAll();
    }
    CUIWndDialog::ShowWindow(show);
}

int CHousecarlDlg::SlotOf(int picture) const
{
    for (int s = 0; s < 6; ++s)
        if (kHCSlotPics[s] == picture) return s;
    return -1;
}

SPDItem* CHousecarlDlg::SlotItem(int slot)
{
    CPlayerData* pd = HousecarlPD();
    return pd ? pd->GetPDItem(kHCPanel, slot, 0) : nullptr;
}

const char16_t* CHousecarlDlg::GetCountText(int slot) const
{
    return slot == 1 ? m_strCount1.c_str() : slot == 2 ? m_strCount2.c_str() : u"";
}

void CHousecarlDlg::SetSlotItem(int picture)
{
    const int slot = SlotOf(picture);
    if (slot < 0) return;
    SetChildWndBackColor(picture, 0);
    CUICtrlPic& pic = GetStaticPic(picture);
    if (SPDItem* item = SlotItem(slot))
    {
        SetPicByItem(&pic, item);
        UI_ITEM_TOOTIPS_DESC desc;
        BuildItemTooltip(item, &desc, 0, 0, nullptr);
        pic.SetItemTootips(&desc);
    }
    else
    {
        pic.DelPic();
        pic.SetItemTips(static_cast<const char16_t*>(nullptr));
        pic.ClearItemTootips();
    }
}

void CHousecarlDlg::RefreshItemSlot(int slot, int y)
{
    if (!m_bCreated || slot < 0 || slot > 5) return;
    CPlayerData* pd = HousecarlPD();
    SPDItem* item = pd ? pd->GetPDItem(kHCPanel, slot, y) : nullptr;
    if (slot == 1 || slot == 2)
    {
        std::u16string& text = slot == 1 ? m_strCount1 : m_strCount2;
        const int count = item ? item->GetContain() : 0;
        text = count > 1 ? HousecarlAscii(std::to_string(count)) : u"";
    }
    if (item)
        SetPicByItem(&GetStaticPic(kHCSlotPics[slot]), item);
    else
        for (int s : {0, 3, 4, 5}) SetSlotItem(kHCSlotPics[s]);
}

void CHousecarlDlg::SetValueLabels()
{
    const SHousecarlData& d = *m_pData;
    const int32_t values[18] = {d.nLevel,
                                d.nGrade,
                                d.nStrength,
                                d.nWisdom,
                                d.nConstitution,
                                d.nAgility,
                                HousecarlCut(d.fPAttack),
                                HousecarlCut(d.fPDefence),
                                HousecarlCut(d.fMAttack),
                                HousecarlCut(d.fMDefence),
                                HousecarlCut(d.fHit),
                                HousecarlCut(d.fDodge),
                                HousecarlCut(d.fNpc[0]),
                                HousecarlCut(d.fNpc[1]),
                                HousecarlCut(d.fNpc[2]),
                                HousecarlCut(d.fNpc[3]),
                                HousecarlCut(d.fNpc[4]),
                                HousecarlCut(d.fNpc[5])};
    for (int i = 0; i < 18; ++i) GetLabel(kHCValueLabels[i]).SetLabelNumb(values[i]);
}

void CHousecarlDlg::RefreshAll()
{
    if (!m_bCreated) return;
    for (int label : kHCValueLabels) GetLabel(label).SetCaption(u"");
    for (int pic : kHCSlotPics) SetSlotItem(pic);
    GetLabel(kNameLabel).SetCaption(m_pData ? m_strName.c_str() : u"");
    if (!m_pData) return;
    SetValueLabels();
    switch (m_pData->nState)
    {
        case 0:
            SetChildWndCaption(8, CaptionText(kCaptionGuardSummon, u"召唤")),
                SetChildWndCaption(5, CaptionText(kCaptionGuardMerge, u"合体"));
            break;
        case 1:
            SetChildWndCaption(8, CaptionText(kCaptionGuardRecall, u"召回")),
                SetChildWndCaption(5, CaptionText(kCaptionGuardMerge, u"合体"));
            break;
        case 2:
            SetChildWndCaption(8, CaptionText(kCaptionGuardSummon, u"召唤")),
                SetChildWndCaption(5, CaptionText(kCaptionGuardSplit, u"解体"));
            break;
        default:
            break;
    }
}

void CHousecarlDlg::RequestInfo()
{
    const WORD level = m_pData ? static_cast<WORD>(m_pData->nLevel & 0xFFFF) : kHCNone;
    const WORD value = m_pData ? static_cast<WORD>(m_pData->nValue1 & 0xFFFF) : kHCNone;
    SYS_Message(kRequest, 8, level, value, nullptr, 0);
}

void CHousecarlDlg::RefreshItemSlots()
{
    SetSlotItem(83);
    SetSlotItem(85);
}

void CHousecarlDlg::EnableChild(int child, int on)
{
    CUIWndBase* wnd = GetChild(child);
    if (!wnd) return;
    if (auto* button = dynamic_cast<CUICtrlButton*>(wnd))
        button->SetWindowActive(on);
    else
        wnd->SetWindowActive(on);
}

void CHousecarlDlg::SetState(int state)
{
    if (m_pData) m_pData->nState = state;
}

void CHousecarlDlg::SendWithItem(int sub, const SPDItem* item)
{
    const uint32_t id = static_cast<uint32_t>(item->GetKVID());
    SYS_Message(kRequest, static_cast<WORD>(sub), kHCNone, kHCNone, &id, 4);
}

void CHousecarlDlg::FreeRecordAndAsk()
{
    delete m_pData;
    m_pData = nullptr;
    RefreshAll();
    RequestInfo();
}

void SlotCountTextPos(const CUIWndBase& pic, LONG x, LONG y, int textWidth, int fontHeight, LONG& outX, LONG& outY)
{
    outX = x + pic.GetX() + static_cast<LONG>(pic.GetWindowWidth()) - textWidth;
    outY = y + pic.GetY() + static_cast<LONG>(pic.GetWindowHeight()) - fontHeight;
}

void DrawSlotCountText(CUIWndBase* pic, const char16_t* text, LONG x, LONG y)
{
    CUIDriver* driver = CUIDriver::s_pDriver;
    if (!pic || !text || !*text || !driver) return;
    const int gap = CUIDriver::s_nDefCharGap;
    LONG at = 0, top = 0;
    SlotCountTextPos(*pic, x, y, driver->GetStringWidth(text, gap, 0), driver->GetFontHeight(), at, top);
    driver->ShowString(text, -1, at, top, 0xFFFFFFFFu, 0, gap, 0);
}

void CHousecarlDlg::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    if (!m_strCount1.empty()) DrawSlotCountText(GetChild(85), m_strCount1.c_str(), GetX(), GetY());
    if (!m_strCount2.empty()) DrawSlotCountText(GetChild(83), m_strCount2.c_str(), GetX(), GetY());
}

void CHousecarlDlg::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    for (int pic : kHCSlotPics) SetChildWndBackColor(pic, 0);
    const int slot = SlotOf(GetActiveChildWndIndex());
    CPlayerData* pd = HousecarlPD();
    if (slot < 0 || !pd) return;
    SPDItem* held = pd->GetMousePDItem();
    if (!held) return;
    const int allowed = pd->TryPutPDItemTo(held, kHCPanel, static_cast<BYTE>(slot), 0, SlotItem(slot));
    SetChildWndBackColor(kHCSlotPics[slot], allowed ? kHCAllowed : kHCRefused);
}

void CHousecarlDlg::MouseOut()
{
    CUIWndDialog::MouseOut();
    for (int pic : kHCSlotPics) SetChildWndBackColor(pic, 0);
}

void CHousecarlDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex(), button);
}

void CHousecarlDlg::OnChildClick(int child, DWORD button)
{
    if (!m_bCreated || HousecarlPlayerDead()) return;
    switch (child)
    {
        case 7:
            ShowWindow(0);
            return;
        case 9:
            if (!SlotItem(0))
                ShowMessageBox(HousecarlNoCharm());
            else
                m_SetNameDlg.ShowWindow(1);
            return;
        case 23:
            if (CNUIHCEducate* educate = CNUIHCEducate::GetInstance()) educate->ShowWindow(educate->IsShown() ? 0 : 1);
            return;
        case 8:
            if (!SlotItem(0))
                ShowMessageBox(HousecarlNoCharm());
            else if (m_pData && m_pData->nState == 1)
                SYS_Message(kRequest, 12, kHCNone, kHCNone, nullptr, 0);
            else
            {
                RefreshAll();
                SYS_Message(kRequest, 0, kHCNone, kHCNone, nullptr, 0);
                EnableChild(8, 0);
            }
            return;
        case 5:
            if (!SlotItem(0))
            {
                ShowMessageBox(HousecarlNoCharm());
                return;
            }
            SYS_Message(kRequest, m_pData && m_pData->nState == 2 ? 12 : 1, kHCNone, kHCNone, nullptr, 0);
            EnableChild(5, 0);
            return;
        case 21:
            if (!SlotItem(0))
                ShowMessageBox(HousecarlNoCharm());
            else if (SPDItem* revive = SlotItem(1); !revive)
                ShowMessageBox(CaptionText(kCaptionGuardNoReviveItem, u"没有放置复活道具"));
            else
            {
                SendWithItem(2, revive);
                EnableChild(21, 0);
            }
            return;
        case 22:
            if (SPDItem* heal = SlotItem(2); heal && GetStaticPic(83).GetPic() != 0) SendWithItem(3, heal);
            return;
        case 10:
        {
            SPDItem* main = SlotItem(0);
            SPDItem* second = SlotItem(3);
            SPDItem* insurance = SlotItem(4);
            SPDItem* charm = SlotItem(5);
            if (!main)
            {
                ShowMessageBox(CaptionText(kCaptionGuardNoMain, u"没有主侍卫!"));
                return;
            }
            if (!second)
            {
                ShowMessageBox(CaptionText(kCaptionGuardNoSecond, u"没有副侍卫!"));
                return;
            }
            if (!charm)
            {
                ShowMessageBox(CaptionText(kCaptionGuardNoComposeCharm, u"没有合成副材!"));
                return;
            }
            const int32_t insuranceID = insurance ? static_cast<int32_t>(insurance->GetExcelID()) : -1;
            const DWORD binds[4] = {second->m_byFlag[1], main->m_byFlag[1], insurance ? insurance->m_byFlag[1] : 0u,
                                    charm->m_byFlag[1]};
            DWORD rule = 0;
            if (!GetRulebyItem(rule, binds, 4)) rule = 0;
            const bool bindLine = rule != 0 && rule < 200 && rule != 1 && rule != 4 && rule != 5;
            const uint32_t ids[4] = {static_cast<uint32_t>(main->GetKVID()), static_cast<uint32_t>(second->GetKVID()),
                                     insurance ? static_cast<uint32_t>(insurance->GetKVID()) : 0u,
                                     static_cast<uint32_t>(charm->GetKVID())};
            std::u16string text;
            switch (charm->IsWhichHCSymble())
            {
                case 1:
                    if (insuranceID != 423007 && insuranceID != 423017)
                        text = CaptionText(kCaptionGuardAskNoInsurance,
                                           u"您没有使用保底符,合成失败将删除主侍卫护符。\n您确定要合成吗？");
                    else
                        text = std::u16string(CaptionText(kCaptionGuardComposeBinds, u"合成成功后该物品将与您绑定.")) +
                               (bindLine ? u"\n" : u"") + CaptionText(kCaptionGuardAskCompose, u"您确定要合成吗?");
                    break;
                case 2:
                    text = std::u16string(CaptionText(kCaptionGuardRefineBinds, u"精炼成功后该物品将与您绑定.")) +
                           (bindLine ? u"\n" : u"") + CaptionText(kCaptionGuardAskRefine, u"您确定要精炼吗?");
                    break;
                case 3:
                    text = std::u16string(CaptionText(kCaptionGuardRedBinds, u"红侍卫合成成功后该物品将与您绑定.")) +
                           (bindLine ? u"\n" : u"") + Quillet_GetStringW(44478);
                    break;
                default:
                    return;
            }
            std::memcpy(m_Compose, ids, sizeof(ids));
            if (CUICtrlMessageBox* box = ShowMessageBoxEx(nullptr, text.c_str(), nullptr, 0))
                SetOnOKFunction(box, &CHousecarlDlg::SendCompose);
            return;
        }
        case 77:
        case 78:
        case 79:
        case 81:
            ClickCharmSlot(child, button);
            return;
        case 83:
        case 85:
            ClickItemSlot(child, button);
            return;
        default:
            return;
    }
}

void CHousecarlDlg::ClickCharmSlot(int picture, DWORD button)
{
    const int s = SlotOf(picture);
    CPlayerData* pd = HousecarlPD();
    if (!pd) return;
    if (m_pData && picture == 77 && (m_pData->nState == 1 || m_pData->nState == 2))
    {
        HousecarlBall(CaptionText(kCaptionGuardCharmLocked, u"召唤或合体状态：无法移动侍卫护符！"));
        return;
    }
    SPDItem* item = SlotItem(s);
    SPDItem* held = pd->GetMousePDItem();
    if (button == 1 && !held)
    {
        if (!item) return;
        if (s == 0) SYS_Message(kRequest, 12, kHCNone, kHCNone, nullptr, 0);
        pd->TakeupPDItem(item, 1);
        if (s == 0) FreeRecordAndAsk();
    }
    else if (button == 1)
    {
        if (pd->PutPDItemTo(held, kHCPanel, static_cast<BYTE>(s), 0, item, 1) != E_FAIL)
        {
            if (s == 0) SYS_Message(kRequest, 12, kHCNone, kHCNone, nullptr, 0);
            SetChildWndBackColor(picture, 0);
            RefreshItemSlot(s, 0);
        }
        if (s == 3) RefreshAll();
        if (s == 0) FreeRecordAndAsk();
    }
    else if (button == 3 && item)
    {
        if (s == 0 && GetStaticPic(77).GetPic() != 0)
            SendWithItem(0, item);
        else if (s == 3 && GetStaticPic(78).GetPic() != 0)
            SendWithItem(9, item);
    }
}

void CHousecarlDlg::ClickItemSlot(int picture, DWORD button)
{
    const int s = SlotOf(picture);
    CPlayerData* pd = HousecarlPD();
    if (!pd) return;
    SPDItem* item = SlotItem(s);
    SPDItem* held = pd->GetMousePDItem();
    CNUIHireling* bar = CNUIHireling::GetInstance();
    if (button == 1 && !held)
    {
        if (item) pd->TakeupPDItem(item, 1);
        RefreshItemSlots();
        if (bar) bar->RefreshPotionSlots();
    }
    else if (button == 1)
    {
        if (pd->PutPDItemTo(held, kHCPanel, static_cast<BYTE>(s), 0, item, 1) != E_FAIL && bar)
            bar->ClearCellHighlight(s == 2 ? 7 : 5);
    }
    else if (button == 3 && item && GetStaticPic(picture).GetPic() != 0)
        SendWithItem(s == 2 ? 3 : 2, item);
}

void CHousecarlDlg::OnRecord(const void* data, int length)
{
    SHousecarlInfo info;
    if (!data || length <= 0 || info.LoadFromBuffer(data, static_cast<unsigned>(length)) < 0)
    {
        OutputError(0, "NUIAttribute", __LINE__, "bodyguard record of %d bytes refused", length);
        RefreshAll();
        return;
    }
    if (!info.bNone)
    {
        if (!m_pData) m_pData = new SHousecarlData;
        SHousecarlData& d = *m_pData;
        d.nUnitID = static_cast<int32_t>(info.dwID1);
        d.nCharmID = static_cast<int32_t>(info.dwID2);
        d.nShapeID = static_cast<int32_t>(info.dwID3);
        d.nValue1 = info.nValue1;
        d.nValue2 = info.nValue2;
        d.fGrowth = info.fValue1;
        d.dwValue = info.dwID4;
        d.dwValue64Low = static_cast<uint32_t>(static_cast<uint64_t>(info.llValue));
        d.dwValue64High = static_cast<uint32_t>(static_cast<uint64_t>(info.llValue) >> 32);
        d.nLevel = info.nByte1;
        d.nState = info.nByte2;
        d.nFlag = info.bFlag ? 1 : 0;
        d.fValue = info.fValue2;
        d.nGrade = static_cast<int32_t>(info.dwValue);
        d.nStrength = HousecarlCut(info.fValue3);
        d.nConstitution = HousecarlCut(info.fValue5);
        d.nAgility = HousecarlCut(info.fValue6);
        d.nWisdom = HousecarlCut(info.fValue4);
        d.ComputeDerived();
        size_t n = 0;
        while (n < std::size(info.wszName) && info.wszName[n]) ++n;
        m_strName.assign(info.wszName, n);
    }
    RefreshAll();
}

void CHousecarlDlg::OnNotice(int id, int sub, int p2, int p3, const void* data, int length)
{
    if (!m_bCreated) Create();
    if (id != kNotice || sub < 0 || sub > 14) return;
    switch (sub)
    {
        case 0:
            EnableChild(8, 1);
            if (p2)
            {
                SetState(1);
                SetChildWndCaption(8, CaptionText(kCaptionGuardRecall, u"召回"));
                SetChildWndCaption(5, CaptionText(kCaptionGuardMerge, u"合体"));
                HousecarlBall(Quillet_GetStringW(39236));
                if (auto* unit = dynamic_cast<CBattleUnit*>(GetLocalPlayer())) unit->StopEffectByID(0);
                return;
            }
            switch (p3)
            {
                case 1:
                    HousecarlBall(CaptionText(kCaptionGuardSummonNoCharm, u"召唤失败：没有侍卫护符！"));
                    break;
                case 2:
                    HousecarlBall(CaptionText(kCaptionGuardSummonFailed, u"召唤失败！"));
                    break;
                case 3:
                    HousecarlBall(CaptionText(kCaptionGuardSummonTwice, u"召唤失败：重复召唤！"));
                    break;
                case 4:
                    HousecarlBall(CaptionText(kCaptionGuardSummonDead, u"召唤失败：宠物已死,只能使用复活道具复活！"));
                    break;
                case 9:
                    HousecarlBall(
                        CaptionText(kCaptionGuardSummonPlayerDead, u"召唤失败：主角死亡状态下禁止召唤侍卫！"));
                    break;
                case 118:
                    HousecarlBall(CaptionText(kCaptionGuardSummonCooling, u"召唤失败：召唤冷却时间，无法召唤！"));
                    break;
                case 120:
                    HousecarlBall(
                        CaptionText(kCaptionGuardSummonLevel, u"召唤失败：主侍卫等级与玩家等级不匹配，无法召唤！"));
                    break;
                default:
                    HousecarlBall(HousecarlNumbered(
                        CaptionText(kCaptionGuardSummonUnknown, u"召唤失败：原因未知(错误号=%d)！"), p3));
                    break;
            }
            return;
        case 1:
            EnableChild(5, 1);
            if (p2)
            {
                SetState(2);
                SetChildWndCaption(8, CaptionText(kCaptionGuardSummon, u"召唤"));
                SetChildWndCaption(5, CaptionText(kCaptionGuardSplit, u"解体"));
                HousecarlBall(Quillet_GetStringW(39240));
                return;
            }
            if (p3 == 9)
                HousecarlBall(CaptionText(kCaptionGuardMergePlayerDead, u"合体失败：主角死亡状态下禁止侍卫合体！"));
            if (p3 == 117) HousecarlBall(CaptionText(kCaptionGuardMergeCooling, u"合体失败：合体冷却时间，无法合体！"));
            if (p3 == 116)
                HousecarlBall(CaptionText(kCaptionGuardMergeLevel, u"合体失败：侍卫与玩家等级不匹配，无法合体！"));
            if (p3 == 4) HousecarlBall(CaptionText(kCaptionGuardMergeDead, u"合体失败：侍卫处于死亡状态，无法合体！"));
            return;
        case 2:
            EnableChild(21, 1);
            if (p2 == 1)
            {
                SetChildWndCaption(8, CaptionText(kCaptionGuardRecall, u"召回"));
                HousecarlBall(Quillet_GetStringW(39239));
            }
            else if (p2 == 3)
                HousecarlBall(Quillet_GetStringW(39243));
            if (p3 == 8) HousecarlBall(CaptionText(kCaptionGuardReviveNotDead, u"复活失败：侍卫没有死亡！"));
            if (p3 == 9)
                HousecarlBall(CaptionText(kCaptionGuardRevivePlayerDead, u"复活失败：主角死亡状态下禁止复活侍卫！"));
            return;
        case 3:
            if (p3 == 9)
                HousecarlBall(
                    CaptionText(kCaptionGuardItemPlayerDead, u"操作失败：主角死亡状态下禁止给侍卫使用道具！"));
            return;
        case 4:
            switch (p2)
            {
                case 0:
                    HousecarlBall(CaptionText(kCaptionGuardComposeFailedShort, u"合成失败！"));
                    break;
                case 1:
                    HousecarlBall(Quillet_GetStringW(39473));
                    break;
                case 2:
                    HousecarlBall(Quillet_GetStringW(39472));
                    break;
                case 3:
                    HousecarlBall(Quillet_GetStringW(39471));
                    break;
                default:
                    break;
            }
            return;
        case 8:
            OnRecord(data, length);
            return;
        case 9:
            OnComposeResult(p3, data, length);
            return;
        case 10:
            if (p2 == 1)
            {
                HousecarlBall(CaptionText(kCaptionGuardNamed, u"侍卫名字设置成功了!"));
                // The record again, to show the new name.
                RequestInfo();
            }
            if (p2 == 0) HousecarlBall(CaptionText(kCaptionGuardNameRude, u"侍卫名字不文明,设置失败了!"));
            if (p2 == 2)
                HousecarlBall(CaptionText(kCaptionGuardNameState, u"侍卫死亡或合体等状态不允许设置名字,设置失败了!"));
            m_SetNameDlg.ClearName();
            return;
        case 12:
            if (p2 != 1 && p2 != 2) return;
            HousecarlBall(p2 == 1 ? CaptionText(kCaptionGuardRecalled, u"提示：侍卫已被召回！")
                                  : CaptionText(kCaptionGuardDied, u"提示：侍卫已死亡,请使用复活将其复活！"));
            EnableChild(8, 1);
            EnableChild(5, 1);
            SetChildWndCaption(
                8, p2 == 1 ? CaptionText(kCaptionGuardSummon, u"召唤") : CaptionText(kCaptionGuardRecall, u"召回"));
            SetChildWndCaption(5, CaptionText(kCaptionGuardMerge, u"合体"));
            SetState(p2 == 1 ? 0 : 1);
            return;
        case 13:
            EnableChild(8, 1);
            EnableChild(5, 1);
            SetChildWndCaption(5, CaptionText(kCaptionGuardMerge, u"合体"));
            SetChildWndCaption(8, CaptionText(kCaptionGuardSummon, u"召唤"));
            SetState(0);
            if (CScreenMsg::s_pScreenMsg) CScreenMsg::s_pScreenMsg->ShowMessage(3, nullptr, -1.0f);
            HousecarlBall(CaptionText(kCaptionGuardSplitDone, u"提示：侍卫已和玩家解体！"));
            return;
        case 14:
            // The screen message counts the seconds down into the "%.0f".
            if (p2 != 0 && CScreenMsg::s_pScreenMsg)
            {
                const std::u16string text = std::u16string(CaptionText(kCaptionGuardMergeTime, u" 合体：")) +
                                            u" %.0f " + CaptionText(kCaptionGuardSeconds, u"秒");
                CScreenMsg::s_pScreenMsg->ShowMessage(3, text.c_str(), static_cast<float>(p2));
            }
            return;
        default:
            return;
    }
}

// --- compose and refine

void CHousecarlDlg::SetOnOKFunction(CUICtrlMessageBox* box, void (CHousecarlDlg::*member)())
{
    if (!box) return;
    box->SetOnOKFunction(nullptr);
    box->SetOnOKFunction(new CCtrlMessageBoxMessage_0<CHousecarlDlg>(this, member));
}

void CHousecarlDlg::SendCompose()
{
    SYS_Message(kRequest, 9, kHCNone, kHCNone, m_Compose, sizeof(m_Compose));
    EnableChild(10, 0);
}

void CHousecarlDlg::ClearSlotPic(int picture)
{
    CUICtrlPic& pic = GetStaticPic(picture);
    pic.SetPanel(-1, -1, -1);
    pic.SetPic(0);
    SetChildWndBackColor(picture, 0);
    pic.SetItemTips(static_cast<const char16_t*>(nullptr));
}

int CHousecarlDlg::ShowComposeResult(int code)
{
    const char16_t* const kTexts[25] = {
        CaptionText(kCaptionGuardComposed, u"恭喜您：侍卫合成成功了！"),
        CaptionText(kCaptionGuardComposeNoMain, u"合成操作失败：没有放置主材！"),
        CaptionText(kCaptionGuardComposeNoSecond, u"合成操作失败：没有放置副材！"),
        CaptionText(kCaptionGuardComposeMainNoCharm, u"合成操作失败：主材不是侍卫护符！"),
        CaptionText(kCaptionGuardComposeSecondNoCharm, u"合成操作失败：副材不是侍卫护符！"),
        CaptionText(kCaptionGuardComposeMainNotMain, u"合成操作失败：主材不是主侍卫！"),
        CaptionText(kCaptionGuardComposeSecondNotSecond, u"合成操作失败：副材不是副侍卫！"),
        CaptionText(kCaptionGuardComposeKinds, u"合成操作失败：主副材的侍卫类型不一致！"),
        CaptionText(kCaptionGuardComposeMainUnknown,
                    u"合成操作失败：主材属性找不到(非法的侍卫护符,服务器数据表错误)！"),
        CaptionText(kCaptionGuardComposeSecondUnknown,
                    u"合成操作失败：副材属性找不到(非法的侍卫护符,服务器数据表错误)！"),
        CaptionText(kCaptionGuardComposeAgain, u"合成失败了！请再来一次。"),
        CaptionText(kCaptionGuardComposeMainMerged, u"合成操作失败：主材处于合体状态。"),
        CaptionText(kCaptionGuardComposeSecondMerged, u"合成操作失败：副材处于合体状态。"),
        CaptionText(kCaptionGuardComposeBadInsurance, u"合成操作失败：放置的保底符不合法。"),
        nullptr,
        CaptionText(kCaptionGuardComposeGradeMismatch, u"主、副侍卫阶或等级不匹配，无法合成！"),
        nullptr,
        nullptr,
        nullptr,
        CaptionText(kCaptionGuardComposeBusy, u"合体或召唤状态，无法合成"),
        nullptr,
        CaptionText(kCaptionGuardComposeAgain, u"合成失败了！请再来一次。"),
        nullptr,  // 122: a text by id
        CaptionText(kCaptionGuardComposeCannotRaise, u"此等侍卫无法点化！"),
        CaptionText(kCaptionGuardComposeLevelMismatch, u"主、副侍卫等级不匹配，无法合成!")};
    if (code < 100 || code > 124) return 0;
    const char16_t* text = code == 122 ? Quillet_GetStringW(39521) : kTexts[code - 100];
    if (!text) return 0;
    HousecarlBall(text);
    if (code == 100)
    {
        for (int pic : {78, 79, 81}) ClearSlotPic(pic);
        RequestInfo();
    }
    else if (code == 110)
        for (int pic : {81, 79, 78}) ClearSlotPic(pic);
    else if (code == 121)
        for (int pic : {81, 79}) ClearSlotPic(pic);
    return 1;
}

int CHousecarlDlg::ShowRefineResult(int code)
{
    static const uint32_t kIDs[11] = {39751, 39752, 39753, 39754, 39755, 39758, 39758, 39759, 39752, 39756, 39757};
    if (code < 131 || code > 141) return 0;
    HousecarlBall(Quillet_GetStringW(kIDs[code - 131]));
    if (code == 131)
    {
        for (int pic : {78, 81}) ClearSlotPic(pic);
        RequestInfo();
    }
    return 1;
}

int CHousecarlDlg::ShowCommonResult(int code)
{
    switch (code)
    {
        case 0:
            HousecarlBall(Quillet_GetStringW(44472));
            return 1;
        case 1:
            HousecarlBall(Quillet_GetStringW(44471));
            return 1;
        case 2:
            HousecarlBall(Quillet_GetStringW(44473));
            return 1;
        case 6:
            HousecarlBall(Quillet_GetStringW(44477));
            return 1;
        case 145:
            HousecarlBall(Quillet_GetStringW(44470));
            return 1;
        case 146:
            return 1;
        default:
            return 0;
    }
}

void CHousecarlDlg::OnComposeResult(int code, const void* data, int length)
{
    EnableChild(10, 1);
    if (ShowComposeResult(code)) return;
    if (code == 142)
    {
        // Numbers the data does not hold count as 0.
        const auto n = [&](int i) { return static_cast<int32_t>(HousecarlReadWord(data, length, i)); };
        HousecarlBall(CaptionText(kCaptionGuardRefineNeedsBoth, u"侍卫精练需要主辅侍卫共同参与."));
        HousecarlBall(
            HousecarlNumbered(CaptionText(kCaptionGuardRefineMatches, u"本次精练需要主辅侍卫有 %d条属性匹配。"), n(0)));
        HousecarlBall(HousecarlNumbered(CaptionText(kCaptionGuardRefineScore, u"本次精练需要辅侍卫分值大于%d."), n(1)));
        HousecarlBall(
            HousecarlNumbered(CaptionText(kCaptionGuardRefineMainLevel, u"本次精练需要主侍卫等级大于%d."), n(2)));
        HousecarlBall(
            HousecarlNumbered(CaptionText(kCaptionGuardRefineSecondLevel, u"本次精练需要副侍卫等级大于%d."), n(3)));
        return;
    }
    if (ShowRefineResult(code) || ShowCommonResult(code)) return;
    HousecarlBall(
        HousecarlNumbered(CaptionText(kCaptionGuardComposeUnknown, u"合成操作失败：未知原因（错误号=%d）！"), code));
}
