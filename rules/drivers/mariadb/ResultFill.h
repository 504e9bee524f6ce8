#pragma once
// Copies a client-library result set into a CDataBaseResult.

#include <mysql.h>

class CDataBaseResult;

namespace kvmariadb
{
// Field widths (cut to 32 bits) and every row with exact bytes and NULL marks; returns the
// row count, cut to the int range.
int FillResult(MYSQL_RES* source, CDataBaseResult* result);
// A 64-bit count as the int results give it.
int ClampCount(unsigned long long count);
}  // namespace kvmariadb
