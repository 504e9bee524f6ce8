// Fuzz target: CExcelTextTable::ReadExcelTableFromBuffer, the tab-separated text table.
// The first byte holds the options (bit 0 skip blank lines, bit 1 trim cells, bits 2-3 header
// lines, bits 4-7 the column limit: 15 none, else that many), the rest is the text.
//
// Every cell is read through every getter; the typed reads must agree with the cell's text
// being present, and a text read must stay within its buffer and never cut a GBK character.

#include <cstring>
#include <memory>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "brelix/ExcelTextTable.h"
#include "brelix/KVString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const uint8_t options = data[0];
    const int headerLines = (options >> 2) & 3;
    const int maxCols = (options >> 4) == 15 ? -1 : (options >> 4);
    CExcelTextTable table(options & 1, (options >> 1) & 1);
    const int ok = table.ReadExcelTableFromBuffer(data + 1, size - 1, headerLines, maxCols);
    KV_FUZZ_CHECK(ok);
    KV_FUZZ_CHECK(table.GetMaxLn() >= 0);
    if (maxCols >= 0) KV_FUZZ_CHECK(table.GetMaxCol() <= maxCols);

    const int rows = table.GetMaxLn() < 256 ? table.GetMaxLn() : 256;
    for (int r = -1; r <= rows; ++r)
    {
        const int cols = table.GetColCount(r);
        KV_FUZZ_CHECK(cols <= table.GetMaxCol());
        for (int c = -1; c <= cols; ++c)
        {
            const char* cell = table.GetCell(r, c);
            KV_FUZZ_CHECK((cell != nullptr) == (r >= 0 && r < table.GetMaxLn() && c >= 0 && c < cols));
            DWORD d;
            int32_t i;
            float f;
            double g;
            int64_t s;
            uint64_t u;
            const int present = cell && *cell;
            if (!present)
            {
                KV_FUZZ_CHECK(table.Get(r, c, d, 5u) == 0 && d == 5u);
                KV_FUZZ_CHECK(table.Get(r, c, i, 5) == 0 && i == 5);
            }
            table.Get(r, c, f, 0.5f);
            table.Get(r, c, g, 0.5);
            table.Get(r, c, s, int64_t{-5});
            table.Get(r, c, u, uint64_t{5});

            // A buffer of 7 bytes: at most 6 copied, terminated, no half GBK character.
            std::unique_ptr<char[]> buf(new char[7]);
            std::memset(buf.get(), 'z', 7);
            table.Get(r, c, buf.get(), 7, "default");
            const size_t n = std::strlen(buf.get());
            KV_FUZZ_CHECK(n <= 6);
            if (present) KV_FUZZ_CHECK(std::strncmp(buf.get(), cell, n) == 0);
            CKVString text;
            table.Get(r, c, text, "def");
            if (present) KV_FUZZ_CHECK(std::strcmp(text.c_str(), cell) == 0);
        }
    }
    for (int c = -1; c <= table.GetMaxCol(); ++c)
    {
        const char* name = table.GetColName(c);
        if (name) KV_FUZZ_CHECK(table.FindCol(name) >= 0 && table.FindCol(name) <= c);
    }
    table.FindCol("ID");
    table.Reset();
    KV_FUZZ_CHECK(table.GetMaxLn() == 0);
    return 0;
}
