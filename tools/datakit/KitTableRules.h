#pragma once
// The kit's description of its tables: per table the text files with their row counts and
// the cells that rules fill; every other cell is left empty (it reads its column default),
// except float cells, which get a small exact filler, and text cells, which get a GBK name.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datakit/DataKit.h"

namespace datakit::detail
{
// The text of one cell of a row; the row counts over all files of the table.
using CellFn = std::function<std::string(int row, int col)>;

struct SCellRule
{
    int first;
    int last;
    CellFn fn;
};

struct SKitFile
{
    std::string name;  // base name of the text file
    int rows;
};

enum class EHeader
{
    Named,  // one header line naming the columns; read with one header line
    Blank,  // one blank header line: read alike with one header line or none
    None,   // no header; read with no header line
};

struct STableDesc
{
    std::string name;
    std::vector<SKitFile> files;
    bool skill = false;  // ".Bin"
    EHeader header = EHeader::Named;
    int columns = 0;  // tables without typed columns; typed tables give their own count
    std::vector<SCellRule> cells;
    std::function<std::unique_ptr<CExcelTableMng>()> make;
};

std::vector<STableDesc> DescribeTables(EKitScale scale);

// ID lists shared by the descriptions and the tests of the kit.
int64_t ItemTableID(int row);  // "item_0": the placeholder first
// Items that exist at every scale, of all six item tables.
const std::vector<int64_t>& MinimalItems();
}  // namespace datakit::detail
