#include "client/items/boards/NUIRewardTaskDesc.h"

#include <cstdio>

#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UIHyperlinkMng.h"

TaskTextWidthFn g_pfnTaskTextWidth = nullptr;

namespace
{
int TaskTextWidth(const std::u16string& text, int skipControls)
{
    if (g_pfnTaskTextWidth) return g_pfnTaskTextWidth(text.c_str(), skipControls);
    CUIDriver* driver = CUIDriver::s_pDriver;
    return driver ? driver->GetStringWidth(text.c_str(), 2, skipControls) : 0;
}

std::u16string TaskDigits(int value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

bool IsLinkOpenBracket(char16_t c)
{
    return c == u'(' || c == 0xFF08;
}
bool IsLinkCloseBracket(char16_t c)
{
    return c == u')' || c == 0xFF09;
}
bool IsLinkComma(char16_t c)
{
    return c == u',' || c == 0xFF0C;
}

// A decimal value of the link (an optional sign, then digits); false when none.
bool LinkValue(const std::u16string& part, int& out)
{
    size_t i = 0;
    bool negative = false;
    if (i < part.size() && (part[i] == u'-' || part[i] == u'+')) negative = part[i++] == u'-';
    if (i >= part.size()) return false;
    int64_t value = 0;
    for (; i < part.size(); ++i)
    {
        if (part[i] < u'0' || part[i] > u'9') return false;
        value = value * 10 + (part[i] - u'0');
        if (value > 0x7FFFFFFF) return false;
    }
    out = static_cast<int>(negative ? -value : value);
    return true;
}
}  // namespace

void AppendTextSpacer(std::u16string& text, int width, int height)
{
    if (width <= 0 || height <= 0) return;
    char code[16];
    std::snprintf(code, sizeof code, "&3%03d%03d0000", width % 1000, height % 1000);
    for (const char* c = code; *c; ++c) text.push_back(static_cast<char16_t>(*c));
}

void AppendNumberTable(std::u16string& text, int gap, int columns, int rows, const char16_t* const* headers,
                       const int* shown, int* centres, const std::vector<const int*>& values)
{
    text += u"\n";
    int cursor = 0;
    for (int c = 0; c < columns; ++c)
    {
        if (!shown[c]) continue;
        const std::u16string header = headers[c] ? headers[c] : u"";
        const int w = TaskTextWidth(header, 1);
        cursor += w + gap;
        centres[c] = cursor - w / 2 - gap;
        text += header;
        AppendTextSpacer(text, gap, 1);
    }
    for (int r = 0; r < rows; ++r)
    {
        text += u"\n";
        int x = 0;
        for (int c = 0; c < columns; ++c)
        {
            if (!shown[c]) continue;
            const std::u16string number = TaskDigits(values[static_cast<size_t>(c)][r]);
            const int w = TaskTextWidth(number, 0);
            if (x < centres[c]) AppendTextSpacer(text, centres[c] - w / 2 - x, 1);
            x = centres[c] + w / 2;
            text += number;
        }
    }
}

void ClearTaskLinks(std::vector<uint32_t>& links)
{
    if (CUIHyperlinkMng* mng = CUIHyperlinkMng::GetUIHyperlinkMng())
        for (uint32_t& id : links) mng->DelHyperlink(id);
    links.clear();
}

bool ConvertTaskLinks(std::u16string& text, std::vector<uint32_t>& links)
{
    ClearTaskLinks(links);
    CUIHyperlinkMng* mng = CUIHyperlinkMng::GetUIHyperlinkMng();
    std::u16string out;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n)
    {
        if (text[i] != u'&' || i + 1 >= n || text[i + 1] != u'<')
        {
            out.push_back(text[i++]);
            continue;
        }
        // "&<" and four characters, the name up to the bracket, three values, the bracket, "&>".
        size_t at = i + 6;
        size_t open = at;
        while (open < n && !IsLinkOpenBracket(text[open])) ++open;
        if (open >= n) break;
        const std::u16string name = text.substr(at, open - at);
        int parts[3] = {};
        size_t pos = open + 1;
        bool ok = true;
        for (int k = 0; k < 3 && ok; ++k)
        {
            size_t end = pos;
            while (end < n && !(k < 2 ? IsLinkComma(text[end]) : IsLinkCloseBracket(text[end]))) ++end;
            ok = end < n && LinkValue(text.substr(pos, end - pos), parts[k]);
            pos = end + 1;
        }
        if (!ok) break;
        i = pos + 2;
        const uint32_t id = mng ? mng->CreateHyperlink() : 0;
        links.push_back(id);
        const std::u16string shown = name + u"( " + TaskDigits(parts[1]) + u" , " + TaskDigits(parts[2]) + u" )";
        CUIEditString formatted;
        CUIHyperlinkMng::AddFormatHyperlink(formatted, id, shown.c_str());
        if (formatted.GetString()) out += formatted.GetString();
        if (UIHyperlinkDesc* desc = mng && mng->IsValid(id) ? mng->GetHyperlinkDesc(id) : nullptr)
        {
            const int32_t data[4] = {parts[0], parts[1], parts[2], -1};
            desc->nType = 7;
            desc->SetPlusData(data, 7);
        }
    }
    text = out;
    return !links.empty();
}
