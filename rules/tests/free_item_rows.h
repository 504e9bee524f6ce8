#pragma once
// Item-table rows for the rules tests of items that anybody may wear or use.

#include <initializer_list>
#include <map>
#include <string>

#include "testing/base/table_load.h"

namespace kvtest
{
// Rows (93 columns) of the IDs with no requirement: any profession (column 10 is 0) and no
// need of attribute 173 (column 12 is -1).
inline std::string FreeItemRows(std::initializer_list<int> ids)
{
    std::string rows;
    for (const int id : ids)
        rows += TableRow(93, std::map<int, std::string>{{1, std::to_string(id)}, {10, "0"}, {12, "-1"}});
    return rows;
}
}  // namespace kvtest
