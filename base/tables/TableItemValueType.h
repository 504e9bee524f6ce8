#pragma once
// Value type of a data-table column.

enum TABLE_ITEM_VALUE_TYPE
{
    TIVT_NONE = 0,
    TIVT_INT_FIRST = 1,  // 1 to 5 are read as int
    TIVT_INT = 5,
    TIVT_DWORD = 6,
    TIVT_FLOAT = 7,  // 7 and 8 are read as float
    TIVT_FLOAT_LAST = 8,
    TIVT_INT64 = 9,  // 9 and 10 are read as signed 64-bit
    TIVT_INT64_LAST = 10,
    TIVT_STRING = 11,
};
