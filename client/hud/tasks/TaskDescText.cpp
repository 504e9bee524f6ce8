#include "client/hud/tasks/TaskDescText.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "quillet/TextRes.h"

namespace
{
std::u16string TaskTextNumber(long long value)
{
    const std::string s = std::to_string(value);
    return std::u16string(s.begin(), s.end());
}

bool TaskTextStartsAt(const std::u16string& text, size_t at, const char16_t* word)
{
    return text.compare(at, std::char_traits<char16_t>::length(word), word) == 0;
}

bool IsTaskTagSeparator(char16_t c)
{
    return c == u',' || c == u'，';
}

// A kind-14 tag between "&<" and "&>": kind digits, the name, "(" map "," x "," y ")".
struct STaskTag
{
    int32_t kind = -1;
    std::u16string name;
    int32_t map = 0, x = 0, y = 0;
    bool currentMap = false;
};

bool ParseTaskTag(const std::u16string& body, STaskTag& tag)
{
    size_t at = 0;
    while (at < body.size() && body[at] >= u'0' && body[at] <= u'9') ++at;
    if (at == 0 || !ParseTaskTagNumber(body.substr(0, at), tag.kind)) return false;
    size_t open = body.find_first_of(u"(（", at);
    if (open == std::u16string::npos) return false;
    tag.name = body.substr(at, open - at);
    const size_t close = body.find_first_of(u")）", open + 1);
    if (close == std::u16string::npos || close + 1 != body.size()) return false;
    const std::u16string inside = body.substr(open + 1, close - open - 1);
    std::u16string parts[3];
    int part = 0;
    for (char16_t c : inside)
    {
        if (IsTaskTagSeparator(c))
        {
            if (++part > 2) return false;
            continue;
        }
        parts[part] += c;
    }
    if (part != 2) return false;
    tag.currentMap = !parts[0].empty() && parts[0][0] == u'-';
    return ParseTaskTagNumber(parts[0], tag.map) && ParseTaskTagNumber(parts[1], tag.x) &&
           ParseTaskTagNumber(parts[2], tag.y);
}
}  // namespace

bool ParseTaskTagNumber(const std::u16string& digits, int32_t& value)
{
    size_t at = digits.size() > 0 && digits[0] == u'-' ? 1 : 0;
    if (at >= digits.size()) return false;
    long long v = 0;
    for (; at < digits.size(); ++at)
    {
        const char16_t c = digits[at];
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + (c - u'0');
        if (v > 2147483648LL) return false;
    }
    if (digits[0] == u'-') v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return false;
    value = static_cast<int32_t>(v);
    return true;
}

bool ReplaceTaskParams(std::u16string& text, const STaskUnit& task)
{
    const uint32_t count = static_cast<uint32_t>(task.nValueCount);
    if (count > 16) return false;
    for (uint32_t k = 1; k <= count; ++k)
    {
        char marker[8];
        std::snprintf(marker, sizeof marker, "&%03u", k);
        const std::u16string key(marker, marker + 4);
        std::u16string value;
        const int32_t param = task.nValues[k - 1];
        if ((static_cast<uint32_t>(task.nFirstValue) >> (k - 1)) & 1u)
        {
            const char16_t* t = Quillet_GetStringW(static_cast<uint32_t>(param));
            value = t ? t : u"";
        }
        else
            value = TaskTextNumber(param);
        for (size_t at = text.find(key); at != std::u16string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    return true;
}

std::u16string ExpandTaskMarkup(const std::u16string& text, const STaskTextContext& context, STaskPositionBlock& block)
{
    std::u16string out;
    size_t at = 0;
    while (at < text.size())
    {
        const char16_t c = text[at];
        if (c == u'$')
        {
            if (TaskTextStartsAt(text, at, u"$$"))
            {
                out += u'$';
                at += 2;
                continue;
            }
            bool removed = false;
            for (const char16_t* word : {u"$TASKCUE", u"$FLICKER", u"$END"})
                if (TaskTextStartsAt(text, at, word))
                {
                    at += std::char_traits<char16_t>::length(word);
                    removed = true;
                    break;
                }
            if (removed) continue;
            const size_t mark = text.find_first_of(u"?？", at + 1);
            if (mark == std::u16string::npos)
            {
                ++at;  // a "$" with no "?" after it goes
                continue;
            }
            const std::u16string word = text.substr(at + 1, mark - at - 1);
            int32_t item = 0;
            if (word == u"myname")
                out += context.playerName;
            else if (word.size() > 2 && word.compare(0, 2, u"CI") == 0 && word[2] != u'-' &&
                     ParseTaskTagNumber(word.substr(2), item))
                out += TaskTextNumber(context.itemCount ? context.itemCount(static_cast<uint32_t>(item)) : 0);
            else
            {
                out += word;
                out += text[mark];
            }
            at = mark + 1;
            continue;
        }
        if (c == u'&' && TaskTextStartsAt(text, at, u"&<"))
        {
            const size_t end = text.find(u"&>", at + 2);
            STaskTag tag;
            if (end != std::u16string::npos && block.nCount < STaskPositionBlock::kMax &&
                ParseTaskTag(text.substr(at + 2, end - at - 2), tag) && tag.kind == 14)
            {
                const int32_t map = tag.currentMap ? context.currentScene : tag.map;
                const std::u16string label =
                    tag.name + u"( " + TaskTextNumber(tag.x) + u" , " + TaskTextNumber(tag.y) + u" )";
                const std::u16string link = context.makeLink ? context.makeLink(map, tag.x, tag.y, label) : u"";
                if (!link.empty())
                {
                    const int n = block.nCount++;
                    block.fX[n] = static_cast<float>(tag.x);
                    block.fY[n] = static_cast<float>(tag.y);
                    block.nMapID[n] = map;
                    out += link;
                    at = end + 2;
                    continue;
                }
            }
            // Anything else stays as written.
            const size_t stop = end == std::u16string::npos ? text.size() : end + 2;
            out += text.substr(at, stop - at);
            at = stop;
            continue;
        }
        out += c;
        ++at;
    }
    return out;
}

int ScanTaskPositions(const std::u16string& text, int32_t currentScene, STaskPositionBlock& block)
{
    const auto number = [&text](size_t& at, int32_t& value)
    {
        while (at < text.size() && text[at] != u'-' && (text[at] < u'0' || text[at] > u'9')) ++at;
        const size_t start = at;
        if (at < text.size() && text[at] == u'-') ++at;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') ++at;
        return ParseTaskTagNumber(text.substr(start, at - start), value);
    };
    for (size_t at = text.find(u"&<0014"); at != std::u16string::npos && block.nCount < STaskPositionBlock::kMax;
         at = text.find(u"&<0014", at))
    {
        at += 6;
        int32_t map = 0, x = 0, y = 0;
        size_t p = at;
        if (!number(p, map) || p >= text.size() || !IsTaskTagSeparator(text[p])) continue;
        ++p;
        if (!number(p, x) || p >= text.size() || !IsTaskTagSeparator(text[p])) continue;
        ++p;
        if (!number(p, y) || p >= text.size() || (text[p] != u')' && text[p] != u'）')) continue;
        const int n = block.nCount++;
        block.nMapID[n] = map == -1 ? currentScene : map;
        block.fX[n] = static_cast<float>(x);
        block.fY[n] = static_cast<float>(y);
        at = p;
    }
    return block.nCount;
}
