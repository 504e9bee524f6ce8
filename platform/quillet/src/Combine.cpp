#include "quillet/Combine.h"

#include <algorithm>
#include <string>

#include "quillet/Convert.h"

namespace
{
bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// True when a placeholder with number n starts at text[i].
bool IsPlaceholder(const std::u16string& text, size_t i, int n)
{
    if (text[i] != u'&' || (i > 0 && text[i - 1] == u'&') || i + 3 >= text.size()) return false;
    if (!IsDigit(text[i + 1]) || !IsDigit(text[i + 2]) || !IsDigit(text[i + 3])) return false;
    const int number = (text[i + 1] - u'0') * 100 + (text[i + 2] - u'0') * 10 + (text[i + 3] - u'0');
    return number == n;
}
}  // namespace

int Quillet_CombineStringW(char16_t* buffer, const char16_t* argument, int n, uint32_t capacity)
{
    if (!buffer || capacity == 0 || n < 1 || n > 99) return -1;
    size_t length = 0;
    while (length < capacity - 1 && buffer[length]) ++length;
    const std::u16string text(buffer, length);
    const std::u16string_view arg(argument ? argument : u"", quillet::WcsLen(argument));

    std::u16string out;
    bool found = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (IsPlaceholder(text, i, n))
        {
            out += arg;
            found = true;
            i += 3;
        }
        else
        {
            out += text[i];
        }
    }
    if (!found) out += arg;

    size_t keep = std::min<size_t>(out.size(), capacity - 1);
    if (keep < out.size() && keep > 0 && out[keep - 1] >= 0xD800 && out[keep - 1] <= 0xDBFF) --keep;
    std::copy_n(out.data(), keep, buffer);
    buffer[keep] = 0;
    return static_cast<int>(keep);
}
