#include "setup/ProbeText.h"

#include <algorithm>

namespace
{
bool IsProbeDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Calls `fn` with each line (without its line end) until it returns true.
template <class Fn>
void ForEachProbeLine(std::string_view text, Fn fn)
{
    while (!text.empty())
    {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (fn(line)) return;
        if (end == std::string_view::npos) return;
        text.remove_prefix(end + 1);
    }
}

constexpr int64_t kClockLimit = int64_t{1} << 40;  // far above any clock: the most read
}  // namespace

std::string CpuInfoField(std::string_view cpuinfo, std::string_view key)
{
    std::string value;
    ForEachProbeLine(cpuinfo,
                     [&](std::string_view line)
                     {
                         const size_t colon = line.find(':');
                         if (colon == std::string_view::npos || TrimBlanks(line.substr(0, colon)) != key) return false;
                         value = std::string(TrimBlanks(line.substr(colon + 1)));
                         return true;
                     });
    return value;
}

std::string OsReleasePrettyName(std::string_view osRelease)
{
    std::string name;
    bool found = false;
    ForEachProbeLine(osRelease,
                     [&](std::string_view line)
                     {
                         line = TrimBlanks(line);
                         constexpr std::string_view kKey = "PRETTY_NAME=";
                         if (line.substr(0, kKey.size()) != kKey) return false;
                         std::string_view value = line.substr(kKey.size());
                         char quote = 0;
                         if (!value.empty() && (value.front() == '"' || value.front() == '\''))
                         {
                             quote = value.front();
                             value.remove_prefix(1);
                         }
                         for (size_t i = 0; i < value.size(); ++i)
                         {
                             const char c = value[i];
                             if (quote && c == quote) break;
                             if (c == '\\' && quote != '\'' && i + 1 < value.size())
                             {
                                 name += value[++i];
                                 continue;
                             }
                             name += c;
                         }
                         found = true;
                         return true;
                     });
    return found ? name : std::string();
}

uint32_t ReleaseMajorVersion(std::string_view release)
{
    uint64_t major = 0;
    size_t i = 0;
    while (i < release.size() && IsProbeDigit(release[i]) && major <= 0xFFFFFFFFu)
        major = major * 10 + static_cast<uint64_t>(release[i++] - '0');
    return major > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(major);
}

int64_t ClockFromProcessorText(std::string_view text)
{
    if (const size_t unit = text.find("GHz"); unit != std::string_view::npos)
    {
        size_t start = unit;
        while (start > 0 && (IsProbeDigit(text[start - 1]) || text[start - 1] == '.')) --start;
        // A decimal number from the run's start: the whole part, then three decimals.
        std::string_view run = text.substr(start, unit - start);
        int64_t whole = 0;
        size_t i = 0;
        for (; i < run.size() && IsProbeDigit(run[i]); ++i)
            if (whole < kClockLimit) whole = whole * 10 + (run[i] - '0');
        int64_t mhz = whole < kClockLimit ? whole * 1000 : kClockLimit;
        if (i < run.size() && run[i] == '.')
        {
            int64_t scale = 100;
            for (++i; i < run.size() && IsProbeDigit(run[i]) && scale > 0; ++i, scale /= 10)
                mhz += (run[i] - '0') * scale;
        }
        return mhz > 0 ? std::min(mhz, kClockLimit) : -1;
    }
    if (const size_t unit = text.find("MHz"); unit != std::string_view::npos)
    {
        size_t start = unit;
        while (start > 0 && IsProbeDigit(text[start - 1])) --start;
        int64_t mhz = 0;
        for (size_t i = start; i < unit; ++i)
            if (mhz < kClockLimit) mhz = mhz * 10 + (text[i] - '0');
        return mhz > 0 ? std::min(mhz, kClockLimit) : -1;
    }
    return -1;
}
