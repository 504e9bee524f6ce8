// Fuzz target: the GBK / UTF-16 / UTF-8 conversions of the text-resource layer and the
// placeholder filler. The first byte picks the call and its destination size (bits 0-2 the
// call, bits 3-7 the size), the rest is the text (GBK or UTF-8 bytes, or UTF-16LE units).
//
// Every bounded conversion must stay within its destination, terminate it, and agree with the
// whole-string form; the strict forms must accept what converts back unchanged.

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "quillet/Quillet.h"

namespace
{
std::u16string Units(const uint8_t* data, size_t size)
{
    std::u16string s(size / 2, u'\0');
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    return s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const int call = data[0] & 7;
    const uint32_t room = data[0] >> 3;  // 0 to 31
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string narrow(bytes.data(), strnlen(bytes.data(), bytes.size()));  // a C string
    const std::u16string wide = Units(data + 1, size - 1);
    const std::u16string wideText(wide.c_str());  // up to its first zero unit
    switch (call)
    {
        case 0:  // GBK into a bounded UTF-16 destination
        {
            std::unique_ptr<char16_t[]> dst(new char16_t[room ? room : 1]);
            const int n = Quillet_MbcsToWcs(narrow.c_str(), room ? dst.get() : nullptr, room);
            const std::u16string whole = quillet::GbkToUtf16(narrow);
            if (room == 0)
            {
                KV_FUZZ_CHECK(n == static_cast<int>(whole.size() + 1));
                break;
            }
            KV_FUZZ_CHECK(n >= 1 && static_cast<uint32_t>(n) <= room && dst[n - 1] == 0);
            KV_FUZZ_CHECK(whole.compare(0, static_cast<size_t>(n - 1), dst.get()) == 0);
            break;
        }
        case 1:  // UTF-16 into a bounded GBK destination
        {
            std::unique_ptr<char[]> dst(new char[room ? room : 1]);
            const int n = Quillet_WcsToMbcs(wideText.c_str(), room ? dst.get() : nullptr, room);
            const std::string whole = quillet::Utf16ToGbk(wideText);
            if (room == 0)
            {
                KV_FUZZ_CHECK(n == static_cast<int>(whole.size()));
                break;
            }
            KV_FUZZ_CHECK(n >= 0 && static_cast<uint32_t>(n) < room && dst[n] == 0);
            KV_FUZZ_CHECK(whole.compare(0, static_cast<size_t>(n), dst.get(), static_cast<size_t>(n)) == 0);
            break;
        }
        case 2:  // GBK round trip
        {
            const std::u16string u = quillet::GbkToUtf16(bytes);
            std::u16string strict;
            if (quillet::GbkToUtf16Strict(bytes, strict)) KV_FUZZ_CHECK(strict == u);
            quillet::Utf16ToGbk(u);
            break;
        }
        case 3:  // UTF-8 round trip
        {
            const std::u16string u = quillet::Utf8ToUtf16(bytes);
            std::u16string strict;
            if (quillet::Utf8ToUtf16Strict(bytes, strict))
            {
                KV_FUZZ_CHECK(strict == u);
                KV_FUZZ_CHECK(quillet::Utf16ToUtf8(u) == bytes);
            }
            break;
        }
        case 4:  // UTF-16 to UTF-8 and back
        {
            const std::string utf8 = quillet::Utf16ToUtf8(wide);
            std::u16string back;
            KV_FUZZ_CHECK(quillet::Utf8ToUtf16Strict(utf8, back));
            break;
        }
        default:  // placeholders: the text is the buffer, its tail after a zero unit the argument
        {
            const uint32_t capacity = room + 1;
            std::unique_ptr<char16_t[]> buffer(new char16_t[capacity]);
            const size_t keep = wideText.size() < capacity - 1 ? wideText.size() : capacity - 1;
            std::memcpy(buffer.get(), wideText.data(), keep * 2);
            buffer[keep] = 0;
            const std::u16string argument = wideText.size() < wide.size() ? wide.substr(wideText.size() + 1) : u"";
            const int n = (call - 4) + (data[0] & 0x18);  // placeholders 1 to 27
            const int length = Quillet_CombineStringW(buffer.get(), argument.c_str(), n, capacity);
            KV_FUZZ_CHECK(length >= 0 && static_cast<uint32_t>(length) < capacity && buffer[length] == 0);
            break;
        }
    }
    return 0;
}
