#include "client/social/corps/CorpsText.h"

#include <ctime>

#include "quillet/TextRes.h"

std::u16string CorpsText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? std::u16string(text) : std::u16string();
}

std::u16string CorpsNumber(int64_t value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string CorpsFormat(const std::u16string& format, std::initializer_list<CorpsArg> args)
{
    std::u16string out;
    auto next = args.begin();
    for (size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] != u'%' || i + 1 >= format.size())
        {
            out += format[i];
            continue;
        }
        size_t at = i + 1;
        if (format[at] == u'%')
        {
            out += u'%';
            i = at;
            continue;
        }
        while (at < format.size() &&
               (format[at] == u'-' || format[at] == u'0' || (format[at] >= u'1' && format[at] <= u'9') ||
                format[at] == u'l' || format[at] == u'h'))
            ++at;
        if (at >= format.size())
        {
            out += format.substr(i);
            break;
        }
        const char16_t kind = format[at];
        i = at;
        const CorpsArg* arg = next != args.end() ? &*next++ : nullptr;
        if (!arg) continue;
        if (kind == u's' || kind == u'S')
        {
            if (const auto* text = std::get_if<std::u16string>(arg)) out += *text;
        }
        else if (const auto* number = std::get_if<int64_t>(arg))
            out += CorpsNumber(kind == u'u' ? static_cast<int64_t>(static_cast<uint32_t>(*number)) : *number);
    }
    return out;
}

std::u16string CorpsWideField(const uint8_t* field, int units)
{
    std::u16string out;
    for (int i = 0; i < units; ++i)
    {
        const char16_t c = static_cast<char16_t>(field[2 * i] | (field[2 * i + 1] << 8));
        if (!c) break;
        out += c;
    }
    return out;
}

void CorpsPutWide(uint8_t* field, int units, const std::u16string& text)
{
    for (int i = 0; i < units; ++i)
    {
        const char16_t c = i < units - 1 && i < static_cast<int>(text.size()) ? text[i] : u'\0';
        field[2 * i] = static_cast<uint8_t>(c & 0xFF);
        field[2 * i + 1] = static_cast<uint8_t>(c >> 8);
    }
}

uint32_t CorpsU32(const uint8_t* at)
{
    return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) | (static_cast<uint32_t>(at[2]) << 16) |
           (static_cast<uint32_t>(at[3]) << 24);
}

uint16_t CorpsU16(const uint8_t* at)
{
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

void CorpsPutU32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

void CorpsPutU16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void CorpsDate(int64_t seconds, int& year, int& month, int& day)
{
    year = month = day = 0;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (seconds < 0 || !localtime_r(&t, &local)) return;
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
}
