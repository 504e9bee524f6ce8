#include <charconv>

#include "quillet/Convert.h"
#include "quillet/ResBuilder.h"

namespace quillet
{
namespace
{
bool Unescape(const std::u16string& raw, std::u16string& text)
{
    text.clear();
    for (size_t i = 0; i < raw.size(); ++i)
    {
        if (raw[i] != u'\\')
        {
            text += raw[i];
            continue;
        }
        if (++i == raw.size()) return false;
        switch (raw[i])
        {
            case u't':
                text += u'\t';
                break;
            case u'n':
                text += u'\n';
                break;
            case u'r':
                text += u'\r';
                break;
            case u'\\':
                text += u'\\';
                break;
            default:
                return false;
        }
    }
    return true;
}

bool ParseId(std::string_view digits, uint32_t& id)
{
    if (digits.empty() || digits.size() > 10) return false;
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return false;
    if (value < 1 || value > 0x7FFFFFFF) return false;
    id = static_cast<uint32_t>(value);
    return true;
}
}  // namespace

bool ParseTextTable(std::string_view table, TableEncoding encoding, std::vector<TextEntry>& entries, std::string& error)
{
    if (encoding == TableEncoding::Utf8 && table.substr(0, 3) == "\xEF\xBB\xBF") table.remove_prefix(3);
    std::vector<TextEntry> parsed;
    size_t lineNo = 0;
    while (!table.empty())
    {
        ++lineNo;
        const size_t eol = table.find('\n');
        std::string_view line = table.substr(0, eol);
        table.remove_prefix(eol == std::string_view::npos ? table.size() : eol + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;

        const auto fail = [&](const char* why)
        {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return fail("no tab between id and text");
        TextEntry entry;
        if (!ParseId(line.substr(0, tab), entry.id)) return fail("the id is not a number from 1 to 2147483647");
        std::u16string raw;
        const std::string_view bytes = line.substr(tab + 1);
        const bool converted =
            encoding == TableEncoding::Gbk ? GbkToUtf16Strict(bytes, raw) : Utf8ToUtf16Strict(bytes, raw);
        if (!converted) return fail(encoding == TableEncoding::Gbk ? "the text is not GBK" : "the text is not UTF-8");
        if (!Unescape(raw, entry.text)) return fail("unknown escape (use \\t, \\n, \\r or \\\\)");
        parsed.push_back(std::move(entry));
    }
    entries.insert(entries.end(), std::make_move_iterator(parsed.begin()), std::make_move_iterator(parsed.end()));
    return true;
}
}  // namespace quillet
