#include "client/social/character/NUIAttribute.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "client/common/CaptionTexts.h"
#include "client/common/TableLookups.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/items/bag/HorseEquip.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/tooltips/ItemColors.h"
#include "client/notices/UIWindowMng.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableData.h"
#include "rules/data/PlayerAttrib.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/core/UICore.h"

CNUIAttribute* g_pNUIAttribute = nullptr;

namespace
{
constexpr DWORD kAttrBlack = 0xFF000000u;
constexpr char16_t kAttrWhite[] = u"&2255255255";
constexpr char16_t kAttrRed[] = u"&2178025000";
constexpr char16_t kAttrGreen[] = u"&2140223000";

const char16_t* AttrText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

std::u16string AttrNumber(int64_t value)
{
    const std::string s = std::to_string(value);
    return std::u16string(s.begin(), s.end());
}

CSoldier* AttrPlayer()
{
    CChecker* checker = CChecker::GetChecker();
    return checker ? dynamic_cast<CSoldier*>(checker->GetCurrentPlayer()) : nullptr;
}

// Radio `first` heads the group of the three tab radios, `selected` being this tab's.
void SetupTabRadios(CUIWndDialog& dlg, int first, int selected)
{
    CUICtrlRadioButton& head = dlg.GetRadioButton(static_cast<DWORD>(selected));
    for (int id = first + 2; id >= first; --id)
        if (id != selected) head.AddChild(&dlg.GetRadioButton(static_cast<DWORD>(id)));
    head.SetState(1);
    const char16_t* captions[3] = {AttrText(2181), AttrText(4870), CaptionText(kCaptionSpouseTab, u"配偶")};
    for (int i = 0; i < 3; ++i)
    {
        CUICtrlRadioButton& radio = dlg.GetRadioButton(static_cast<DWORD>(first + i));
        radio.LockPicState(first + i == selected ? 0 : 1);
        radio.SetCaption(captions[i]);
        radio.SetCaptionColor(kAttrBlack, 0);
    }
}

// Makes a button inactive with its disabled picture, or active with its normal one; a picture
// locked on it stays.
void SetButtonUsable(CUICtrlButton& button, int usable)
{
    button.SetWindowActive(usable);
}

const char16_t* CountryText(int country)
{
    switch (country)
    {
        case 0:
            return AttrText(15573);
        case 1:
            return AttrText(15574);
        case 2:
            return AttrText(15575);
        default:
            return country < 0 || country >= 64 ? AttrText(15576) : nullptr;
    }
}
}  // namespace

std::u16string FormatThousands(int64_t value)
{
    const std::string digits = std::to_string(value < 0 ? -static_cast<uint64_t>(value) : static_cast<uint64_t>(value));
    const std::string whole = std::to_string(value);
    if (whole.empty() || whole.size() > 20) return u"";
    std::u16string out = value < 0 ? u"-" : u"";
    const size_t first = digits.size() % 3;
    for (size_t i = 0; i < digits.size(); ++i)
    {
        if (i != 0 && (i - first) % 3 == 0) out += u',';
        out += static_cast<char16_t>(digits[i]);
    }
    return out;
}

uint64_t GetExcelTable13Value64(int level, int* found)
{
    return GetExcelTextTableDataDWORD64ByRow(ETT_EXPERIENCE, level - 1, 0, found);
}

int CalcAttribPointShares(int& points, int& a, int& b, int& c, int& d, const float* w)
{
    if (points < 1 || !w) return 0;
    const int64_t total = static_cast<int64_t>(a) + b + c + d + points;
    if (total < 1) return 0;
    const double unit = static_cast<double>(total) / (static_cast<double>(w[3]) + w[0] + w[2] + w[1]);
    const float s[4] = {static_cast<float>(unit * w[0] - a), static_cast<float>(unit * w[1] - b),
                        static_cast<float>(unit * w[2] - c), static_cast<float>(unit * w[3] - d)};
    int* v[4] = {&a, &b, &c, &d};
    for (int i = 0; i < 4; ++i)
    {
        bool best = s[i] > 0.0f;
        for (int j = 0; j < 4 && best; ++j)
            if (j != i && s[i] < s[j]) best = false;
        if (best)
        {
            ++*v[i];
            --points;
            break;
        }
    }
    return points != 0 ? 1 : 0;
}

int AutoAssignAttribPoints(int points, int& a, int& b, int& c, int& d, float* w)
{
    auto split = [&](int p)
    {
        const int q = p / 4;
        a = p - 3 * q;
        b = c = d = q;
    };
    if (!w)
    {
        split(points);
        return 0;
    }
    if (w[0] < 0.001f || w[1] < 0.001f || w[2] < 0.001f || w[3] < 0.001f) w[0] = w[1] = w[2] = w[3] = 1.0f;
    const int a0 = a, b0 = b, c0 = c, d0 = d;
    int left = points;
    int steps = 1;
    while (CalcAttribPointShares(left, a, b, c, d, w))
    {
        if (++steps > CAttributeTab::kMaxAutoSteps)
        {
            split(left);
            return 0;
        }
    }
    a -= a0;
    b -= b0;
    c -= c0;
    d -= d0;
    return 1;
}

// ---------------------------------------------------------------- the window

CNUIAttribute::CNUIAttribute()
{
    g_pNUIAttribute = this;
}

CNUIAttribute::~CNUIAttribute()
{
    if (g_pNUIAttribute == this) g_pNUIAttribute = nullptr;
}

int CNUIAttribute::Create()
{
    if (m_bCreated) return 1;
    if (!m_StateTab.Create(this) || !m_SpouseTab.Create(this) || !m_AttributeTab.Create(this)) return 0;
    if (CHousecarlDlg* bodyguard = CHousecarlDlg::GetInstance(); bodyguard && !bodyguard->Create()) return 0;
    m_StateTab.GetWindowPosition(m_nX, m_nY);
    m_bCreated = 1;
    return 1;
}

CUIWndDialog* CNUIAttribute::TabDialog(int tab)
{
    switch (tab)
    {
        case 0:
            return &m_StateTab;
        case 1:
            return &m_AttributeTab;
        case 2:
            return &m_SpouseTab;
        default:
            return nullptr;
    }
}

void CNUIAttribute::SaveTabPosition()
{
    if (CUIWndDialog* dlg = TabDialog(m_nCurTab)) dlg->GetWindowPosition(m_nX, m_nY);
}

void CNUIAttribute::Show(int show)
{
    if (!m_bCreated) return;
    if (show)
        if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance()) bar->StopBlink(25);
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    if (show)
    {
        if (m_nCurTab >= 0 && m_nCurTab <= 2)
        {
            data->OpenPanel(52 + m_nCurTab);
            if (m_nCurTab != 0) m_StateTab.ShowWindow(0);
            if (m_nCurTab != 1) m_AttributeTab.ShowWindow(0);
            if (m_nCurTab != 2) m_SpouseTab.ShowWindow(0);
            TabDialog(m_nCurTab)->ShowWindow(1);
            if (m_nCurTab == 0) RequestOwnTitles();
        }
        for (int tab = 0; tab < 3; ++tab) TabDialog(tab)->SetWindowPosition(m_nX, m_nY);
    }
    else
    {
        m_StateTab.ShowWindow(0);
        m_AttributeTab.ShowWindow(0);
        m_SpouseTab.ShowWindow(0);
        m_StateTab.GetTitles().ShowWindow(0);
        if (m_nCurTab >= 0 && m_nCurTab <= 2)
        {
            data->ClosePanel(52 + m_nCurTab);
            SaveTabPosition();
        }
    }
    m_bShown = show;
    if (g_pOpenSystemButtons) g_pOpenSystemButtons->SetDialogHidden(0, show ? 0 : 1);
}

void CNUIAttribute::SelectTab(int tab)
{
    if (!m_bCreated || tab == m_nCurTab) return;
    SaveTabPosition();
    m_nCurTab = tab;
    if (m_bShown) Show(1);
}

void CNUIAttribute::SelectNextTab()
{
    PlaySoundInUI(574, 1, SORREL_PLAYMODE_ONCE);
    switch (m_nCurTab)
    {
        case 0:
            SelectTab(1);
            break;
        case 1:
        {
            const int state = m_SpouseTab.GetMarriageState();
            SelectTab(state == 1 || state == 2 ? 2 : 0);
            break;
        }
        case 2:
            SelectTab(0);
            break;
        default:
            break;
    }
}

void CNUIAttribute::ClearData()
{
    m_StateTab.GetTitles().ClearData();
    m_AttributeTab.ClearData();
}

void CNUIAttribute::RequestOwnTitles()
{
    CChengHao& titles = m_StateTab.GetTitles();
    if (titles.IsOwnTitlesRequested()) return;
    CSoldier* player = AttrPlayer();
    if (!player) return;
    RequestPlayerTitles(player->GetIDCard());
    titles.SetOwnTitlesRequested(1);
}

// ---------------------------------------------------------------- the state tab

int CStateTab::Create(CNUIAttribute* owner)
{
    if (!owner) return 0;
    m_pOwner = owner;
    if (m_bCreated) return 1;
    if (!InitUIWindow("NUI_PLAYER_ATTRI_1", 0, 0)) return 0;
    m_Titles.Create();
    m_NameModify.Create();
    if (GetX() == 0 || GetY() == 0) SetWindowPosition(240, 55);
    CUIWndDialog::ShowWindow(0);
    SetScreenMoveRange();
    const struct
    {
        int child;
        uint32_t text;
    } captions[] = {{17, 32962}, {18, 32963}, {19, 32964}, {20, 2179}, {34, 2174}, {36, 2173},
                    {38, 2092},  {40, 2093},  {42, 2178},  {44, 2168}, {46, 2197}, {48, 2198},
                    {50, 2199},  {52, 32965}, {58, 6748},  {83, 2175}, {85, 2176}, {87, 2177}};
    for (const auto& c : captions) SetChildWndCaption(c.child, AttrText(c.text));
    SetChildWndCaption(102, CaptionText(kCaptionAttack, u"武"));
    SetChildWndCaption(103, CaptionText(kCaptionDefence, u"防"));
    SetChildWndCaption(104, CaptionText(kCaptionPower, u"威"));
    GetStaticPic(68).SetPicStyle(static_cast<ENUM_PIC_STYLE>(3));
    GetButton(kTitleButton).SetTootips(AttrText(32961));
    for (int i = 0; i < 7; ++i)
    {
        CUIWndBase* pic = GetSafeChildWnd(92 + i, 12);
        pic->RegistryWindow();
        pic->SetTootips(AttrText(32096 + i));
        pic->ShowWindow(0);
    }
    SetupTabRadios(*this, kRadioState, kRadioState);
    SetAlphaFillFlag(0);
    if (gFormulaParaSet.g_CustomVersion <= 2) SetButtonUsable(GetButton(kTitleButton), 0);
    m_bCreated = 1;
    return 1;
}

void CStateTab::Render(LONG x, LONG y)
{
    RefreshValues();
    CUIWndDialog::Render(x, y);
}

void CStateTab::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex());
}

void CStateTab::OnChildClick(int child)
{
    if (!m_bCreated) return;
    switch (child)
    {
        case kClose:
            if (m_pOwner) m_pOwner->Show(0);
            break;
        case kRadioAttribute:
            if (m_pOwner) m_pOwner->SelectTab(1);
            break;
        case kRadioSpouse:
            if (m_pOwner) m_pOwner->SelectTab(2);
            break;
        case kTitleButton:
            m_Titles.ShowWindow(1);
            break;
        default:
            break;
    }
}

void CStateTab::KeyDown(int, int, int, int)
{
    if (m_pOwner) m_pOwner->SelectNextTab();
}

void CStateTab::ShowWindow(int show)
{
    CUIWndDialog::ShowWindow(show);
    m_NameModify.ShowWindow(show);
}

void CStateTab::OnNotice(int id, int p1, int p2, int p3, const void* data, int length)
{
    if (id == 13543 || id == 13544 || id == 13759)
        m_Titles.OnNotice(id, p1, p2, p3, data, length);
    else if (id == 13708 && p1 == 0 && data && (length < 0 || length >= 4))
    {
        int32_t order = 0;
        std::memcpy(&order, data, 4);
        m_nGradeOrder = order;
    }
}

void CStateTab::SetLabel(int child, const char16_t* text)
{
    SetChildWndCaption(static_cast<DWORD>(child), text ? text : u"");
}

void CStateTab::SetNumber(int child, int64_t value)
{
    SetLabel(child, AttrNumber(value).c_str());
}

void CStateTab::RefreshValues()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    CSoldier* player = AttrPlayer();
    if (!m_bCreated || !data || !player) return;
    if (const int portrait = player->GetPortraitID(); portrait != m_nPortrait)
    {
        m_nPortrait = portrait;
        GetStaticPic(16).SetPic(static_cast<DWORD>(portrait), g_SysGobals.pPortraitTexMng, 0, 0, 45, 70, -1, -1);
    }
    const std::u16string name = player->GetNameText() ? player->GetNameText() : u"";
    const size_t split = player->GetNameSpacePos() < name.size() ? player->GetNameSpacePos() : name.size();
    SetLabel(69, name.substr(0, split).c_str());
    SetLabel(70, name.substr(split).c_str());
    const float values[3] = {data->GetAttack(), data->GetDefense(), data->GetPower()};
    float* last[3] = {&m_fAttack, &m_fDefense, &m_fPower};
    for (int i = 0; i < 3; ++i)
    {
        if (values[i] == *last[i]) continue;
        *last[i] = values[i];
        char text[48];
        std::snprintf(text, sizeof text, "%0.1f", static_cast<double>(values[i]));
        const std::string s = text;
        SetLabel(108 + i, std::u16string(s.begin(), s.end()).c_str());
    }
    SetNumber(73, player->GetIDCard());
    SetNumber(75, player->GetAge());
    if (m_nGradeOrder == -1)
        SetLabel(82, AttrText(32967));
    else if (m_nGradeOrder <= 0)
        SetLabel(82, AttrText(32966));
    else
        SetNumber(82, m_nGradeOrder);
    const int profession = player->GetProfession();
    const int proLevel = player->GetProLevel();
    if (profession != m_nProfession || proLevel != m_nProLevel)
    {
        m_nProfession = profession;
        m_nProLevel = proLevel;
        SetLabel(74, GetProfessionText(static_cast<uint32_t>(profession), proLevel));
    }
    const int level = player->GetLevel();
    if (level >= gFormulaParaSet.ShowLevelPic.ShowLevel)
    {
        const uint32_t ids[6] = {56522, 56523, 56524, 56525, 56526, 56526};
        SetLabel(74, profession >= 0 && profession < 6 ? AttrText(ids[profession]) : AttrText(0));
    }
    SetNumber(76, level);
    const int prestige = data->GetPrestigeValue();
    SetNumber(77, prestige);
    for (int i = 0; i < 7; ++i) SetChildWndRenderState(92 + i, 0);
    if (const int rank = CalcPrestigeLevel(prestige); rank >= 1 && rank <= 7) SetChildWndRenderState(91 + rank, 1);
    const int country = player->GetCountry();
    m_nCountry = country;
    if (const char16_t* text = CountryText(country)) SetLabel(78, text);
    SetNumber(79, static_cast<int64_t>(data->GetLuck()) + data->GetLuck0());
    SetNumber(80, static_cast<int64_t>(player->GetPKValue()));
    const uint32_t divisor = static_cast<uint32_t>(data->m_nOtherZero[1]);
    SetNumber(81, divisor ? static_cast<uint32_t>(data->m_nOtherZero[0]) / divisor : 0);
    const uint64_t exp = data->GetExp();
    const uint64_t debt = data->GetDebtExp();
    if (exp == m_qwExp && debt == m_qwDebtExp && level == m_nExpLevel) return;
    m_qwExp = exp;
    m_qwDebtExp = debt;
    m_nExpLevel = level;
    SetLabel(84, FormatThousands(static_cast<int64_t>(exp)).c_str());
    CUIWndBase* debtLabel = GetSafeChildWnd(90, 11);
    if (static_cast<DWORD>(level) < gFormulaParaSet.PlayerLevelLimit_ProLevel1 || level < 0)
    {
        const uint64_t next = GetExcelTextTableDataDWORD64ByRow(ETT_EXPERIENCE, level, 0, nullptr);
        SetLabel(86, FormatThousands(static_cast<int64_t>(next)).c_str());
        SetLabel(88, FormatThousands(static_cast<int64_t>(next - exp)).c_str());
        if (debt == 0)
        {
            SetLabel(90, u"");
            debtLabel->ShowWindow(0);
            SetChildWndRenderState(89, 0);
        }
        else
        {
            SetLabel(90, (u"&2255000000+" + AttrNumber(static_cast<int64_t>(debt))).c_str());
            debtLabel->ShowWindow(1);
            SetChildWndRenderState(89, 1);
        }
        return;
    }
    SetLabel(86, u"----");
    SetLabel(88, u"----");
    SetLabel(90, u"");
    SetChildWndRenderState(89, 0);
}

// ---------------------------------------------------------------- the attribute tab

namespace
{
// Captions of the attribute tab.
constexpr struct
{
    int child;
    uint32_t text;
} kAttrCaptions[] = {{49, 2132}, {50, 2133}, {57, 2134}, {58, 2135}, {51, 2137}, {52, 2186}, {53, 2094}, {56, 2136},
                     {59, 2139}, {60, 2138}, {62, 2095}, {63, 2142}, {64, 2141}, {65, 2185}, {82, 2183}, {83, 2187},
                     {84, 4866}, {76, 4867}, {79, 2191}, {77, 4868}, {80, 2192}, {78, 4869}, {81, 2190}};
constexpr int kAttrPlus[4] = {105, 112, 111, 110};   // strength, wisdom, dexterity, constitution
constexpr int kAttrReset[4] = {106, 108, 107, 109};  // codes 1 strength, 2 dexterity, 3 constitution, 4 wisdom

const char16_t* BonusColor(double bonus)
{
    if (bonus == 0.0) return kAttrWhite;
    return bonus < 0.0 ? kAttrRed : kAttrGreen;
}

int AttrTrunc(double v)
{
    return v >= -2147483648.0 && v < 2147483648.0 ? static_cast<int>(v) : INT32_MIN;
}
}  // namespace

CAttributeTab::CAttributeTab() = default;

CAttributeTab::~CAttributeTab()
{
    if (m_bCreated)
        if (CUICore* core = CUICore::GetUICore()) core->DelTask(this);
}

int CAttributeTab::Create(CNUIAttribute* owner)
{
    if (!owner) return 0;
    m_pOwner = owner;
    if (m_bCreated) return 1;
    if (!InitUIWindow("NUI_PLAYER_ATTRI_2", 0, 0)) return 0;
    if (GetX() == 0 || GetY() == 0) SetWindowPosition(240, 55);
    CUIWndDialog::ShowWindow(0);
    SetScreenMoveRange();
    GetSafeChildWnd(114, 12)->RegistryWindow();
    SetChildWndRenderState(114, 0);
    SetChildWndRenderState(115, 0);
    SetupTabRadios(*this, kRadioState, kRadioAttribute);
    for (const auto& c : kAttrCaptions) SetChildWndCaption(static_cast<DWORD>(c.child), AttrText(c.text));
    SetChildWndCaption(kAutoAssign, AttrText(2146));
    SetChildWndCaption(kBodyguard, CaptionText(kCaptionBodyguard, u"侍卫"));
    GetButton(kBodyguard).ShowWindow(1);
    for (int i = 0; i < 4; ++i)
    {
        GetButton(static_cast<DWORD>(kAttrReset[i])).ShowWindow(0);
        GetButton(static_cast<DWORD>(kAttrPlus[i])).ShowWindow(0);
    }
    CUICtrlButton& assign = GetButton(kAutoAssign);
    SetButtonUsable(assign, 0);
    assign.SetButtonState(3);
    m_MessageBox.InitMessageBox();
    m_MessageBox.SetWindowPosition(UI_WNDPOS_CENTER);
    m_MessageBox.AttachMessageBoxEvent(this);
    SetFillOffset(10, 10);
    SetFillSize(GetWindowWidth() > 20 ? GetWindowWidth() - 20 : 0, GetWindowHeight() > 20 ? GetWindowHeight() - 20 : 0);
    if (CUICore* core = CUICore::GetUICore()) core->AddTask(this);
    m_bCreated = 1;
    return 1;
}

void CAttributeTab::Render(LONG x, LONG y)
{
    RefreshValues();
    CUIWndDialog::Render(x, y);
}

void CAttributeTab::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex());
}

void CAttributeTab::DbClick(DWORD, LONG, LONG)
{
    // Not the dialog's own double click, which would run Click twice as well.
    OnChildClick(GetActiveChildWndIndex(), true);
}

void CAttributeTab::OnChildClick(int child, bool twice)
{
    if (!m_bCreated) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    switch (child)
    {
        case kClose:
            if (m_pOwner) m_pOwner->Show(0);
            return;
        case kRadioState:
            if (m_pOwner) m_pOwner->SelectTab(0);
            return;
        case kRadioSpouse:
            if (m_pOwner) m_pOwner->SelectTab(2);
            return;
        case kAutoAssign:
            if (data) AskAutoAssign(twice ? u" ," : u", ");
            return;
        case kBodyguard:
            if (data && !twice)
                if (CHousecarlDlg* bodyguard = CHousecarlDlg::GetInstance()) bodyguard->ShowWindow(1);
            return;
        default:
            break;
    }
    if (!data) return;
    const int times = twice ? 2 : 1;
    for (int i = 0; i < 4; ++i)
    {
        if (child == kAttrPlus[i])
            for (int n = 0; n < times; ++n) data->SendAllotAttribPointMsgToServer(i == 0, i == 1, i == 2, i == 3);
        if (child == kAttrReset[i])
            for (int n = 0; n < times; ++n) SYS_Message(4352, static_cast<WORD>(i + 1), 0xFFFF, 1, nullptr, 0);
    }
}

void CAttributeTab::AskAutoAssign(const char16_t* separator)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    int str = 0, con = 0, dex = 0, wis = 0;
    if (!data || !ComputeAutoAssign(static_cast<int>(data->GetAttribPoint()), str, con, dex, wis)) return;
    const char16_t* colon = AttrText(15946);
    std::u16string text = AttrText(4664);
    text += colon + AttrNumber(str) + separator + AttrText(4670);
    text += colon + AttrNumber(con) + separator + AttrText(4668);
    text += colon + AttrNumber(dex) + separator + AttrText(4666);
    text += colon + AttrNumber(wis);
    m_MessageBox.MessageBoxA(nullptr, text.c_str(), nullptr, 0);
}

void CAttributeTab::KeyDown(int, int, int, int)
{
    if (m_pOwner) m_pOwner->SelectNextTab();
}

void CAttributeTab::OnMessageBoxOK(CUICtrlMessageBox*)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    int str = 0, con = 0, dex = 0, wis = 0;
    if (data && ComputeAutoAssign(static_cast<int>(data->GetAttribPoint()), str, con, dex, wis))
        data->SendAllotAttribPointMsgToServer(str, wis, dex, con);
}

int CAttributeTab::ComputeAutoAssign(int points, int& str, int& con, int& dex, int& wis)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    CSoldier* player = AttrPlayer();
    if (points <= 0 || !player || !data) return 0;
    CPlayerAttrib attrib;
    GetPlayerAttrib(static_cast<ENUM_PROFESSION>(player->GetProfession()), attrib);
    const float* r = attrib.m_fValue;
    float w[4] = {r[1], r[0], r[3], r[2]};
    if (r[0] < 0.001f || r[1] < 0.001f || r[2] < 0.001f || r[3] < 0.001f) w[0] = w[1] = w[2] = w[3] = 1.0f;
    str = data->GetStr() + data->GetStr0();
    con = data->GetCon() + data->GetCon0();
    dex = data->GetDex() + data->GetDex0();
    wis = data->GetWisdom() + data->GetWisdom0();
    return AutoAssignAttribPoints(static_cast<int>(data->GetAttribPoint()), str, con, dex, wis, w);
}

void CAttributeTab::OnSwitchNotice(const void* data, int length)
{
    if (!IsBuild() || !data || length < 20) return;
    int32_t v[5];
    std::memcpy(v, data, sizeof v);
    m_bReset[0] = v[1];
    m_bReset[1] = v[2];
    m_bReset[2] = v[3];
    m_bReset[3] = v[4];
    ApplyResetFlags();
    if (CPlayerData* pd = CPlayerData::GetPlayerData()) pd->SetCanWashSkillPoint(v[0]);
}

void CAttributeTab::ApplyResetFlags()
{
    for (int i = 0; i < 4; ++i) GetButton(static_cast<DWORD>(kAttrReset[i])).ShowWindow(m_bReset[i] ? 1 : 0);
}

void CAttributeTab::ClearData()
{
    for (int& flag : m_bReset) flag = 0;
    if (IsBuild())
    {
        ApplyResetFlags();
        GetButton(kBodyguard).ShowWindow(1);
    }
    for (int i = 1; i < 7; ++i) m_nSeen[i] = -1;
}

void CAttributeTab::ShowValue(int child, int total, double bonus, SShown& last, int extra)
{
    if (total == last.value && extra == last.extra) return;
    last.value = total;
    last.extra = extra;
    SetChildWndCaption(static_cast<DWORD>(child), (BonusColor(bonus) + AttrNumber(total)).c_str());
}

void CAttributeTab::RefreshValues()
{
    CPlayerData* d = CPlayerData::GetPlayerData();
    if (!m_bCreated || !d) return;
    GetButton(kBodyguard).ShowWindow(1);
    int i = 0;
    ShowValue(117, d->GetStr() + d->GetStr0(), d->GetStr0(), m_Shown[i++]);
    ShowValue(87, AttrTrunc(double(d->GetPatk()) + d->GetPatk0()), d->GetPatk0(), m_Shown[i++]);
    ShowValue(88, AttrTrunc(double(d->GetGbhCus()) + d->GetGbhCus0()), d->GetGbhCus0(), m_Shown[i++]);
    ShowValue(119, d->GetCon() + d->GetCon0(), d->GetCon0(), m_Shown[i++]);
    if (AttrPlayer())
        ShowValue(92, AttrTrunc(double(d->GetMaxHP()) + d->GetMaxHP0()), d->GetMaxHP0(), m_Shown[i],
                  AttrTrunc(d->GetHP()));
    ++i;
    ShowValue(93, AttrTrunc(double(d->GetPdef()) + d->GetPdef0()), d->GetPdef0(), m_Shown[i++]);
    ShowValue(118, d->GetWisdom() + d->GetWisdom0(), d->GetWisdom0(), m_Shown[i++]);
    ShowValue(89, AttrTrunc(double(d->GetMatk()) + d->GetMatk0()), d->GetMatk0(), m_Shown[i++]);
    ShowValue(90, AttrTrunc(double(d->GetMdef()) + d->GetMdef0()), d->GetMdef0(), m_Shown[i++]);
    ShowValue(91, AttrTrunc(double(d->GetMaxMP()) + d->GetMaxMP0()), d->GetMaxMP0(), m_Shown[i++],
              AttrTrunc(d->GetMP()));
    ShowValue(120, d->GetDex() + d->GetDex0(), d->GetDex0(), m_Shown[i++]);
    ShowValue(94, d->GetRateDog() + d->GetRateDog0(), d->GetRateDog0(), m_Shown[i++]);
    ShowValue(95, d->GetRateHit() + d->GetRateHit0(), d->GetRateHit0(), m_Shown[i++]);
    ShowValue(96, AttrTrunc(double(d->GetAmag()) + d->GetAmag0()), d->GetAmag0(), m_Shown[i++]);
    const int64_t rawPoints = static_cast<int32_t>(d->GetAttribPoint());
    const int points = rawPoints < 0 ? 0 : static_cast<int>(rawPoints);
    ShowValue(kFreePoints, points, points == 0 ? 0.0 : 1.0, m_Shown[i++]);
    {
        SShown& last = m_Shown[i++];
        const int stamina = AttrTrunc(d->GetStamina());
        const int max = AttrTrunc(double(d->GetStaminaMax()) + d->GetStaminaMax0());
        if (stamina != last.value || max != last.extra)
        {
            last.value = stamina;
            last.extra = max;
            SetChildWndCaption(
                103, (BonusColor(d->GetStaminaMax0()) + AttrNumber(stamina) + u"/" + AttrNumber(max)).c_str());
        }
    }
    ShowValue(104, AttrTrunc(d->GetHunger()), 0.0, m_Shown[i++]);
    ShowValue(97, d->GetAntiFrz() + d->GetAntiFrz0(), d->GetAntiFrz0(), m_Shown[i++]);
    ShowValue(100, d->GetIntensFrz0(), d->GetIntensFrz0(), m_Shown[i++]);
    ShowValue(98, d->GetAntiPsn() + d->GetAntiPsn0(), d->GetAntiPsn0(), m_Shown[i++]);
    ShowValue(101, d->GetIntensPsn0(), d->GetIntensPsn0(), m_Shown[i++]);
    ShowValue(99, d->GetAntiStn() + d->GetAntiStn0(), d->GetAntiStn0(), m_Shown[i++]);
    ShowValue(102, d->GetIntensStn0(), d->GetIntensStn0(), m_Shown[i++]);
    CUICtrlButton& assign = GetButton(kAutoAssign);
    if (points < 1)
    {
        if (!assign.IsLockPicState(3)) assign.LockPicState(3);
    }
    else
    {
        if (assign.IsLockPicState(3))
        {
            assign.UnLockPicState();
            SetButtonUsable(assign, 1);
        }
        SetButtonUsable(assign, 1);
    }
    for (int plus : kAttrPlus) GetButton(static_cast<DWORD>(plus)).ShowWindow(points > 0 ? 1 : 0);
    ApplyResetFlags();
}

void CAttributeTab::uicore_task()
{
    CModuleMng* modules = CModuleMng::GetModuleMng();
    CPlayerData* d = CPlayerData::GetPlayerData();
    if (!m_bCreated || !modules || modules->GetModuleState() != MODULE_GAME || !d) return;
    const int now[7] = {d->GetLevel(),
                        static_cast<int>(d->GetAttribPoint()),
                        d->GetStr() + d->GetStr0(),
                        d->GetCon() + d->GetCon0(),
                        d->GetWisdom() + d->GetWisdom0(),
                        d->GetDex() + d->GetDex0(),
                        AttrTrunc(d->GetHunger())};
    bool changed = false;
    for (int i = 0; i < 7; ++i)
    {
        if (now[i] != m_nSeen[i]) changed = true;
        m_nSeen[i] = now[i];
    }
    if (!changed) return;
    if (CNUIItem* bag = CNUIItem::GetInstance()) bag->RefreshAll(bag->GetTooltipMode());
    if (CNUIEquip* equip = CNUIEquip::GetInstance()) equip->RefreshAll();
    if (CHorseEquip* horse = CHorseEquip::GetInstance()) horse->RefreshAll();
}

// ---------------------------------------------------------------- the spouse tab

CSpouseTab::CSpouseTab()
{
    m_Info.dwID = 0xFFFFFFFFu;
}

int CSpouseTab::Create(CNUIAttribute* owner)
{
    if (!owner) return 0;
    m_pOwner = owner;
    if (m_bCreated) return 1;
    if (!InitUIWindow("NUI_PLAYER_ATTRI_3", 0, 0)) return 0;
    const struct
    {
        int child;
        uint32_t id;
        const char16_t* text;
    } captions[] = {{26, kCaptionSpouseName, u"姓名"},    {27, kCaptionSpouseAge, u"年龄"},
                    {28, kCaptionSpouseCountry, u"国家"}, {29, kCaptionSpouseProfession, u"职业"},
                    {36, kCaptionSpouseLevel, u"等级"},   {40, kCaptionSpouseRelation, u"关系"}};
    for (const auto& c : captions) SetChildWndCaption(static_cast<DWORD>(c.child), CaptionText(c.id, c.text));
    SetupTabRadios(*this, kRadioState, kRadioSpouse);
    SetAlphaFillFlag(0);
    SetScreenMoveRange();
    CUIWndDialog::ShowWindow(0);
    m_bCreated = 1;
    return 1;
}

void CSpouseTab::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex());
}

void CSpouseTab::OnChildClick(int child)
{
    if (!m_bCreated || !m_pOwner) return;
    if (child == kClose)
        m_pOwner->Show(0);
    else if (child == kRadioState)
        m_pOwner->SelectTab(0);
    else if (child == kRadioAttribute)
        m_pOwner->SelectTab(1);
}

void CSpouseTab::KeyDown(int, int, int, int)
{
    if (m_pOwner) m_pOwner->SelectNextTab();
}

void CSpouseTab::SetSpouseInfo(const SProposeInfo* info)
{
    if (info && info != &m_Info)
        m_Info = *info;
    else if (!info)
    {
        m_Info.strName.clear();
        m_Info.dwValue = 0;
    }
    const int state = GetMarriageState();
    const bool partner = state == 1 || state == 2;
    CStateTab* stateTab = CStateTab::GetInstance();
    CAttributeTab* attributeTab = CAttributeTab::GetInstance();
    if (stateTab && stateTab->IsBuild()) SetButtonUsable(stateTab->GetRadioButton(CStateTab::kRadioSpouse), partner);
    if (attributeTab && attributeTab->IsBuild())
        SetButtonUsable(attributeTab->GetRadioButton(CAttributeTab::kRadioSpouse), partner);
    if (!partner && m_pOwner && m_pOwner->GetCurrentTab() == 2) m_pOwner->SelectTab(0);
    if (!IsBuild()) return;
    const uint32_t v = m_Info.dwValue;
    if (!partner)
    {
        SetChildWndCaption(30, u"");
        SetChildWndCaption(31, u"0");
        SetChildWndCaption(32, u"");
        SetChildWndCaption(33, u"");
        SetChildWndCaption(37, u"0");
        SetChildWndCaption(41, u"");
        GetStaticPic(15).SetPic(0);
        return;
    }
    SetChildWndCaption(30, m_Info.strName.c_str());
    SetChildWndCaption(31, AttrNumber(v & 0xFF).c_str());
    const char16_t* country = GetCharGroupText(static_cast<int>((v >> 8) & 7));
    SetChildWndCaption(32, country ? country : u"");
    const char16_t* profession = GetProfessionText((v >> 11) & 7, m_Info.byFlag);
    SetChildWndCaption(33, profession ? profession : u"");
    SetChildWndCaption(37, AttrNumber((v >> 14) & 0xFF).c_str());
    SetChildWndCaption(41,
                       state == 1 ? CaptionText(kCaptionEngaged, u"已订婚") : CaptionText(kCaptionMarried, u"已结婚"));
    GetStaticPic(15).SetPic((v >> 22) & 0xFF, g_SysGobals.pPortraitTexMng, 0, 0, 45, 70, -1, -1);
}

void CSpouseTab::SetMarriageState(int state)
{
    m_Info.dwValue = (m_Info.dwValue & 0x3FFFFFFFu) | (static_cast<uint32_t>(state & 3) << 30);
    SetSpouseInfo(&m_Info);
}
