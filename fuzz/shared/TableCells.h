#pragma once
// Reads every cell of a typed or flexible table through every getter, as text lines, so that
// two tables can be compared cell by cell.

#include <string>
#include <vector>

class CFSDExcelTable;

namespace kvfuzz
{
// One line per row (at most the first 512 rows) and column (and one past the last column).
std::vector<std::string> ReadAllCells(CFSDExcelTable& table);
}  // namespace kvfuzz
