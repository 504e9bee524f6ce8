#include "datakit/client/ClientKitLayoutTable.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "datakit/client/ClientKit.h"
#include "datakit/client/ClientKitTexts.h"

namespace datakit
{
namespace
{
// The kit's texts by id.
const std::map<long, std::string>& KitTexts()
{
    static const std::map<long, std::string> texts = []
    {
        std::map<long, std::string> out;
        const std::string_view table = ClientKitTextTable();
        size_t at = 0;
        while (at < table.size())
        {
            size_t end = table.find('\n', at);
            if (end == std::string_view::npos) end = table.size();
            const std::string_view line = table.substr(at, end - at);
            const size_t tab = line.find('\t');
            long id = 0;
            if (tab != std::string_view::npos && std::from_chars(line.data(), line.data() + tab, id).ec == std::errc())
                out.emplace(id, std::string(line.substr(tab + 1)));
            at = end + 1;
        }
        return out;
    }();
    return texts;
}

const std::map<std::string_view, uint32_t>& Palette()
{
    static const std::map<std::string_view, uint32_t> palette = {{"face", kClientButtonFace},
                                                                 {"ok", kClientOkFace},
                                                                 {"cancel", kClientCancelFace},
                                                                 {"quit", kClientMenuQuitFace},
                                                                 {"disabled", kClientDisabledFace},
                                                                 {"tab", kClientTabFace},
                                                                 {"dialog", kClientDialogColor},
                                                                 {"bar", kClientBarColor},
                                                                 {"cell", kClientCellColor},
                                                                 {"bag", kClientBagColor},
                                                                 {"slot", 0xFF405060u},
                                                                 {"edit", kClientEditFace},
                                                                 {"edge", 0xFF6A86A8u},
                                                                 {"hp", 0xFFC02828u},
                                                                 {"mp", 0xFF2850C0u},
                                                                 {"stamina", 0xFFC0A028u},
                                                                 {"exp", 0xFF40B040u},
                                                                 {"icon", 0xFFE0E040u},
                                                                 {"white", 0xFFFFFFFFu},
                                                                 {"black", 0xFF000000u},
                                                                 {"clear", 0x00000001u}};
    return palette;
}

// The words of a line: spaces part them, a quoted text is one word (quotes kept), a '#' that
// starts a word ends the line unless it is a colour.
std::vector<std::string_view> Words(std::string_view line, std::string* error)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size())
    {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')
        {
            ++i;
            continue;
        }
        size_t end = i;
        if (line[i] == '"')
        {
            end = line.find('"', i + 1);
            if (end == std::string_view::npos)
            {
                *error = "a quoted text does not end";
                return {};
            }
            ++end;
        }
        else
        {
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
            const std::string_view word = line.substr(i, end - i);
            if (word[0] == '#' &&
                (word.size() != 9 || word.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string_view::npos))
                break;
        }
        out.push_back(line.substr(i, end - i));
        i = end;
    }
    return out;
}

std::optional<int> Number(std::string_view word)
{
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<uint32_t> Colour(std::string_view word)
{
    if (word.size() == 9 && word[0] == '#')
    {
        uint32_t value = 0;
        const char* end = word.data() + word.size();
        const auto [ptr, ec] = std::from_chars(word.data() + 1, end, value, 16);
        if (ec == std::errc() && ptr == end) return value;
        return std::nullopt;
    }
    if (const auto it = Palette().find(word); it != Palette().end()) return it->second;
    return std::nullopt;
}

bool IsKind(char kind)
{
    return std::string_view("BNCRSTDPVHLIEGUF").find(kind) != std::string_view::npos;
}

// One control row into the layout's kinds and places.
bool ReadRow(const std::vector<std::string_view>& words, SKitLayout& layout, std::map<int, char>& kinds,
             std::string* error)
{
    if (words.size() < 2)
    {
        *error = "a row needs an id and a kind";
        return false;
    }
    const std::string_view ids = words[0];
    const size_t dash = ids.find('-');
    const std::optional<int> first = Number(ids.substr(0, dash));
    const std::optional<int> last = dash == std::string_view::npos ? first : Number(ids.substr(dash + 1));
    if (!first || !last || *first < 0 || *last < *first || *last > 4095)
    {
        *error = "bad id \"" + std::string(ids) + "\"";
        return false;
    }
    if (words[1].size() != 1 || !IsKind(words[1][0]))
    {
        *error = "bad kind \"" + std::string(words[1]) + "\"";
        return false;
    }
    const char kind = words[1][0];
    const bool hidden = words.size() > 2 && words[2] == "hidden";
    size_t at = hidden ? 3 : 2;
    int rect[4] = {0, 0, 0, 0};
    const size_t numbers = hidden ? 2 : 4;
    for (size_t n = 0; n < numbers; ++n, ++at)
    {
        const std::optional<int> value = at < words.size() ? Number(words[at]) : std::nullopt;
        if (!value)
        {
            if (hidden && n == 0) break;  // a hidden control's size is optional
            *error = "a row needs X Y W H";
            return false;
        }
        rect[hidden ? 2 + n : n] = *value;
    }
    if (rect[2] < 0 || rect[3] < 0)
    {
        *error = "a negative size";
        return false;
    }
    SKitPlace place{0, rect[0], rect[1], rect[2], rect[3]};
    int stepX = 0, stepY = 0;
    bool haveText = false, haveColour = false;
    for (; at < words.size(); ++at)
    {
        const std::string_view word = words[at];
        if (word[0] == '"' && !haveText)
        {
            place.word = std::string(word.substr(1, word.size() - 2));
            haveText = true;
        }
        else if (const std::optional<int> id = Number(word); id && !haveText)
        {
            const auto it = KitTexts().find(*id);
            if (it == KitTexts().end())
            {
                *error = "text " + std::string(word) + " is not in the kit";
                return false;
            }
            place.word = it->second;
            haveText = true;
        }
        else if (const std::optional<uint32_t> colour = Colour(word); colour && !haveColour)
        {
            place.color = *colour;
            haveColour = true;
        }
        else if (word == "steady" && !hidden)
            place.steady = true;
        else if (word.substr(0, 4) == "pic=" && !hidden && Number(word.substr(4)))
            place.picture = static_cast<uint32_t>(*Number(word.substr(4)));
        else if (word.substr(0, 5) == "step=" && !hidden)
        {
            const std::string_view pair = word.substr(5);
            const size_t comma = pair.find(',');
            const std::optional<int> dx = Number(pair.substr(0, comma));
            const std::optional<int> dy =
                comma == std::string_view::npos ? std::nullopt : Number(pair.substr(comma + 1));
            if (!dx || !dy)
            {
                *error = "bad step \"" + std::string(word) + "\"";
                return false;
            }
            stepX = *dx;
            stepY = *dy;
        }
        else
        {
            *error = "cannot read \"" + std::string(word) + "\"";
            return false;
        }
    }
    for (int id = *first; id <= *last; ++id)
    {
        if (!kinds.emplace(id, kind).second)
        {
            *error = "id " + std::to_string(id) + " is given twice";
            return false;
        }
        SKitPlace one = place;
        one.id = id;
        one.x += stepX * (id - *first);
        one.y += stepY * (id - *first);
        (hidden ? layout.hidden : layout.places).push_back(one);
    }
    return true;
}
}  // namespace

bool ReadKitLayoutTable(std::string_view table, SKitLayout* out, std::string* error)
{
    std::string why;
    SKitLayout layout{"", 0, 0, 0, 0, ""};
    layout.hideRest = true;
    std::map<int, char> kinds;
    bool haveHead = false;
    size_t at = 0;
    int lineNumber = 0;
    while (at <= table.size() && why.empty())
    {
        size_t end = table.find('\n', at);
        if (end == std::string_view::npos) end = table.size();
        const std::string_view line = table.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        const std::vector<std::string_view> words = Words(line, &why);
        if (!why.empty() || words.empty()) continue;
        if (haveHead)
        {
            ReadRow(words, layout, kinds, &why);
            continue;
        }
        // The head: NAME WIDTH HEIGHT [X Y] [back=COLOUR].
        haveHead = true;
        layout.name = std::string(words[0]);
        std::vector<int> numbers;
        for (size_t w = 1; w < words.size() && why.empty(); ++w)
            if (const std::optional<int> n = Number(words[w]))
                numbers.push_back(*n);
            else if (const std::optional<uint32_t> back =
                         words[w].substr(0, 5) == "back=" ? Colour(words[w].substr(5)) : std::nullopt)
                layout.back = *back;
            else
                why = "cannot read \"" + std::string(words[w]) + "\"";
        if (why.empty() && numbers.size() != 2 && numbers.size() != 4) why = "the head needs WIDTH HEIGHT [X Y]";
        if (why.empty() && (numbers[0] <= 0 || numbers[1] <= 0)) why = "the dialog needs a size";
        if (!why.empty()) break;
        layout.width = numbers[0];
        layout.height = numbers[1];
        if (numbers.size() == 4)
        {
            layout.x = numbers[2];
            layout.y = numbers[3];
        }
    }
    if (why.empty() && !haveHead)
    {
        why = "the table is empty";
        lineNumber = 0;
    }
    if (why.empty())
    {
        // Ids 0 to the last, each once.
        int expected = 0;
        for (const auto& [id, kind] : kinds)
        {
            if (id != expected)
            {
                why = "id " + std::to_string(expected) + " is missing";
                break;
            }
            layout.kinds.push_back(kind);
            ++expected;
        }
        if (why.empty() && kinds.empty()) why = "the dialog has no control";
        if (!why.empty()) lineNumber = 0;
    }
    if (!why.empty())
    {
        if (error)
            *error = (layout.name.empty() ? std::string("a table") : layout.name) +
                     (lineNumber ? ", line " + std::to_string(lineNumber) : std::string()) + ": " + why;
        return false;
    }
    *out = std::move(layout);
    return true;
}

std::vector<SKitLayout> ClientKitTableLayouts(std::string* error)
{
    std::vector<SKitLayout> out;
    for (const std::vector<std::string_view>& group :
         {ClientKitHudTables(), ClientKitTaskTables(), ClientKitEquipTables(), ClientKitTradeTables(),
          ClientKitShopTables(), ClientKitSocialTables(), ClientKitCorpsTables()})
        for (const std::string_view table : group)
        {
            SKitLayout layout{"", 0, 0, 0, 0, ""};
            std::string why;
            if (ReadKitLayoutTable(table, &layout, &why))
                out.push_back(std::move(layout));
            else if (error && error->empty())
                *error = why;
        }
    return out;
}

std::vector<SKitLayout> ClientKitAllLayouts()
{
    std::vector<SKitLayout> out = ClientKitShellLayouts();
    for (std::vector<SKitLayout> group : {ClientKitGameLayouts(), ClientKitTableLayouts()})
        for (SKitLayout& layout : group) out.push_back(std::move(layout));
    return out;
}
}  // namespace datakit
