#include "TableCells.h"

#include <cstdio>
#include <cstring>

#include "rules/data/FSDExcelTable.h"
#include "rules/data/FlexiExcelTable.h"

namespace kvfuzz
{
std::vector<std::string> ReadAllCells(CFSDExcelTable& table)
{
    std::vector<std::string> lines;
    auto* flexi = dynamic_cast<CFlexiExcelTable*>(&table);
    const int rows = static_cast<int>(table.GetNumItems() < 512 ? table.GetNumItems() : 512);
    const int cols = table.GetMaxCol();
    for (int r = 0; r < rows; ++r)
    {
        for (int c = 0; c <= cols; ++c)
        {
            int i = 0;
            float f = 0;
            DWORD d = 0;
            uint64_t u = 0;
            int64_t s = 0;
            const int gi = table.GetIntValue(r, c, i, -3);
            const int gf = table.GetFloatValue(r, c, f, -3.0f);
            const int gd = table.GetDWORDValue(r, c, d, 3);
            const int gu = table.GetUInt64Value(r, c, u, 3);
            const int gs = table.GetInt64Value(r, c, s, -3);
            uint32_t fbits;
            std::memcpy(&fbits, &f, sizeof(fbits));
            char line[256];
            std::snprintf(line, sizeof line, "%d %d: %d %d %d %08x %d %u %d %llu %d %lld", r, c, gi, i, gf, fbits, gd,
                          d, gu, static_cast<unsigned long long>(u), gs, static_cast<long long>(s));
            std::string text = line;
            if (flexi)
            {
                const char* cell = flexi->GetString(r, c);
                text += cell ? std::string(" [") + cell + "]" : std::string(" -");
                char buf[16];
                std::memset(buf, 'x', sizeof buf);
                if (flexi->Get(r, c, buf, sizeof buf, "d")) text += std::string(" {") + buf + "}";
            }
            lines.push_back(std::move(text));
        }
    }
    // Lookups by value: the ID column through its index, any other column by a scan.
    if (rows > 0)
    {
        int first = 0;
        if (table.GetIntCell(0, 0, first))
        {
            int found[4];
            table.FindLn(0, first);
            table.GetDupLns(0, first, found, 4);
        }
        if (flexi && flexi->GetString(0, cols - 1)) flexi->FindLn(cols - 1, flexi->GetString(0, cols - 1));
    }
    return lines;
}
}  // namespace kvfuzz
