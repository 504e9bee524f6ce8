#include "quillet/Convert.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "win32/crt.h"

namespace quillet
{
namespace
{
constexpr const char* kGbk = "CP936";
constexpr const char* kUtf16 = "UTF-16LE";
constexpr const char* kUtf8 = "UTF-8";

constexpr std::string_view kBadUtf16("\xFD\xFF", 2);  // U+FFFD, little-endian
constexpr std::string_view kBadGbk("?", 1);
constexpr std::string_view kBadUtf8("\xEF\xBF\xBD", 3);

bool IsHigh(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

class Converter
{
public:
    Converter(const char* to, const char* from) : m_cd(::iconv_open(to, from)) {}
    ~Converter()
    {
        if (Ok()) ::iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Bytes to skip over a sequence iconv refused: one source unit, or a whole surrogate pair.
size_t SkipLength(const char* src, size_t left, size_t unit)
{
    if (unit == 2 && left >= 4)
    {
        const auto* b = reinterpret_cast<const unsigned char*>(src);
        const auto first = static_cast<char16_t>(b[0] | (b[1] << 8));
        const auto second = static_cast<char16_t>(b[2] | (b[3] << 8));
        if (IsHigh(first) && IsLow(second)) return 4;
    }
    return std::min(unit, left);
}

// Converts all of `in`. A sequence iconv refuses fails a strict run; otherwise `bad` is
// written in its place and one source unit (of `unit` bytes) is skipped.
bool Run(const char* to, const char* from, std::string_view in, size_t unit, std::string_view bad, bool strict,
         std::string& out)
{
    out.clear();
    Converter cd(to, from);
    if (!cd.Ok()) return false;
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char chunk[1024];
    while (left > 0)
    {
        char* dst = chunk;
        size_t room = sizeof chunk;
        const size_t r = ::iconv(cd.Get(), &src, &left, &dst, &room);
        const int err = errno;
        out.append(chunk, static_cast<size_t>(dst - chunk));
        if (r != static_cast<size_t>(-1) || err == E2BIG) continue;
        if (strict) return false;
        out.append(bad);
        const size_t skip = (err == EINVAL) ? left : SkipLength(src, left, unit);
        src += skip;
        left -= skip;
    }
    return true;
}

std::string ToBytes(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t c : text)
    {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

std::u16string FromBytes(const std::string& bytes)
{
    std::u16string text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return text;
}

// The length of the longest prefix of whole GBK characters that fits in `limit` bytes.
std::u16string NarrowToWide(const char* text, size_t length)
{
    return GbkToUtf16(std::string_view(text, length));
}

// The Win32 layer's wide formatting ("%S") converts through this layer once it is loaded.
[[maybe_unused]] const bool g_registered = (plat::SetNarrowToWide(NarrowToWide), true);

size_t GbkPrefix(const std::string& gbk, size_t limit)
{
    size_t i = 0;
    while (i < gbk.size())
    {
        const size_t len = (static_cast<unsigned char>(gbk[i]) >= 0x81 && i + 1 < gbk.size()) ? 2 : 1;
        if (i + len > limit) break;
        i += len;
    }
    return i;
}
}  // namespace

size_t WcsLen(const char16_t* text)
{
    if (!text) return 0;
    size_t n = 0;
    while (text[n]) ++n;
    return n;
}

std::u16string GbkToUtf16(std::string_view gbk)
{
    std::string bytes;
    Run(kUtf16, kGbk, gbk, 1, kBadUtf16, false, bytes);
    return FromBytes(bytes);
}

std::string Utf16ToGbk(std::u16string_view text)
{
    std::string gbk;
    Run(kGbk, kUtf16, ToBytes(text), 2, kBadGbk, false, gbk);
    return gbk;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string utf8;
    Run(kUtf8, kUtf16, ToBytes(text), 2, kBadUtf8, false, utf8);
    return utf8;
}

std::u16string Utf8ToUtf16(std::string_view utf8)
{
    std::string bytes;
    Run(kUtf16, kUtf8, utf8, 1, kBadUtf16, false, bytes);
    return FromBytes(bytes);
}

bool GbkToUtf16Strict(std::string_view gbk, std::u16string& out)
{
    std::string bytes;
    if (!Run(kUtf16, kGbk, gbk, 1, {}, true, bytes)) return false;
    out = FromBytes(bytes);
    return true;
}

bool Utf8ToUtf16Strict(std::string_view utf8, std::u16string& out)
{
    std::string bytes;
    if (!Run(kUtf16, kUtf8, utf8, 1, {}, true, bytes)) return false;
    out = FromBytes(bytes);
    return true;
}

int MbcsToWcs(const char* text, char16_t* dst, uint32_t size)
{
    const bool hasDst = dst && size > 0;
    if (!text)
    {
        if (hasDst) dst[0] = 0;
        return 0;
    }
    const std::u16string wide = GbkToUtf16(text);
    if (!hasDst) return static_cast<int>(std::min<size_t>(wide.size() + 1, INT32_MAX));
    size_t n = std::min<size_t>(wide.size(), size - 1);
    if (n < wide.size() && n > 0 && IsHigh(wide[n - 1])) --n;  // keep surrogate pairs whole
    std::copy_n(wide.data(), n, dst);
    dst[n] = 0;
    return static_cast<int>(n + 1);
}

int WcsToMbcs(const char16_t* text, char* dst, uint32_t size)
{
    const bool hasDst = dst && size > 0;
    if (!text)
    {
        if (hasDst) dst[0] = 0;
        return 0;
    }
    const std::string gbk = Utf16ToGbk(std::u16string_view(text, WcsLen(text)));
    if (!hasDst) return static_cast<int>(std::min<size_t>(gbk.size(), INT32_MAX));
    const size_t n = GbkPrefix(gbk, size - 1);
    std::memcpy(dst, gbk.data(), n);
    dst[n] = 0;
    return static_cast<int>(n);
}
}  // namespace quillet
