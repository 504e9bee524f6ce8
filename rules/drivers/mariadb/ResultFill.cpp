#include "rules/drivers/mariadb/ResultFill.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "rules/services/DataBaseResult.h"

namespace kvmariadb
{
int ClampCount(unsigned long long count)
{
    return static_cast<int>(std::min<unsigned long long>(count, INT_MAX));
}

int FillResult(MYSQL_RES* source, CDataBaseResult* result)
{
    const unsigned fieldNum = mysql_num_fields(source);
    const MYSQL_FIELD* fields = mysql_fetch_fields(source);
    std::vector<uint32_t> sizes(fieldNum);
    for (unsigned i = 0; i < fieldNum; ++i)
        sizes[i] = static_cast<uint32_t>(std::min<unsigned long>(fields[i].length, UINT32_MAX));
    result->Reset(fieldNum, sizes.data());

    while (MYSQL_ROW row = mysql_fetch_row(source))
    {
        const unsigned long* lengths = mysql_fetch_lengths(source);
        CDataBaseResultRow cells;
        cells.reserve(fieldNum);
        for (unsigned i = 0; i < fieldNum; ++i)
        {
            if (row[i])
                cells.emplace_back(row[i], static_cast<uint32_t>(std::min<unsigned long>(lengths[i], UINT32_MAX)));
            else
                cells.emplace_back();
        }
        result->AddRow(std::move(cells));
    }
    return ClampCount(result->GetRowNum());
}
}  // namespace kvmariadb
