// Writes the kit: each table's text files from its description, then the binary file that
// the table's own Save writes after reading them.
#include "datakit/DataKit.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "base/tables/ExcelTableMng.h"
#include "datakit/KitConfigs.h"
#include "datakit/KitScenes.h"
#include "datakit/KitTableRules.h"
#include "rules/data/FSDExcelTable.h"

namespace datakit
{
namespace
{
using detail::EHeader;
using detail::STableDesc;

// Filler of float cells that no rule sets: exact binary fractions.
std::string FloatFill(int row, int col)
{
    char buf[16];
    std::snprintf(buf, sizeof(buf), "%g", 1.5 + 0.25 * ((row + col) % 4));
    return buf;
}

std::string TextFill(int row, int col)
{
    return "名称" + std::to_string(row + 1) + "_" + std::to_string(col);
}

// The text of every file of a table; `types` holds a typed table's column types.
class CTextBuilder
{
public:
    CTextBuilder(const STableDesc& desc, CExcelTableMng& table) : m_desc(desc)
    {
        auto* typed = dynamic_cast<CFSDExcelTable*>(&table);
        m_columns = typed ? typed->GetMaxCol() : desc.columns;
        for (int c = 0; c < m_columns; ++c) m_types.push_back(typed ? typed->GetColValueType(c) : TIVT_NONE);
    }

    std::string File(int firstRow, int rows) const
    {
        std::string text;
        if (m_desc.header != EHeader::None)
        {
            for (int c = 0; c < m_columns; ++c)
            {
                if (c) text += '\t';
                if (m_desc.header == EHeader::Named) text += "Col" + std::to_string(c);
            }
            text += "\r\n";
        }
        for (int r = firstRow; r < firstRow + rows; ++r)
        {
            for (int c = 0; c < m_columns; ++c)
            {
                if (c) text += '\t';
                text += Cell(r, c);
            }
            text += "\r\n";
        }
        return text;
    }

private:
    std::string Cell(int row, int col) const
    {
        for (const auto& rule : m_desc.cells)
            if (col >= rule.first && col <= rule.last) return rule.fn(row, col);
        const TABLE_ITEM_VALUE_TYPE type = m_types[static_cast<size_t>(col)];
        if (type >= TIVT_FLOAT && type <= TIVT_FLOAT_LAST) return FloatFill(row, col);
        if (type == TIVT_STRING) return TextFill(row, col);
        return {};
    }

    const STableDesc& m_desc;
    int m_columns = 0;
    std::vector<TABLE_ITEM_VALUE_TYPE> m_types;
};

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

bool Fail(std::string* error, const std::string& what)
{
    if (error) *error = what;
    return false;
}

int HeaderOption(EHeader header)
{
    return header == EHeader::None ? -1 : 1;
}

std::string BinName(const STableDesc& d)
{
    return d.files.front().name + (d.skill ? ".Bin" : ".bin");
}

// Keeps the tables' read switch on text while the kit reads its text files.
class CTextReads
{
public:
    CTextReads() : m_old(CExcelTableMng::IsReadBinFile()) { CExcelTableMng::EnableReadBinFile(0); }
    ~CTextReads() { CExcelTableMng::EnableReadBinFile(m_old); }
    CTextReads(const CTextReads&) = delete;
    CTextReads& operator=(const CTextReads&) = delete;

private:
    int m_old;
};

bool WriteTable(const STableDesc& desc, const std::string& data, std::string* error)
{
    std::unique_ptr<CExcelTableMng> table = desc.make();
    if (!table) return Fail(error, desc.name + ": no table");
    const CTextBuilder text(desc, *table);
    // Skill tables are read under key column 0; typed tables under their own ID column.
    const int idCol = desc.skill && !dynamic_cast<CFSDExcelTable*>(table.get()) ? 0 : table->GetIDCol();
    CTextReads textReads;
    int row = 0;
    for (const auto& file : desc.files)
    {
        const std::string path = data + "/" + file.name + ".txt";
        if (!WriteBytes(path, text.File(row, file.rows))) return Fail(error, "cannot write " + path);
        if (FAILED(table->ReadFromExcelTextFile(path.c_str(), idCol, HeaderOption(desc.header), -1)) ||
            table->GetMaxLn() != static_cast<DWORD>(row + file.rows))
            return Fail(error, "cannot read " + path);
        row += file.rows;
    }
    const std::string bin = data + "/" + BinName(desc);
    if (FAILED(table->Save(bin.c_str()))) return Fail(error, "cannot save " + bin);
    return true;
}
}  // namespace

std::vector<SKitTable> KitTables(const SKitOptions& options)
{
    std::vector<SKitTable> out;
    for (auto& d : detail::DescribeTables(options.scale))
    {
        SKitTable t;
        t.name = d.name;
        for (const auto& f : d.files) t.textFiles.push_back(f.name + ".txt");
        t.binFile = BinName(d);
        t.headerLines = HeaderOption(d.header);
        t.make = std::move(d.make);
        out.push_back(std::move(t));
    }
    return out;
}

bool WriteDataKit(const std::string& outDir, const SKitOptions& options, std::string* error)
{
    const std::string data = outDir + "/data";
    ::mkdir(outDir.c_str(), 0755);
    ::mkdir(data.c_str(), 0755);
    struct stat st
    {
    };
    if (::stat(data.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Fail(error, "cannot make " + data);
    for (const auto& desc : detail::DescribeTables(options.scale))
        if (!WriteTable(desc, data, error)) return false;
    return detail::WriteSceneLibrary(data, error) && detail::WriteConfigFiles(data, error);
}

bool WriteKitTable(const std::string& outDir, const std::string& name, std::string* error)
{
    const std::string data = outDir + "/data";
    ::mkdir(outDir.c_str(), 0755);
    ::mkdir(data.c_str(), 0755);
    for (const auto& desc : detail::DescribeTables(EKitScale::Minimal))
        if (desc.name == name) return WriteTable(desc, data, error);
    return Fail(error, "no table " + name);
}

std::string FixtureFolder()
{
    const char* dir = std::getenv(kFolderVariable);
    return dir && *dir ? dir : KV_DATAKIT_FIXTURE_DIR;
}
}  // namespace datakit
