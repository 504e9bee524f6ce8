#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "win32/crt.h"

namespace
{
std::atomic<plat::NarrowToWide> g_narrowToWide{nullptr};

bool IsSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

std::u16string Widen(const char* text, size_t length)
{
    if (auto convert = g_narrowToWide.load()) return convert(text, length);
    std::u16string out;
    for (size_t i = 0; i < length; ++i)
    {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80)
            out += static_cast<char16_t>(c);
        else
        {
            out += u'\uFFFD';
            if (c >= 0x81 && c <= 0xFE && i + 1 < length) ++i;
        }
    }
    return out;
}

size_t Length16(const char16_t* s)
{
    size_t n = 0;
    while (s[n]) ++n;
    return n;
}

struct Spec
{
    std::string flags;
    int width = -1;
    int precision = -1;
    bool leftAlign = false;
};

void Pad(std::u16string& out, const std::u16string& body, const Spec& spec)
{
    size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
    size_t fill = width > body.size() ? width - body.size() : 0;
    if (!spec.leftAlign) out.append(fill, u' ');
    out += body;
    if (spec.leftAlign) out.append(fill, u' ');
}

// Formats one numeric conversion through the narrow printf; the result is ASCII.
template <class T>
void Number(std::u16string& out, const Spec& spec, const char* length, char conv, T value)
{
    std::string fmt = "%" + spec.flags;
    if (spec.width >= 0) fmt += std::to_string(spec.width);
    if (spec.precision >= 0) fmt += "." + std::to_string(spec.precision);
    fmt += length;
    fmt += conv;
    int n = std::snprintf(nullptr, 0, fmt.c_str(), value);
    if (n < 0) return;
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), fmt.c_str(), value);
    text.resize(static_cast<size_t>(n));
    out.append(text.begin(), text.end());
}

std::u16string Format(const char16_t* f, va_list args)
{
    std::u16string out;
    if (!f) return out;
    while (*f)
    {
        if (*f != u'%')
        {
            out += *f++;
            continue;
        }
        ++f;
        if (*f == u'%')
        {
            out += *f++;
            continue;
        }
        Spec spec;
        while (*f == u'-' || *f == u'+' || *f == u' ' || *f == u'#' || *f == u'0')
        {
            if (*f == u'-') spec.leftAlign = true;
            spec.flags += static_cast<char>(*f++);
        }
        if (*f == u'*')
        {
            spec.width = va_arg(args, int);
            if (spec.width < 0)
            {
                spec.leftAlign = true;
                spec.flags += '-';
                spec.width = -spec.width;
            }
            ++f;
        }
        else
            for (spec.width = *f >= u'0' && *f <= u'9' ? 0 : -1; *f >= u'0' && *f <= u'9'; ++f)
                spec.width = std::min(spec.width * 10 + (*f - u'0'), 1 << 20);
        if (*f == u'.')
        {
            ++f;
            spec.precision = 0;
            if (*f == u'*')
            {
                spec.precision = std::max(va_arg(args, int), -1);  // negative: as if none
                ++f;
            }
            else
                for (; *f >= u'0' && *f <= u'9'; ++f)
                    spec.precision = std::min(spec.precision * 10 + (*f - u'0'), 1 << 20);
        }
        // Length: 0 int, 'h' short or narrow, 'l' (Windows long) int or wide, 'L' 64-bit, 'z' pointer-wide.
        char length = 0;
        if (f[0] == u'I' && f[1] == u'6' && f[2] == u'4')
            length = 'L', f += 3;
        else if (f[0] == u'I' && f[1] == u'3' && f[2] == u'2')
            length = 0, f += 3;
        else if (*f == u'I' || *f == u'z' || *f == u't' || *f == u'j')
            length = 'z', ++f;
        else if (f[0] == u'l' && f[1] == u'l')
            length = 'L', f += 2;
        else if (*f == u'l' || *f == u'w')
            length = 'l', ++f;
        else if (f[0] == u'h' && f[1] == u'h')
            length = 'H', f += 2;
        else if (*f == u'h')
            length = 'h', ++f;
        else if (*f == u'L')
            length = 'D', ++f;
        char16_t conv = *f;
        if (!conv) break;
        ++f;
        switch (conv)
        {
            case u'd':
            case u'i':
            case u'u':
            case u'x':
            case u'X':
            case u'o':
            {
                char c = static_cast<char>(conv);
                if (length == 'L')
                    Number(out, spec, "ll", c, va_arg(args, long long));
                else if (length == 'z')
                    Number(out, spec, "z", c, va_arg(args, size_t));
                else if (length == 'h')
                    Number(out, spec, "h", c, va_arg(args, int));
                else if (length == 'H')
                    Number(out, spec, "hh", c, va_arg(args, int));
                else
                    Number(out, spec, "", c, va_arg(args, int));
                break;
            }
            case u'e':
            case u'E':
            case u'f':
            case u'F':
            case u'g':
            case u'G':
            case u'a':
            case u'A':
                if (length == 'D')
                    Number(out, spec, "L", static_cast<char>(conv), va_arg(args, long double));
                else
                    Number(out, spec, "", static_cast<char>(conv), va_arg(args, double));
                break;
            case u'p':
                Number(out, spec, "", 'p', va_arg(args, void*));
                break;
            case u'c':
            case u'C':
            {
                bool narrow = length == 'h' || (conv == u'C' && length != 'l');
                int v = va_arg(args, int);
                std::u16string body;
                if (narrow)
                {
                    char ch = static_cast<char>(v);
                    body = Widen(&ch, 1);
                }
                else
                    body = std::u16string(1, static_cast<char16_t>(v));
                Pad(out, body, spec);
                break;
            }
            case u's':
            case u'S':
            {
                bool narrow = length == 'h' || (conv == u'S' && length != 'l');
                std::u16string body;
                if (narrow)
                {
                    const char* s = va_arg(args, const char*);
                    body = s ? Widen(s, std::strlen(s)) : u"(null)";
                }
                else
                {
                    const char16_t* s = va_arg(args, const char16_t*);
                    body = s ? std::u16string(s, Length16(s)) : u"(null)";
                }
                if (spec.precision >= 0 && body.size() > static_cast<size_t>(spec.precision))
                    body.resize(static_cast<size_t>(spec.precision));
                Pad(out, body, spec);
                break;
            }
            case u'n':
                (void)va_arg(args, void*);  // never written
                break;
            default:
                out += conv;
                break;
        }
    }
    return out;
}
}  // namespace

int _wtoi(const char16_t* text)
{
    if (!text) return 0;
    while (IsSpace(*text)) ++text;
    bool negative = *text == u'-';
    if (*text == u'-' || *text == u'+') ++text;
    int64_t v = 0;
    for (; *text >= u'0' && *text <= u'9'; ++text)
    {
        v = v * 10 + (*text - u'0');
        if (v > int64_t(INT_MAX) + 1) v = int64_t(INT_MAX) + 1;
    }
    if (negative) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

double wcstod(const char16_t* text, char16_t** end)
{
    if (!text)
    {
        if (end) *end = nullptr;
        return 0.0;
    }
    std::string ascii;
    for (const char16_t* p = text; *p && *p < 0x80; ++p) ascii += static_cast<char>(*p);
    char* stop = nullptr;
    int saved = errno;
    double v = std::strtod(ascii.c_str(), &stop);
    errno = saved;
    if (end) *end = const_cast<char16_t*>(text) + (stop - ascii.c_str());
    return v;
}

int _vsnwprintf(char16_t* buffer, size_t count, const char16_t* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    std::u16string text = Format(format, copy);
    va_end(copy);
    if (!buffer) return static_cast<int>(text.size());
    size_t n = std::min(text.size(), count);
    std::memcpy(buffer, text.data(), n * sizeof(char16_t));
    if (text.size() < count)
    {
        buffer[text.size()] = 0;
        return static_cast<int>(text.size());
    }
    return text.size() == count ? static_cast<int>(count) : -1;
}

int _snwprintf(char16_t* buffer, size_t count, const char16_t* format, ...)
{
    va_list args;
    va_start(args, format);
    int n = _vsnwprintf(buffer, count, format, args);
    va_end(args);
    return n;
}

namespace plat
{
void SetNarrowToWide(NarrowToWide converter)
{
    g_narrowToWide.store(converter);
}
}  // namespace plat
