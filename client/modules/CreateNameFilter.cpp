#include "client/modules/CreateNameFilter.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "brelix/WordFilter.h"
#include "client/common/ClientAccessors.h"
#include "quillet/Convert.h"
#include "quillet/TextRes.h"
#include "system/core/SysGlobals.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/core/UIWndBase.h"

namespace
{
// The filter writes up to this many characters of cleaned text.
constexpr size_t kFilterTextUnits = 256;
void* (*g_pfnFilterAlloc)(size_t) = nullptr;

int CheckTextSized(const char16_t* text, int show)
{
    const size_t len = quillet::WcsLen(text);
    std::u16string refused;
    int result = 0;
    if (len < 400)
    {
        char16_t work[400] = {};
        const int bytes = len < 32 ? 64 : len < 64 ? 128 : len < 128 ? 256 : 800;
        result = CheckWordFilter(work, bytes, text, refused);
    }
    else
    {
        const size_t bytes = len * sizeof(char16_t);
        void* heap = g_pfnFilterAlloc ? g_pfnFilterAlloc(bytes) : ::operator new(bytes, std::nothrow);
        if (!heap) return 0;
        result = CheckWordFilter(static_cast<char16_t*>(heap), static_cast<int>(bytes), text, refused);
        if (g_pfnFilterAlloc)
            std::free(heap);
        else
            ::operator delete(heap);
    }
    if (result && show) ShowWordRefusal(text, refused);
    return result;
}
}  // namespace

void SetWordFilterAllocator(void* (*alloc)(size_t))
{
    g_pfnFilterAlloc = alloc;
}

int CheckWordFilter(char16_t* work, int bytes, const char16_t* text, std::u16string& out)
{
    const size_t units = bytes > 0 ? static_cast<size_t>(bytes) / sizeof(char16_t) : 0;
    if (work && units) std::memset(work, 0, units * sizeof(char16_t));
    IWordFilter* filter = g_SysGobals.pWordFilter;
    if (!filter || !text) return 0;
    // The filter may write its whole cleaned text: it gets a buffer of that size, and the
    // caller's work buffer keeps what fits.
    char16_t scratch[kFilterTextUnits + 1] = {};
    int length = bytes;
    if (filter->CheckText(text, &length, scratch) != 2) return 0;
    scratch[kFilterTextUnits] = 0;
    size_t kept = 0;
    if (work && units)
    {
        while (kept + 1 < units && scratch[kept]) ++kept;
        std::memcpy(work, scratch, kept * sizeof(char16_t));
        work[kept] = 0;
    }
    out.assign(scratch, kept);
    return 1;
}

int CheckForbiddenWords(CUICtrlEditBox* box, int show)
{
    if (!box) return 0;
    const std::u16string text = box->GetText().GetString() ? box->GetText().GetString() : u"";
    return CheckTextSized(text.c_str(), show);
}

int CheckForbiddenWords(const char16_t* text, int show)
{
    return CheckTextSized(text ? text : u"", show);
}

void ShowWordRefusal(const char16_t* tested, const std::u16string& filterText)
{
    std::u16string message = Quillet_GetStringW(26521);
    message += u"\n";
    message += tested ? tested : u"";
    message += u"\n";
    message += filterText;
    ShowMessageBox(message.c_str());
}

std::u16string TruncateToByteLimit(const char16_t* text, int n)
{
    const std::u16string whole = text ? text : u"";
    if (n < 0) n = 0;
    if (whole.size() <= static_cast<size_t>(n)) return whole;
    const size_t budget = static_cast<size_t>(n) * 2;
    size_t used = 0, at = 0;
    while (at < whole.size())
    {
        // A surrogate pair is one character.
        const size_t step = (whole[at] >= 0xD800 && whole[at] < 0xDC00 && at + 1 < whole.size() &&
                             whole[at + 1] >= 0xDC00 && whole[at + 1] < 0xE000)
                                ? 2
                                : 1;
        const std::u16string one = whole.substr(at, step);
        const size_t bytes = quillet::Utf16ToGbk(one).size();
        if (used + bytes > budget) break;
        used += bytes;
        at += step;
    }
    return whole.substr(0, at);
}

void ValidateNameInput(int n)
{
    CUIWndBase* focused = CUIWndBase::GetCurEditBox();
    if (!focused || !focused->IsEditBox()) return;
    CUICtrlEditBox* box = static_cast<CUICtrlEditBox*>(focused);
    const int cursor = box->GetCursorInsertPos();
    const std::u16string cut = TruncateToByteLimit(box->GetText().GetString(), n);
    box->SetText(cut.c_str(), static_cast<int>(cut.size()));
    box->SetCursorInsertPos(cursor < static_cast<int>(cut.size()) ? cursor : static_cast<int>(cut.size()), 0);
}
