#include "client/social/chat/NUIChatGfx.h"

#include <algorithm>
#include <climits>

#include "base/tables/ExcelTableMng.h"
#include "client/social/chat/NUICharDlg.h"
#include "quillet/Convert.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableType.h"
#include "ui/controls/UICtrlFrame.h"
#include "ui/render/UIDriver_DX8.h"
#include "win32ui/messages.h"
#include "win32ui/pointer.h"

namespace
{
constexpr int kTipFont = 2;

int TextWidth(const std::u16string& text, int font)
{
    CUIDriver* driver = CUIDriver::s_pDriver;
    return driver ? driver->GetStringWidthEx(text.c_str(), 2, 1, font) : static_cast<int>(text.size()) * 12;
}

}  // namespace

CNUIChatGfx::CNUIChatGfx(CNUIChatDlgMng* owner) : m_pOwner(owner) {}

int CNUIChatGfx::Create()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("ChatGfxDlg")) return 0;
    m_bCreated = 1;
    CUIWndBase* area = GetChild(kAreaLabel);
    if (area)
        SetArea(area->GetX(), area->GetY(), area->GetX() + static_cast<int>(area->GetWindowWidth()),
                area->GetY() + static_cast<int>(area->GetWindowHeight()));
    else
        SetArea(0, 0, 0, 0);
    if (GetChild(kPrevLabel)) GetLabel(kPrevLabel).SetCaption(Quillet_GetStringW(15299));
    if (GetChild(kNextLabel)) GetLabel(kNextLabel).SetCaption(Quillet_GetStringW(15300));
    LoadEntries();
    CUIWndBase::ShowWindow(0);
    return 1;
}

void CNUIChatGfx::SetArea(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
    {
        left = 5, top = 33, right = 269, bottom = 185;
    }
    m_nArea[0] = left, m_nArea[1] = top, m_nArea[2] = right, m_nArea[3] = bottom;
}

void CNUIChatGfx::LoadEntries()
{
    std::vector<SChatGfxEntry> entries;
    std::vector<std::pair<int, std::u16string>> forms;
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_CHAT_GFX_ICON, nullptr);
    CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    if (table && table->IsLoaded() && gfx)
        for (DWORD row = 0; row < table->GetMaxLn(); ++row)
        {
            DWORD id = 0, nameId = 0xFFFFFFFFu;
            table->Get(static_cast<int>(row), 0, id, 0);
            if (!gfx->IsValidID(id)) continue;
            table->Get(static_cast<int>(row), 2, nameId, 0xFFFFFFFFu);
            SChatGfxEntry entry;
            entry.id = id;
            entry.width = static_cast<int>(gfx->GetGfxWidth(id));
            entry.height = static_cast<int>(gfx->GetGfxHeight(id));
            const char16_t* name = nameId != 0xFFFFFFFFu ? Quillet_GetStringW(nameId) : nullptr;
            entry.tooltip = name ? name : u"";
            int formCount = 0;
            for (int col = 3; col <= 5; ++col)
            {
                char buf[129] = {};
                table->Get(static_cast<int>(row), col, buf, sizeof buf, "");
                const std::u16string form = quillet::GbkToUtf16(buf);
                if (form.empty()) continue;
                entry.tooltip += formCount == 0 ? u"  " + form : u"  " + form + u"  ";
                ++formCount;
                forms.emplace_back(static_cast<int>(entries.size()), form);
            }
            entries.push_back(std::move(entry));
        }
    Build(entries, forms);
}

void CNUIChatGfx::Build(const std::vector<SChatGfxEntry>& entries,
                        const std::vector<std::pair<int, std::u16string>>& forms)
{
    m_Pages.clear();
    m_ShortForms.clear();
    m_nPage = 0;
    m_nChosen = m_nHovered = m_nOffered = -1;
    const int left = m_nArea[0], top = m_nArea[1], right = m_nArea[2], bottom = m_nArea[3];
    int x = left, y = top, rowHeight = 0;
    std::vector<std::pair<int, int>> placed;
    for (const SChatGfxEntry& source : entries)
    {
        SChatGfxEntry entry = source;
        if (entry.code.empty()) entry.code = ChatEmoticonCode(entry.id);
        entry.tooltipWidth = TextWidth(entry.tooltip, kTipFont);
        if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng) gfx->InitGfxInstanceByGfxID(entry.picture, entry.id);
        if (m_Pages.empty())
            m_Pages.emplace_back();
        else
        {
            x += 32;
            if (x + 24 > right)
            {
                x = left;
                y += rowHeight + 6;
                rowHeight = 0;
                if (y + 24 > bottom)
                {
                    y = top;
                    m_Pages.emplace_back();
                }
            }
        }
        entry.x = x;
        entry.y = y;
        rowHeight = std::max(rowHeight, entry.height);
        placed.emplace_back(static_cast<int>(m_Pages.size()) - 1, static_cast<int>(m_Pages.back().size()));
        m_Pages.back().push_back(std::move(entry));
    }
    for (const auto& [index, form] : forms)
    {
        if (index < 0 || index >= static_cast<int>(placed.size()) || form.empty()) continue;
        const auto [page, at] = placed[static_cast<size_t>(index)];
        m_ShortForms.push_back({form, m_Pages[static_cast<size_t>(page)][static_cast<size_t>(at)].id, page, at});
    }
    std::stable_sort(m_ShortForms.begin(), m_ShortForms.end(),
                     [](const SChatGfxShortForm& a, const SChatGfxShortForm& b) { return a.form < b.form; });
    RefreshPageLabel();
}

void CNUIChatGfx::SetPage(int page)
{
    if (m_Pages.empty()) return;
    m_nPage = std::clamp(page, 0, static_cast<int>(m_Pages.size()) - 1);
    m_nHovered = -1;
    RefreshPageLabel();
}

void CNUIChatGfx::RefreshPageLabel()
{
    if (!m_bCreated || !GetChild(kPageLabel)) return;
    const std::string text = std::to_string(m_nPage + 1) + "/" + std::to_string(std::max<size_t>(m_Pages.size(), 1));
    GetLabel(kPageLabel).SetCaption(std::u16string(text.begin(), text.end()).c_str());
}

int CNUIChatGfx::HitTest(int x, int y) const
{
    if (m_nPage < 0 || m_nPage >= static_cast<int>(m_Pages.size())) return -1;
    const std::vector<SChatGfxEntry>& page = m_Pages[static_cast<size_t>(m_nPage)];
    for (size_t i = 0; i < page.size(); ++i)
    {
        const SChatGfxEntry& e = page[i];
        if (x >= e.x && x < e.x + e.width && y >= e.y && y < e.y + e.height) return static_cast<int>(i);
    }
    return -1;
}

int CNUIChatGfx::IsShiftHeld() const
{
    return (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0 ? 1 : 0;
}

void CNUIChatGfx::InsertEntry(const SChatGfxEntry& entry, int caret)
{
    if (m_pEdit)
    {
        m_pEdit->InsertNewGfx(entry.id);
        m_nCaret = m_pEdit->GetCursorInsertPos();
    }
    else if (m_pOwner)
    {
        std::u16string text = m_pOwner->GetInputText();
        const size_t at = std::min(static_cast<size_t>(std::max(caret, 0)), text.size());
        text.insert(at, entry.code);
        m_pOwner->SetInputText(text);
        m_nCaret = static_cast<int>(at + entry.code.size());
    }
    if (m_pOwner) m_pOwner->ChangeData();
    if (m_pEdit) CUIWndBase::SetCurEditBox(m_pEdit);
}

void CNUIChatGfx::Pick(int page, int entry, int caret, int shift)
{
    if (!m_pOwner || page < 0 || page >= static_cast<int>(m_Pages.size())) return;
    const std::vector<SChatGfxEntry>& list = m_Pages[static_cast<size_t>(page)];
    if (entry < 0 || entry >= static_cast<int>(list.size())) return;
    InsertEntry(list[static_cast<size_t>(entry)], caret);
    if (!shift) ShowWindow(0);
}

void CNUIChatGfx::PickAt(int x, int y, int shift)
{
    const int entry = HitTest(x, y);
    if (entry < 0) return;
    Pick(m_nPage, entry, m_pEdit ? m_pEdit->GetCursorInsertPos() : m_nCaret, shift);
}

void CNUIChatGfx::Render(LONG x, LONG y)
{
    if (!m_bShown) return;
    CUIWndDialog::Render(x, y);
    if (m_nPage < 0 || m_nPage >= static_cast<int>(m_Pages.size())) return;
    const int X = static_cast<int>(x + GetX()), Y = static_cast<int>(y + GetY());
    std::vector<SChatGfxEntry>& page = m_Pages[static_cast<size_t>(m_nPage)];
    CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    for (SChatGfxEntry& e : page)
        if (gfx) gfx->DrawGfx(e.picture, X + e.x, Y + e.y);
    const int shown = m_nHovered >= 0 ? m_nHovered : m_nChosen;
    if (shown < 0 || shown >= static_cast<int>(page.size())) return;
    const SChatGfxEntry& e = page[static_cast<size_t>(shown)];
    if (CUIDriver* driver = CUIDriver::s_pDriver)
        driver->FillScreen(X + e.x, Y + e.y, e.width, e.height, kHoverColor, 0.0f);
    DrawTooltip(e, X, Y);
}

void CNUIChatGfx::DrawTooltip(const SChatGfxEntry& e, int X, int Y) const
{
    CUIDriver* driver = CUIDriver::s_pDriver;
    if (!driver || e.tooltip.empty()) return;
    const int tx = X + std::max(e.x + 12 - e.tooltipWidth / 2, 10);
    const int ty = Y + e.y - 24;
    driver->FillScreen(tx, ty + 3, e.tooltipWidth + 8, 16, 0xFF000000u, 0.0f);
    CUICtrlFrame::DrawFrame(tx, ty, e.tooltipWidth + 10, 22);
    driver->ShowString(e.tooltip.c_str(), static_cast<int>(e.tooltip.size()), tx + 4, ty + 4, kTipColor, 0, 2,
                       kTipFont);
}

void CNUIChatGfx::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    m_nHovered = HitTest(static_cast<int>(x), static_cast<int>(y));
    if (m_pEdit) CUIWndBase::SetCurEditBox(m_pEdit);
}

void CNUIChatGfx::MouseOut()
{
    CUIWndDialog::MouseOut();
    m_nHovered = -1;
}

void CNUIChatGfx::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex(), button, static_cast<int>(x), static_cast<int>(y));
}

void CNUIChatGfx::DbClick(DWORD button, LONG x, LONG y)
{
    (void)button;
    OnDbClick(GetActiveChildWndIndex(), static_cast<int>(x), static_cast<int>(y));
}

void CNUIChatGfx::OnChildClick(int child, DWORD button, int x, int y)
{
    (void)button;
    if (child == kPrevChild || child == kPrevLabel)
        SetPage(m_nPage - 1);
    else if (child == kNextChild || child == kNextLabel)
        SetPage(m_nPage + 1);
    else if (child == kAreaLabel || child < 0)
        PickAt(x, y, IsShiftHeld());
    if (m_pEdit && m_bShown) CUIWndBase::SetCurEditBox(m_pEdit);
}

void CNUIChatGfx::OnDbClick(int child, int x, int y)
{
    if (child < 0) PickAt(x, y, IsShiftHeld());
}

int CNUIChatGfx::TakeKey(int key)
{
    if (!m_bShown) return 0;
    const int count = m_nPage >= 0 && m_nPage < static_cast<int>(m_Pages.size())
                          ? static_cast<int>(m_Pages[static_cast<size_t>(m_nPage)].size())
                          : 0;
    switch (key)
    {
        case 13:
            if (m_nChosen >= 0 && m_nChosen < count)
                Pick(m_nPage, m_nChosen, m_pEdit ? m_pEdit->GetCursorInsertPos() : m_nCaret, IsShiftHeld());
            return 1;
        case 27:
            ShowWindow(0);
            return 1;
        case 33:
        case 34:
            SetPage(m_nPage + (key == 33 ? -1 : 1));
            m_nChosen = 0;
            return 1;
        case 35:
            m_nChosen = count - 1;
            return 1;
        case 36:
            m_nChosen = count > 0 ? 0 : -1;
            return 1;
        case 37:
            if (m_nChosen > 0) --m_nChosen;
            return 1;
        case 39:
            if (m_nChosen + 1 < count) ++m_nChosen;
            return 1;
        case 38:
        case 40:
        {
            if (m_nChosen < 0 || m_nChosen >= count) return 1;
            const std::vector<SChatGfxEntry>& page = m_Pages[static_cast<size_t>(m_nPage)];
            const SChatGfxEntry& from = page[static_cast<size_t>(m_nChosen)];
            // The nearest row above or below, then the nearest entry of that row.
            int rowY = key == 38 ? INT_MIN : INT_MAX;
            for (const SChatGfxEntry& e : page)
                if (key == 38 ? (e.y < from.y && e.y > rowY) : (e.y > from.y && e.y < rowY)) rowY = e.y;
            if (rowY == INT_MIN || rowY == INT_MAX) return 1;
            int best = -1, bestGap = INT_MAX;
            for (size_t i = 0; i < page.size(); ++i)
                if (page[i].y == rowY && std::abs(page[i].x - from.x) < bestGap)
                {
                    bestGap = std::abs(page[i].x - from.x);
                    best = static_cast<int>(i);
                }
            if (best >= 0) m_nChosen = best;
            return 1;
        }
        default:
            return 0;
    }
}

void CNUIChatGfx::KeyDownBefore(int key)
{
    if (TakeKey(key) && m_pEdit) m_pEdit->StopCurFrameKeyMsg(1);
}

int CNUIChatGfx::OfferFromText(const std::u16string& text, int caret)
{
    m_nOffered = -1;
    const size_t end = std::min(static_cast<size_t>(std::max(caret, 0)), text.size());
    for (size_t i = end; i > 0; --i)
    {
        const char16_t c = text[i - 1];
        if (c == u' ') break;
        if (c != u'\\' && c != u'＼') continue;
        const std::u16string typed = text.substr(i, end - i);
        if (typed.empty()) return -1;
        auto at = std::lower_bound(m_ShortForms.begin(), m_ShortForms.end(), typed,
                                   [](const SChatGfxShortForm& f, const std::u16string& k) { return f.form < k; });
        if (at == m_ShortForms.end() || at->form.compare(0, typed.size(), typed) != 0) return -1;
        m_nOffered = static_cast<int>(at - m_ShortForms.begin());
        SetPage(at->page);
        m_nChosen = at->entry;
        return m_nOffered;
    }
    // An emoticon code already typed before the caret.
    const size_t amp = text.rfind(u"&3", end == 0 ? 0 : end - 1);
    if (amp == std::u16string::npos || amp + 12 > end) return -1;
    const uint32_t id = CUIGfxMng::GetGfxHandleInString(text.c_str() + amp);
    for (size_t p = 0; p < m_Pages.size(); ++p)
        for (size_t e = 0; e < m_Pages[p].size(); ++e)
            if (m_Pages[p][e].id == id)
            {
                SetPage(static_cast<int>(p));
                m_nChosen = static_cast<int>(e);
                return -1;
            }
    return -1;
}

void CNUIChatGfx::ReceiveIMEAfter(int, uintptr_t)
{
    if (!m_pEdit) return;
    if (OfferFromText(EditText(), m_pEdit->GetCursorInsertPos()) >= 0 && m_pOwner)
        m_pOwner->GetMemoryWords().SetListMode(1);
}

std::u16string CNUIChatGfx::EditText() const
{
    if (!m_pEdit) return m_pOwner ? m_pOwner->GetInputText() : std::u16string();
    const CUIEditString& text = m_pEdit->GetText();
    return std::u16string(text.GetString() ? text.GetString() : u"", static_cast<size_t>(text.GetLength()));
}

int CNUIChatGfx::TakeRecallKey(int key)
{
    if ((key != 38 && key != 40) || m_nOffered < 0 || m_nOffered >= static_cast<int>(m_ShortForms.size())) return 0;
    std::u16string line = EditText();
    const int caret = m_pEdit ? m_pEdit->GetCursorInsertPos() : static_cast<int>(line.size());
    const size_t end = std::min(static_cast<size_t>(std::max(caret, 0)), line.size());
    // The typed form: from the backslash before the caret to the caret.
    size_t slash = std::u16string::npos;
    for (size_t i = end; i > 0; --i)
        if (line[i - 1] == u'\\' || line[i - 1] == u'＼')
        {
            slash = i - 1;
            break;
        }
    if (slash == std::u16string::npos) return 0;
    const int next = m_nOffered + (key == 38 ? -1 : 1);
    if (next < 0 || next >= static_cast<int>(m_ShortForms.size())) return 1;
    const SChatGfxShortForm& form = m_ShortForms[static_cast<size_t>(next)];
    line.replace(slash + 1, end - slash - 1, form.form);
    if (m_pOwner) m_pOwner->SetInputText(line);
    if (m_pEdit) m_pEdit->SetCursorInsertPos(static_cast<int>(slash + 1 + form.form.size()), 0);
    m_nOffered = next;
    SetPage(form.page);
    m_nChosen = form.entry;
    return 1;
}

void CNUIChatGfx::ShowWindow(int show)
{
    m_bShown = show ? 1 : 0;
    if (m_bCreated) CUIWndDialog::ShowWindow(m_bShown);
    if (!m_bShown)
    {
        m_nHovered = -1;
        m_nOffered = -1;
        return;
    }
    if (m_pOwner) m_pOwner->GetChatInput().PlaceAboveActionButton(*this);
    if (m_pEdit) CUIWndBase::SetCurEditBox(m_pEdit);
}
