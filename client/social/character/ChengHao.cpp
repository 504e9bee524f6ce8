#include "client/social/character/ChengHao.h"

#include <cstring>

#include "base/log/ErrorReport.h"
#include "base/records/TradePraiseInfo.h"
#include "base/tables/ExcelTableMng.h"
#include "client/common/ClientAccessors.h"
#include "client/common/TableLookups.h"
#include "client/modules/CreateNameFilter.h"
#include "client/notices/UIWindowMng.h"
#include "client/social/character/NUIAttribute.h"
#include "client/social/corps/NUICorps.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/Combine.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/core/UICore.h"
#include "ui/text/UIMessageBallMng.h"
#include "win32/clock.h"

namespace
{
std::u16string TitleText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

// A template text with "&001" (and "&002") replaced.
std::u16string TitleTemplate(uint32_t id, const std::u16string& a, const std::u16string& b = {})
{
    char16_t buffer[512] = {};
    const std::u16string text = TitleText(id);
    std::char_traits<char16_t>::copy(buffer, text.c_str(), text.size() < 511 ? text.size() : 511);
    Quillet_CombineStringW(buffer, a.c_str(), 1);
    if (!b.empty()) Quillet_CombineStringW(buffer, b.c_str(), 2);
    return buffer;
}

std::u16string TitleNumber(int64_t v)
{
    const std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
}

void TitleBall(const std::u16string& text)
{
    if (CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg) balls->AddMsgBall(text.c_str(), 0, 5, nullptr, -1);
}

CSoldier* TitlePlayer()
{
    CChecker* checker = CChecker::GetChecker();
    return checker ? dynamic_cast<CSoldier*>(checker->GetCurrentPlayer()) : nullptr;
}

DWORD TitleColor(const SUIChengHaoUnit& u)
{
    if (u.nKey == SUIChengHaoUnit::kCustom) return CChengHao::kCustomColor;
    if (u.nKey == SUIChengHaoUnit::kCorps) return CChengHao::kCorpsColor;
    return u.bActive ? CChengHao::kActiveColor : CChengHao::kCustomColor;
}

// A system title from a 20-byte head and its 9-byte effects; false when the bytes run out.
bool ReadSysTitle(const uint8_t* p, int length, SUIChengHaoUnit& u, int& used)
{
    if (length < 20) return false;
    int32_t head[5];
    std::memcpy(head, p, sizeof head);
    if (head[4] < 0 || head[4] > (length - 20) / 9) return false;
    u.Clear();
    u.nKey = u.nNameTextID = head[1];
    u.nDescTextID = head[2];
    if (head[3] >= 1)
    {
        u.dwStart = GetTickCount();
        u.dwEnd = u.dwStart + static_cast<uint32_t>(head[3]) * 60000u;
    }
    for (int i = 0; i < head[4]; ++i)
    {
        const uint8_t* e = p + 20 + 9 * i;
        SChengHaoEffectNPC effect;
        std::memcpy(&effect.nEffectID, e, 4);
        std::memcpy(&effect.fValue, e + 4, 4);
        effect.nMode = static_cast<int8_t>(e[8]);
        effect.nNameTextID = GetExcelTable10Value(effect.nEffectID);
        u.AddEffectNPC(effect);
    }
    used = 20 + 9 * head[4];
    return true;
}
}  // namespace

std::u16string GetCorpsTitleText()
{
    CNUICorps* corps = CNUICorps::GetInstance();
    return corps ? corps->GetOwnTitleText() : std::u16string();
}

std::u16string SUIChengHaoUnit::GetName() const
{
    if (nKey == kCustom) return strName.empty() ? TitleText(35683) : strName;
    if (nKey == kCorps) return GetCorpsTitleText();
    return TitleText(static_cast<uint32_t>(nNameTextID));
}

int SUIChengHaoUnit::AddEffectNPC(const SChengHaoEffectNPC& entry)
{
    if (nEffectCount >= kMaxEffects)
    {
        ShowPlainMsgBall(u"Erro function call, SUIChengHaoUnit::AddEffectNPC");
        return 0;
    }
    Effects[nEffectCount++] = entry;
    return 1;
}

CChengHao::~CChengHao()
{
    SetTask(0);
}

void CChengHao::SetTask(int on)
{
    if (on == m_bTask) return;
    CUICore* core = CUICore::GetUICore();
    if (!core) return;
    if (on)
        core->AddTask(this);
    else
        core->DelTask(this);
    m_bTask = on;
}

int CChengHao::Create()
{
    if (IsBuild()) return 1;
    InitUIWindow("ChengHouDlg", 0, 0);
    CUICtrlEditBox& box = GetEditBox(kCustomBox);
    box.SetInputType(5);
    box.SetInputRange(0, 8, 0);
    box.SetTextColor(0xFF000000u, box.GetBkTextColor());
    SetChildWndCaption(27, TitleText(35685).c_str());
    SetChildWndCaption(29, TitleText(35686).c_str());
    SetChildWndCaption(38, TitleText(35687).c_str());
    SetChildWndCaption(kUse, TitleText(35688).c_str());
    SetChildWndCaption(kSetCustom, TitleText(7290).c_str());
    GetScrollBar(kScroll).AttachScrollBarEvent(this);
    for (int row = 0; row < kRows; ++row)
    {
        RegistryAndActiveChild(kFirstRow + row, 1);
        if (CUIWndBase* child = GetChild(kFirstRow + row)) child->SetBasePlusData(static_cast<DWORD>(-1));
    }
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    SetAlphaFillFlag(0);
    CUIWndDialog::ShowWindow(0);
    return 1;
}

void CChengHao::ShowWindow(int show)
{
    if (show && IsBuild())
    {
        CUIWndBase::SetCurEditBox(&GetEditBox(kCustomBox));
        RefreshList();
    }
    CUIWndDialog::ShowWindow(show);
}

int CChengHao::Find(int key) const
{
    for (size_t i = 0; i < m_Titles.size(); ++i)
        if (m_Titles[i].nKey == key) return static_cast<int>(i);
    return -1;
}

void CChengHao::ClearData()
{
    m_nCurrentKey = m_nSelectedKey = m_nHighlightKey = -1;
    m_bOwnRequested = 0;
    m_Titles.clear();
    SetTask(0);
    if (CStateTab* state = CStateTab::GetInstance(); state && state->IsBuild())
    {
        state->SetChildWndCaption(72, u"");
        state->GetLabel(72).SetTextColor(0);
    }
    if (!IsBuild()) return;
    SetChildWndCaption(kCurrent, u"");
    GetEditBox(kCustomBox).SetText(u"", 0);
    for (int row = 0; row < kRows; ++row) SetRow(row, nullptr);
    GetScrollBar(kScroll).SetRange(0, 0, kRows);
}

void CChengHao::SetRow(int row, const SUIChengHaoUnit* unit)
{
    CUIWndBase* wnd = GetChild(kFirstRow + row);
    if (!wnd) return;
    CUICtrlLabel& label = GetLabel(static_cast<DWORD>(kFirstRow + row));
    label.SetTextBkColor(0);
    if (!unit)
    {
        label.SetCaption(u"");
        wnd->SetBasePlusData(static_cast<DWORD>(-1));
        return;
    }
    label.SetCaption(unit->GetName().c_str());
    wnd->SetBasePlusData(static_cast<DWORD>(unit->nKey));
    label.SetTextColor(TitleColor(*unit));
}

void CChengHao::RefreshList()
{
    std::vector<SUIChengHaoUnit> list;
    const std::u16string corps = GetCorpsTitleText();
    const int custom = Find(SUIChengHaoUnit::kCustom);
    SUIChengHaoUnit first;
    first.nKey = first.nNameTextID = SUIChengHaoUnit::kCustom;
    if (custom >= 0) first = m_Titles[static_cast<size_t>(custom)];
    list.push_back(first);
    if (!corps.empty())
    {
        SUIChengHaoUnit unit;
        unit.nKey = unit.nNameTextID = SUIChengHaoUnit::kCorps;
        list.push_back(unit);
        if (list[0].strName == corps)
        {
            list.erase(list.begin());
            if (m_nCurrentKey == SUIChengHaoUnit::kCustom) m_nCurrentKey = SUIChengHaoUnit::kCorps;
        }
    }
    bool others = false;
    for (const SUIChengHaoUnit& u : m_Titles)
    {
        if (u.nKey == SUIChengHaoUnit::kCustom || u.nKey == SUIChengHaoUnit::kCorps) continue;
        list.push_back(u);
        others = true;
    }
    if (others) SetTask(1);
    m_Titles = std::move(list);
    const int selected = m_nSelectedKey, highlighted = m_nHighlightKey;
    m_nSelectedKey = m_nHighlightKey = -1;
    std::u16string current;
    DWORD color = kActiveColor;
    if (const int at = Find(m_nCurrentKey); at >= 0)
    {
        current = m_Titles[static_cast<size_t>(at)].GetName();
        color = m_nCurrentKey == SUIChengHaoUnit::kCorps    ? kCorpsColor
                : m_nCurrentKey == SUIChengHaoUnit::kCustom ? kCustomColor
                                                            : kActiveColor;
    }
    if (CStateTab* state = CStateTab::GetInstance(); state && state->IsBuild())
    {
        state->SetChildWndCaption(72, current.c_str());
        state->GetLabel(72).SetTextColor(color);
    }
    if (!IsBuild()) return;
    const long count = static_cast<long>(m_Titles.size());
    GetScrollBar(kScroll).SetRange(0, count > kRows ? count - kRows : 0, kRows);
    SetChildWndCaption(kCurrent, current.c_str());
    GetLabel(kCurrent).SetTextColor(color);
    RefreshRows(selected, highlighted);
}

void CChengHao::RefreshRows(int selected, int highlighted)
{
    m_nSelectedKey = m_nHighlightKey = -1;
    if (!IsBuild()) return;
    const long from = GetScrollBar(kScroll).GetPos();
    for (int row = 0; row < kRows; ++row)
    {
        const size_t at = static_cast<size_t>(from + row);
        const SUIChengHaoUnit* unit = from >= 0 && at < m_Titles.size() ? &m_Titles[at] : nullptr;
        SetRow(row, unit);
        if (!unit) continue;
        CUICtrlLabel& label = GetLabel(static_cast<DWORD>(kFirstRow + row));
        if (unit->nKey == selected)
        {
            label.SetTextBkColor(0x4C00FF80u);
            m_nSelectedKey = selected;
        }
        if (unit->nKey == highlighted)
        {
            label.SetTextColor(0xFFFF0000u);
            m_nHighlightKey = highlighted;
        }
    }
}

void CChengHao::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    if (!IsBuild()) return;
    CUICtrlScrollBar& bar = GetScrollBar(kScroll);
    if (wheel > 0 && bar.GetPos() > bar.GetMinVal())
    {
        bar.SetPos(bar.GetPos() - 1);
        RefreshList();
    }
    else if (wheel < 0 && bar.GetPos() < bar.GetMaxVal())
    {
        bar.SetPos(bar.GetPos() + 1);
        RefreshList();
    }
    const int child = GetActiveChildWndIndex();
    if (child >= kFirstRow && child < kFirstRow + kRows)
        RefreshRows(m_nSelectedKey, static_cast<int>(GetChild(child)->GetBasePlusData()));
}

void CChengHao::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex());
}

void CChengHao::OnChildClick(int child)
{
    if (child >= kFirstRow && child < kFirstRow + kRows)
    {
        const int key = static_cast<int>(GetChild(child)->GetBasePlusData());
        RefreshRows(key, key);
        return;
    }
    if (child == kClose)
    {
        ShowWindow(0);
        return;
    }
    if (child == kUse)
    {
        if (m_nSelectedKey == -1)
            ShowPlainMsgBall(TitleText(26522).c_str());
        else if (m_nSelectedKey == m_nCurrentKey)
            ShowPlainMsgBall(TitleText(35689).c_str());
        else if (m_nSelectedKey == SUIChengHaoUnit::kCorps)
            SYS_Message(kUseRequest, 6, 0xFFFF, 0xFFFF, nullptr, 0);
        else if (m_nSelectedKey == SUIChengHaoUnit::kCustom)
        {
            const int at = Find(SUIChengHaoUnit::kCustom);
            const bool named = at >= 0 && !m_Titles[static_cast<size_t>(at)].strName.empty();
            SYS_Message(kUseRequest, named ? 1 : 7, 0xFFFF, 0xFFFF, nullptr, 0);
        }
        else
        {
            const int32_t key = m_nSelectedKey;
            SYS_Message(kUseRequest, 0, 0xFFFF, 0xFFFF, &key, sizeof key);
        }
        return;
    }
    if (child != kSetCustom) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    const int rank = CalcPrestigeLevel(data ? data->GetPrestigeValue() : 0);
    if (rank < gFormulaParaSet.EditPraisePrestigeLevel)
    {
        ShowPlainMsgBall(TitleTemplate(26520, TitleNumber(gFormulaParaSet.EditPraisePrestigeLevel)).c_str());
        return;
    }
    CUICtrlEditBox& box = GetEditBox(kCustomBox);
    const std::u16string text = box.GetText().GetString();
    if (text.empty())
    {
        SYS_Message(kUseRequest, 5, 0xFFFF, 0xFFFF, nullptr, 0);
        return;
    }
    char16_t work[64];
    std::u16string found;
    if (CheckWordFilter(work, sizeof work, text.c_str(), found))
    {
        box.SetText(found.c_str(), static_cast<int>(found.size()));
        ShowPlainMsgBall(TitleText(26521).c_str());
        return;
    }
    std::vector<char16_t> body(text.begin(), text.end());
    body.push_back(0);
    SYS_Message(kUseRequest, 2, 0xFFFF, static_cast<WORD>(text.size() + 1), body.data(),
                static_cast<WORD>(body.size() * 2));
}

void CChengHao::OnNotice(int id, int p1, int p2, int p3, const void* data, int length)
{
    if (id == 13544)
        OnTitleList(p2 & 0xFFFF, data, length);
    else if (id == 13543)
        OnTitleChange(p1, p3, data, length);
    else if (id == 13759)
        OnCustomText(p1, p2, data, length);
}

void CChengHao::OnTitleList(int p2, const void* data, int length)
{
    CSoldier* player = TitlePlayer();
    if (!player || !data || length <= 0) return;
    const CTradePraiseInfo* record = CTradePraiseInfo::FromBuffer(data, static_cast<uint32_t>(length));
    if (!record) return;
    if (record->GetUserPraiseLength() > kMaxCustomChars)
    {
        ShowPlainMsgBall(u"Erro Message : MMI_STOC_GET_CHENG_HAO_RETURN, CChengHao::Refresh ");
        return;
    }
    if (record->size() > kMaxTitles)
    {
        ShowPlainMsgBall(u"Erro Message, too much Praise : MMI_STOC_GET_CHENG_HAO_RETURN, CChengHao::Refresh ");
        return;
    }
    if (record->GetGlobleID() != player->GetIDCard()) return;
    m_nCurrentKey = -1;
    m_Titles.clear();
    const std::u16string corps = GetCorpsTitleText();
    const std::u16string custom = record->GetUserPraise() ? record->GetUserPraise() : u"";
    if (!custom.empty() && (corps.empty() || custom != corps))
    {
        SUIChengHaoUnit unit;
        unit.nKey = unit.nNameTextID = SUIChengHaoUnit::kCustom;
        unit.strName = custom;
        m_Titles.push_back(unit);
    }
    if (!corps.empty())
    {
        SUIChengHaoUnit unit;
        unit.nKey = unit.nNameTextID = SUIChengHaoUnit::kCorps;
        m_Titles.push_back(unit);
    }
    int i = 0;
    for (auto it = record->begin(); it != record->end(); ++it, ++i)
    {
        SUIChengHaoUnit unit;
        unit.nKey = unit.nNameTextID = static_cast<int32_t>(it->dwPraiseID);
        unit.nDescTextID = static_cast<int32_t>(it->dwInfoTextID);
        unit.bActive = 1;
        if (it->nLeftMinutes >= 1)
        {
            unit.dwStart = GetTickCount();
            unit.dwEnd = unit.dwStart + static_cast<uint32_t>(it->nLeftMinutes) * 60000u;
        }
        for (uint32_t e = 0; e < it->dwEffectNum; ++e)
            if (const SPraiseEffect* effect = it->GetEffectPtr(static_cast<int>(e)))
            {
                SChengHaoEffectNPC entry;
                entry.nEffectID = static_cast<int32_t>(effect->dwEffectID);
                entry.nNameTextID = GetExcelTable10Value(entry.nEffectID);
                entry.fValue = effect->fValue;
                entry.nMode = static_cast<int8_t>(effect->byMode);
                unit.AddEffectNPC(entry);
            }
        m_Titles.push_back(unit);
        if (i == p2) m_nCurrentKey = unit.nKey;
    }
    if (p2 == static_cast<int>(record->size()))
    {
        const bool corpsKey = (corps.empty() && custom.empty()) || (!custom.empty() && custom == corps);
        m_nCurrentKey = corpsKey ? SUIChengHaoUnit::kCorps : SUIChengHaoUnit::kCustom;
    }
    if (IsBuild()) GetEditBox(kCustomBox).SetText(custom.c_str(), static_cast<int>(custom.size()));
    RefreshList();
}

void CChengHao::OnTitleChange(int p1, int p3, const void* data, int length)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    auto word = [&](int at, int32_t& out)
    {
        if (!bytes || length < at + 4) return false;
        std::memcpy(&out, bytes + at, 4);
        return true;
    };
    const int custom = Find(SUIChengHaoUnit::kCustom);
    switch (p1)
    {
        case 0:
        {
            int32_t key = 0;
            if (!word(0, key)) return;
            m_nCurrentKey = Find(key) >= 0 ? key : -1;
            break;
        }
        case 1:
            if (custom >= 0) m_nCurrentKey = SUIChengHaoUnit::kCustom;
            break;
        case 2:
        {
            if ((p3 & 0xFFFF) == 0 || !bytes || length < 0) return;
            std::u16string text;
            for (int at = 0; at + 1 < length; at += 2)
            {
                const char16_t c = static_cast<char16_t>(bytes[at] | (bytes[at + 1] << 8));
                if (!c) break;
                text += c;
            }
            if (custom >= 0)
                m_Titles[static_cast<size_t>(custom)].strName = text;
            else
            {
                SUIChengHaoUnit unit;
                unit.nKey = unit.nNameTextID = SUIChengHaoUnit::kCustom;
                unit.strName = text;
                m_Titles.push_back(unit);
            }
            break;
        }
        case 3:
        {
            SUIChengHaoUnit unit;
            int used = 0;
            if (!bytes || !ReadSysTitle(bytes, length, unit, used)) return;
            unit.bActive = unit.nKey != -1 ? 1 : 0;
            const int at = Find(unit.nKey);
            if (at >= 0)
                m_Titles[static_cast<size_t>(at)] = unit;
            else
                m_Titles.push_back(unit);
            const uint32_t text = at >= 0 ? (unit.bActive ? 30678 : 30679) : (unit.bActive ? 30676 : 30677);
            TitleBall(TitleTemplate(text, unit.GetName()));
            break;
        }
        case 4:
        {
            int32_t key = 0;
            if (!word(0, key)) return;
            if (key == m_nCurrentKey) m_nCurrentKey = -1;
            const int at = Find(key);
            const std::u16string name = at >= 0 ? m_Titles[static_cast<size_t>(at)].GetName() : std::u16string();
            if (at >= 0) m_Titles.erase(m_Titles.begin() + at);
            TitleBall(TitleTemplate(key != -1 ? 30680 : 30681, name));
            break;
        }
        case 5:
            if (custom >= 0) m_Titles.erase(m_Titles.begin() + custom);
            if (m_nCurrentKey == SUIChengHaoUnit::kCustom) m_nCurrentKey = -1;
            break;
        case 6:
            if (Find(SUIChengHaoUnit::kCorps) >= 0) m_nCurrentKey = SUIChengHaoUnit::kCorps;
            break;
        case 7:
            if (custom >= 0) m_Titles[static_cast<size_t>(custom)].strName.clear();
            m_nCurrentKey = SUIChengHaoUnit::kCustom;
            break;
        case 8:
        {
            int32_t v[4];
            if (!bytes || length < 16) return;
            std::memcpy(v, bytes, sizeof v);
            SUIChengHaoUnit unit;
            unit.nKey = unit.nNameTextID = v[1];
            unit.nDescTextID = v[2];
            // The prestige effect row of the table key gives the texts and whether it is timed.
            CExcelTableMng* table = GetExcelTextTableFromType(ETT_PRESTIGE_EFFECT, nullptr);
            const int row = table ? table->FindLn(0, v[0]) : -1;
            if (row >= 0)
            {
                int timed = 0;
                table->Get(row, 1, unit.nNameTextID, unit.nNameTextID);
                table->Get(row, 2, unit.nDescTextID, unit.nDescTextID);
                table->Get(row, 22, timed, 0);
                if (timed > 0)
                {
                    unit.dwStart = GetTickCount();
                    unit.dwEnd = unit.dwStart + static_cast<uint32_t>(v[3]) * 60000u;
                }
            }
            OutputInformation(0, __FILE__, __LINE__, "得到称号ID： %d, 剩余时间：%d（分钟）", v[1], v[3]);
            const int at = Find(unit.nKey);
            if (at >= 0)
                m_Titles[static_cast<size_t>(at)] = unit;
            else
            {
                m_Titles.push_back(unit);
                ShowPlainMsgBall(TitleText(static_cast<uint32_t>(unit.nKey)).c_str());
            }
            break;
        }
        default:
            return;
    }
    RefreshList();
}

void CChengHao::OnCustomText(int p1, int p2, const void* data, int length)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    std::u16string text;
    const int units = bytes && length > 0 ? length / 2 : 0;
    for (int i = 0; i < units; ++i)
    {
        const char16_t c = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        if (!c) break;
        text += c;
    }
    const int custom = Find(SUIChengHaoUnit::kCustom);
    if (custom < 0)
    {
        const size_t n = static_cast<size_t>(p2 < 0 ? 0 : p2 < 32 ? p2 : 32);
        SUIChengHaoUnit unit;
        unit.nKey = unit.nNameTextID = SUIChengHaoUnit::kCustom;
        unit.strName = text.substr(0, n);
        if (!unit.strName.empty()) m_Titles.push_back(unit);
    }
    else
        m_Titles[static_cast<size_t>(custom)].strName =
            p2 >= 0 && p2 < 32 ? text.substr(0, static_cast<size_t>(p2)) : text;
    if (m_nCurrentKey == SUIChengHaoUnit::kCustom || m_nCurrentKey == SUIChengHaoUnit::kCorps)
    {
        if (p1 == 1) m_nCurrentKey = SUIChengHaoUnit::kCorps;
        if (p1 == 0) m_nCurrentKey = SUIChengHaoUnit::kCustom;
    }
    RefreshList();
}

void CChengHao::uicore_task()
{
    const DWORD now = GetTickCount();
    bool alive = false;
    for (SUIChengHaoUnit& u : m_Titles)
    {
        if (!u.bActive || !u.IsTimed()) continue;
        alive = true;
        const uint32_t s = (u.dwEnd - now) / 1000u;
        if (s <= 60 && now > u.dwLastWarn + 10000u)
        {
            ShowPlainMsgBall(TitleTemplate(35611, u.GetName(), TitleNumber(s)).c_str());
            u.dwLastWarn = now;
        }
    }
    if (!alive) SetTask(0);
}

void RequestPlayerTitles(uint32_t playerID)
{
    SYS_Message(CChengHao::kTitleRequest, 1, 0xFFFF, 0xFFFF, &playerID, sizeof playerID);
}
