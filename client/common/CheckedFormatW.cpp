#include "client/common/CheckedFormatW.h"

#include <vector>

#include "base/log/ErrorReport.h"
#include "win32/crt.h"

namespace
{
constexpr int kCheckedFormatMaxField = 512;  // widths and precisions above are refused

// One conversion printed through the run-time's wide formatter.
template <class V>
void AppendConversion(std::u16string& out, const std::u16string& spec, V value, size_t extra)
{
    std::vector<char16_t> buffer(extra + kCheckedFormatMaxField + 400);
    const int n = _snwprintf(buffer.data(), buffer.size() - 1, spec.c_str(), value);
    if (n > 0) out.append(buffer.data(), static_cast<size_t>(n));
}

size_t WideLength(const char16_t* text)
{
    size_t n = 0;
    if (text)
        while (text[n]) ++n;
    return n;
}
}  // namespace

std::u16string FormatCheckedW(const char16_t* format, std::initializer_list<SFmtArg> args)
{
    std::u16string out;
    if (!format) return out;
    const SFmtArg* next = args.begin();
    bool faulty = false;
    const char16_t* p = format;
    while (*p)
    {
        if (*p != u'%')
        {
            out.push_back(*p++);
            continue;
        }
        ++p;
        if (*p == u'%')
        {
            out.push_back(u'%');
            ++p;
            continue;
        }
        std::u16string spec(1, u'%');
        while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0') spec.push_back(*p++);
        int width = 0;
        while (*p >= u'0' && *p <= u'9')
        {
            width = width * 10 + (*p - u'0');
            if (width > kCheckedFormatMaxField) width = kCheckedFormatMaxField + 1;
            spec.push_back(*p++);
        }
        int precision = 0;
        if (*p == u'.')
        {
            spec.push_back(*p++);
            while (*p >= u'0' && *p <= u'9')
            {
                precision = precision * 10 + (*p - u'0');
                if (precision > kCheckedFormatMaxField) precision = kCheckedFormatMaxField + 1;
                spec.push_back(*p++);
            }
        }
        // Length: h, l, ll, I64.
        int length = 0;  // 0 none, 1 h, 2 l, 3 64-bit
        if (*p == u'h')
        {
            length = 1;
            ++p;
        }
        else if (*p == u'l')
        {
            ++p;
            length = 2;
            if (*p == u'l')
            {
                ++p;
                length = 3;
            }
        }
        else if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4')
        {
            p += 3;
            length = 3;
        }
        const char16_t conv = *p;
        if (conv) ++p;
        bool ok = width <= kCheckedFormatMaxField && precision <= kCheckedFormatMaxField;
        SFmtArg::EKind want = SFmtArg::Int;
        switch (conv)
        {
            case u'd':
            case u'i':
            case u'u':
            case u'o':
            case u'x':
            case u'X':
                want = length == 3 ? SFmtArg::Int64 : SFmtArg::Int;
                if (length == 3) spec += u"ll";
                spec.push_back(conv);
                break;
            case u'c':
                ok = ok && length != 3;
                want = SFmtArg::Int;
                spec.push_back(u'c');
                break;
            case u'f':
            case u'e':
            case u'E':
            case u'g':
            case u'G':
            case u'a':
            case u'A':
                ok = ok && length == 0;
                want = SFmtArg::Real;
                spec.push_back(conv);
                break;
            case u's':
                ok = ok && length != 3;
                want = length == 1 ? SFmtArg::NarrowText : SFmtArg::WideText;
                spec.push_back(length == 1 ? u'S' : u's');
                break;
            case u'S':
                ok = ok && length == 0;
                want = SFmtArg::NarrowText;
                spec.push_back(u'S');
                break;
            default:  // "%n", unknown conversions and a format that ends inside a conversion
                ok = false;
                break;
        }
        const bool known = ok;
        const bool present = next != args.end();
        if (!known || !present || next->kind != want)
        {
            faulty = true;
            if (known && present) ++next;  // the mismatched argument still takes its place
            continue;
        }
        const SFmtArg& arg = *next++;
        switch (want)
        {
            case SFmtArg::Int:
                AppendConversion(out, spec, static_cast<int>(arg.i), 0);
                break;
            case SFmtArg::Int64:
                AppendConversion(out, spec, static_cast<long long>(arg.i), 0);
                break;
            case SFmtArg::Real:
                AppendConversion(out, spec, arg.r, 0);
                break;
            case SFmtArg::WideText:
                AppendConversion(out, spec, arg.w ? arg.w : u"", WideLength(arg.w));
                break;
            case SFmtArg::NarrowText:
                AppendConversion(out, spec, arg.n ? arg.n : "", 2 * std::char_traits<char>::length(arg.n ? arg.n : ""));
                break;
        }
    }
    if (faulty)
    {
        std::string narrow;
        for (const char16_t* c = format; *c && narrow.size() < 200; ++c)
            narrow.push_back(*c < 0x80 ? static_cast<char>(*c) : '?');
        OutputError(0xE0010000, __FILE__, __LINE__, "format does not match its arguments: %s", narrow.c_str());
    }
    return out;
}

uint32_t FormatCheckedW(char16_t* out, uint32_t capacity, const char16_t* format, std::initializer_list<SFmtArg> args)
{
    if (!out || capacity == 0) return 0;
    const std::u16string text = FormatCheckedW(format, args);
    const size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    text.copy(out, n);
    out[n] = 0;
    return static_cast<uint32_t>(n);
}
