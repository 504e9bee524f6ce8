#include "client/hud/player/NUIPlayerAbnormityDlg.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

#include "base/tables/ExcelTableMng.h"
#include "base/types/KnownCast.h"
#include "brelix/KVString.h"
#include "client/items/tooltips/EffectAttribText.h"
#include "objects/battle/Soldier.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableData.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "system/actor/libs/IconLib.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/input/Checker.h"
#include "system/sceneobj/SceneObjRecords.h"
#include "ui/core/UICore.h"
#include "ui/render/UIDriver_DX8.h"
#include "win32/clock.h"

namespace
{
constexpr char16_t kInfinity = u'\u221E';
constexpr DWORD kLabelColor = 0xFFE7CD7Eu;
constexpr DWORD kEffectLineColor = 0xFFFFE68Eu;
constexpr uint32_t kReduceTimeKind = 128;

char16_t FirstCharOf(uint32_t textId)
{
    const char16_t* text = Quillet_GetStringW(textId);
    return text && text[0] ? text[0] : u' ';
}

CSoldier* LocalSoldier()
{
    CChecker* checker = CChecker::GetChecker();
    return checker ? KnownCast<CSoldier>(checker->GetCurrentPlayer()) : nullptr;
}

// "n" followed by the text's words, for the tooltip's remaining-time line.
std::u16string NumberText(uint64_t n)
{
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}
}  // namespace

void SAbnormityIcon::FormatTimeText()
{
    const uint64_t seconds = (static_cast<uint64_t>(remainingMs) + 999) / 1000;
    uint64_t shown = 0;
    uint32_t unitText = 0;
    if (remainingMs != kNoEnd && seconds <= 60)
    {
        shown = seconds;
        unitText = 17488;
    }
    else if (remainingMs != kNoEnd && seconds < 600000)
    {
        shown = (seconds + 59) / 60;
        unitText = 17487;
    }
    // Five digits would not fit the label: such a state shows as lasting.
    if (shown > 9999) unitText = 0;
    if (unitText == 0) shown = 0;
    CUIDriver* driver = CUIDriver::s_pDriver;
    // The label changes with the number or its unit only (the widths with the driver).
    if (timeText[0] && shown == textShown && unitText == textUnit && driver == textDriver) return;
    textShown = static_cast<uint32_t>(shown);
    textUnit = unitText;
    textDriver = driver;
    std::memset(timeText, 0, sizeof timeText);
    if (unitText == 0)
        timeText[0] = kInfinity;
    else
    {
        char digits[8];
        const auto end = std::to_chars(digits, digits + sizeof digits, shown).ptr;
        const auto length = static_cast<size_t>(end - digits);
        std::copy(digits, end, timeText);
        timeText[length] = FirstCharOf(unitText);
    }
    int width = 0;
    int chars = 0;
    for (const char16_t* c = timeText; *c; ++c, ++chars) width += driver ? driver->GetFontWidth(*c) : 0;
    timeTextWidth = width + (chars > 1 ? 2 * (chars - 1) : 0);
}

void SAbnormityIcon::Draw(int x, int y) const
{
    CUIDriver* driver = CUIDriver::s_pDriver;
    if (!driver || !timeText[0]) return;
    const int offset = timeTextWidth < 32 ? 16 - timeTextWidth / 2 : 0;
    const int length = static_cast<int>(std::char_traits<char16_t>::length(timeText));
    driver->ShowStringAndShadow(timeText, length, x + offset, y + 24, kLabelColor, 0xFF000000u,
                                CUIDriver::GetDefCharGap(), 0);
}

SAbnormityPanel::SAbnormityPanel() = default;

void SAbnormityPanel::SetOwner(CUIWndBase* wnd, int x, int y)
{
    owner = wnd;
    offsetX = x;
    offsetY = y;
    minWidth = wnd ? wnd->GetWindowWidth() : 0;
    baseHeight = wnd ? wnd->GetWindowHeight() : 0;
}

void SAbnormityPanel::CalcSize()
{
    const uint32_t n = static_cast<uint32_t>(count);
    uint32_t width = 0;
    uint32_t height = 0;
    if (n < 9)
    {
        width = std::max(32 * n, minWidth);
        height = (n + 7) / 8 * 48 + baseHeight;
    }
    else
    {
        width = std::max(256u, minWidth);
        height = baseHeight + 96;
    }
    if (owner) owner->SetWindowSize(width, height);
}

SAbnormityIcon* SAbnormityPanel::FindState(uint32_t kind)
{
    for (int i = 0; i < count; ++i)
        if (entries[i].kind == kind) return &entries[i];
    return nullptr;
}

SAbnormityIcon* SAbnormityPanel::AddState(uint32_t kind)
{
    const SAbnormityTables* tables = CNUIPlayerAbnormityDlg::GetTables();
    if (count >= kAbnormityKindCount || kind >= kAbnormityKindCount || present[kind] || !tables ||
        !tables->picture[kind])
        return nullptr;
    SAbnormityIcon& e = entries[count];
    e = SAbnormityIcon{};
    e.picture = tables->picture[kind];
    e.startTick = static_cast<uint32_t>(GetTickCount());
    e.kind = kind;
    e.remainingMs = SAbnormityIcon::kNoEnd;
    e.FormatTimeText();
    e.remainingMs = 0;
    std::fill(std::begin(e.effectId), std::end(e.effectId), 0xFFFFFFFFu);
    ++count;
    present[kind] = 1;
    CalcSize();
    if (hovered < 0 || hovered >= count - 1) hovered = -1;
    return &e;
}

void SAbnormityPanel::RemoveState(uint32_t kind)
{
    for (int i = 0; i < count; ++i)
    {
        if (entries[i].kind != kind) continue;
        std::move(entries + i + 1, entries + count, entries + i);
        --count;
        CalcSize();
        if (kind < kAbnormityKindCount) present[kind] = 0;
        if (hovered == i)
            hovered = -1;
        else if (hovered > i)
            --hovered;
        return;
    }
}

void SAbnormityPanel::Clear()
{
    count = 0;
    std::fill(std::begin(present), std::end(present), 0);
    masks[0] = masks[1] = 0;
    CalcSize();
    hovered = -1;
}

void SAbnormityPanel::SyncMasks(uint64_t mask0, uint64_t mask1)
{
    if (mask0 == masks[0] && mask1 == masks[1]) return;
    const uint64_t wanted[2] = {mask0, mask1};
    for (int m = 0; m < 2; ++m)
    {
        const uint64_t changed = wanted[m] ^ masks[m];
        for (uint32_t b = 0; b < 64; ++b)
        {
            if (!(changed >> b & 1)) continue;
            const uint32_t kind = 64 * static_cast<uint32_t>(m) + b;
            if (wanted[m] >> b & 1)
                AddState(kind);
            else
                RemoveState(kind);
        }
        masks[m] = wanted[m];
    }
    CalcSize();
}

void SAbnormityPanel::Update(uint32_t elapsedMs)
{
    for (int i = 0; i < count; ++i)
    {
        SAbnormityIcon& e = entries[i];
        if (e.totalMs == 0) continue;  // untimed
        if (e.remainingMs <= elapsedMs)
        {
            e.remainingMs = 0;
            if (e.kind == kReduceTimeKind)
                if (CSoldier* soldier = LocalSoldier()) soldier->SetReduceTime(0);
            RemoveState(e.kind);
            return;
        }
        e.remainingMs -= elapsedMs;
        if (hovered == i) BuildTooltip(i, tooltip);
        e.FormatTimeText();
    }
}

void SAbnormityPanel::Draw() const
{
    CUIDriver* driver = CUIDriver::s_pDriver;
    if (!driver || !owner) return;
    const int drawn = std::min(count, kMaxDrawn);
    for (int i = 0; i < drawn; ++i)
    {
        const int x = offsetX + owner->Left() + 32 * (i % 8);
        const int y = offsetY + owner->Top() + 48 * (i / 8);
        driver->DrawPic(entries[i].picture, x, y);
        entries[i].Draw(x, y);
    }
}

void SAbnormityPanel::UpdateHover(int mouseX, int mouseY)
{
    const int ox = owner ? owner->Left() : 0;
    const int oy = owner ? owner->Top() : 0;
    const int dx = mouseX - (offsetX + ox);
    const int dy = mouseY - (offsetY + oy) - 2;
    const int index = dx < 0 || dy < 0 ? -1 : dx / 32 + dy / 32 * 8;
    if (index >= 0 && index < count)
    {
        hovered = index;
        BuildTooltip(index, tooltip);
        if (owner) owner->SetItemTipsPoint(&tooltip);
        return;
    }
    hovered = -1;
}

namespace
{
// One line per effect of the state: its sub-effect row's value, formatted by its text row.
void AbnormityEffectLines(const SAbnormityIcon& e, UI_ITEM_TOOTIPS_DESC& tips)
{
    DWORD key = 0;
    CExcelTableMng* texts = GetExcelTextTableFromType(ETT_EFFECT_TOOLTIPS, &key);
    for (int i = 0; i < 8; ++i)
    {
        if (e.effectId[i] == 0xFFFFFFFFu) continue;
        const int id = static_cast<int>(e.effectId[i]);
        SSubEffectParams p;
        if (!ReadSubEffectParams(id, p)) continue;
        const float value =
            CalculateEffectValue(p.c1, static_cast<int>(e.effectValue1[i]), static_cast<signed char>(e.effectValue2[i]),
                                 p.c3, p.c4, p.c5, 0, 0, 0, e.level);
        CKVStringW line;
        FormatEffectAttribText(texts, texts ? texts->FindLn(0, id) : -1, value, line);
        tips.AddString(line.GetString() ? line.GetString() : u"", kEffectLineColor, 0, 0, 0, 0);
    }
}
}  // namespace

void SAbnormityPanel::BuildTooltip(int index, UI_ITEM_TOOTIPS_DESC& tips) const
{
    if (index < 0 || index >= count) return;
    const SAbnormityIcon& e = entries[index];
    tips.ClearString();
    const SAbnormityTables* tables = CNUIPlayerAbnormityDlg::GetTables();
    const bool known = tables && e.kind < kAbnormityKindCount;
    if (const char16_t* name = known ? Quillet_GetStringW(static_cast<uint32_t>(tables->nameText[e.kind])) : nullptr)
        tips.AddString(name, kLabelColor, 0, 0, 0, 0);
    if (const char16_t* desc = known ? Quillet_GetStringW(static_cast<uint32_t>(tables->descText[e.kind])) : nullptr)
        tips.AddString(desc, 0xFFFFFFFFu, 0, 0, 0, 0);
    if (e.kind >= 5 && e.kind != 80) AbnormityEffectLines(e, tips);
    if (e.totalMs != 0)
    {
        tips.AddString(u" ", 0xFFFFFFFFu, 0, 0, 0, 0);
        const char16_t* lead = Quillet_GetStringW(9930);
        std::u16string line = lead ? lead : u"";
        const uint64_t seconds = (static_cast<uint64_t>(e.remainingMs) + 999) / 1000;
        const char16_t* unit = nullptr;
        if (e.remainingMs < 60000)
        {
            line += NumberText(seconds);
            unit = Quillet_GetStringW(17488);
        }
        else
        {
            line += NumberText((seconds + 59) / 60);
            unit = Quillet_GetStringW(17487);
        }
        if (unit) line += unit;
        tips.AddString(line.c_str(), kEffectLineColor, 0, 0, 0, 0);
    }
    tips.m_rcAnchor[0] = index % 8 * 32 + offsetX;
    tips.m_rcAnchor[1] = index / 8 * 48 + offsetY;
    tips.m_rcAnchor[2] = 32;
    tips.m_rcAnchor[3] = 32;
}

const char16_t* GetAbnormityStateText(int kind)
{
    const SAbnormityTables* tables = CNUIPlayerAbnormityDlg::GetTables();
    if (!tables || kind < 0 || kind >= kAbnormityKindCount) return Quillet_GetStringW(0xFFFFFFFFu);
    return Quillet_GetStringW(static_cast<uint32_t>(tables->descText[kind]));
}

CNUIPlayerAbnormityDlg::CNUIPlayerAbnormityDlg()
{
    s_pTables = &m_Tables;
}

CNUIPlayerAbnormityDlg::~CNUIPlayerAbnormityDlg()
{
    if (s_pTables == &m_Tables) s_pTables = nullptr;
}

void CNUIPlayerAbnormityDlg::BuildTables()
{
    if (m_bTablesBuilt) return;
    m_bTablesBuilt = 1;
    CIconLib* icons = CIconLib::GetIconLib();
    CUIDriver* driver = CUIDriver::s_pDriver;
    for (int kind = 0; kind < kAbnormityKindCount; ++kind)
    {
        int found = 0;
        const int name = GetExcelTextTableDataIntByRow(ETT_STATE_LIST, kind, 18, &found);
        if (!found) continue;
        m_Tables.nameText[kind] = name;
        m_Tables.descText[kind] = GetExcelTextTableDataIntByRow(ETT_STATE_LIST, kind, 16, nullptr);
        const DWORD iconId = GetExcelTextTableDataDWORDByRow(ETT_STATE_LIST, kind, 14, nullptr);
        const SIcon* icon = icons ? icons->GetSafeIcon(iconId) : nullptr;
        if (icon && driver)
            m_Tables.picture[kind] =
                driver->BuildPic(icon->GetTextureID(), g_SysGobals.pUITexMng, static_cast<int>(icon->GetU()),
                                 static_cast<int>(icon->GetV()), static_cast<int>(icon->GetW()),
                                 static_cast<int>(icon->GetH()), 256, 256);
    }
}

int CNUIPlayerAbnormityDlg::Create()
{
    if (m_bCreated)
    {
        if (m_Panel.count > 0) ShowWindow(1);
        return 1;
    }
    BuildTables();
    SetWindowPosition(314, 0);
    SetWindowSize(0, 0);
    m_Panel.SetOwner(this, 0, 2);
    ShowWindow(1);
    m_bCreated = 1;
    return 1;
}

void CNUIPlayerAbnormityDlg::OnAbnormity(int kind, int duration, int value, const void* payload, size_t size)
{
    if (!m_bCreated)
        Create();
    else
        ShowWindow(1);
    if (kind < 0 || kind >= kAbnormityKindCount) return;
    const uint32_t k = static_cast<uint32_t>(kind);
    const uint16_t duration16 = static_cast<uint16_t>(duration);
    uint64_t seconds = duration16;
    uint32_t stored = static_cast<uint16_t>(value);
    if (k == kReduceTimeKind)
    {
        seconds = static_cast<uint64_t>(static_cast<uint32_t>(value) << 16 | duration16);
        stored = 0;
        if (CSoldier* soldier = LocalSoldier()) soldier->SetReduceTime(1);
    }
    if (!payload) return;
    if (seconds == 0)
    {
        m_Panel.RemoveState(k);
        return;
    }
    SAbnormityIcon* e = m_Panel.FindState(k);
    if (!e) e = m_Panel.AddState(k);
    if (!e) return;
    e->value = stored;
    if (k != kReduceTimeKind)
    {
        // Only the whole triples the body holds are read; the others are none.
        const size_t triples = std::min<size_t>(size / sizeof(SAbnormityPayload::SEffect), 8);
        SAbnormityPayload body{};
        std::memcpy(&body, payload, triples * sizeof(SAbnormityPayload::SEffect));
        for (size_t i = 0; i < 8; ++i)
        {
            const bool read = i < triples;
            e->effectId[i] = read ? body.effect[i].id : 0xFFFFFFFFu;
            e->effectValue1[i] = read ? body.effect[i].value1 : 0;
            e->effectValue2[i] = read ? body.effect[i].value2 : 0;
        }
    }
    if (duration16 == 65535)
    {
        e->remainingMs = SAbnormityIcon::kNoEnd;
        e->totalMs = 0;
    }
    else
    {
        // Never the no-end marker, however long.
        const uint32_t ms = static_cast<uint32_t>(std::min<uint64_t>(seconds * 1000, SAbnormityIcon::kNoEnd - 1));
        e->totalMs = e->remainingMs = ms;
    }
    e->FormatTimeText();
}

void CNUIPlayerAbnormityDlg::ClearData()
{
    m_Panel.Clear();
}

void CNUIPlayerAbnormityDlg::FrameUpdate(uint32_t elapsedMs)
{
    if (CSoldier* soldier = LocalSoldier())
        if (const SSceneObjAttrib* attrib = soldier->GetObjAttrib())
            m_Panel.SyncMasks(attrib->m_qwInnerState[0], attrib->m_qwInnerState[1]);
    m_Panel.Update(elapsedMs);
}

void CNUIPlayerAbnormityDlg::Render(LONG x, LONG y)
{
    const CUICore* core = CUICore::GetUICore();
    FrameUpdate(core ? core->m_dwCurFrameTick - core->m_dwLastFrameTick : 0);
    if (g_CfgMirvane.m_UI.ui_HidePlayerAbnormityFlag) return;
    CUIWndDialog::Render(x, y);
    m_Panel.Draw();
}

void CNUIPlayerAbnormityDlg::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    m_Panel.UpdateHover(x, y);
}

void CNUIPlayerAbnormityDlg::MouseOut()
{
    CUIWndDialog::MouseOut();
    m_Panel.ClearHover();
}
