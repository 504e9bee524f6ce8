#pragma once
// The texts of the roll messages (pack 13372, sub-kind 17) a recording host has sent.

#include <string>
#include <vector>

#include "recording_host.h"

namespace kvtest
{
inline std::vector<std::u16string> RollTexts(const RecordingHost& host)
{
    std::vector<std::u16string> out;
    for (const auto& pack : host.PacksOf(13372))
    {
        if (pack.p1 != 17 || pack.body.size() < 4) continue;
        std::u16string text;
        for (size_t at = 4; at + 1 < pack.body.size(); at += 2)
        {
            const char16_t c = static_cast<char16_t>(pack.body[at] | pack.body[at + 1] << 8);
            if (c == 0) break;
            text.push_back(c);
        }
        out.push_back(text);
    }
    return out;
}
}  // namespace kvtest
