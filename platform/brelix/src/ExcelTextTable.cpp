#include "brelix/ExcelTextTable.h"

#include "brelix/BXCharEncrypt.h"

#include <array>
#include <cstring>
#include <limits>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "win32/text_parse.h"
#include "win32/whole_file.h"

namespace
{
bool EndsCell(char c)
{
    return c == '\t' || c == '\r' || c == '\n';
}

// Bytes that stop the scan of an unquoted cell: the three cell ends and the zero byte
// that follows the text (a zero byte inside the text is looked at again).
constexpr std::array<bool, 256> kStops = []
{
    std::array<bool, 256> stops{};
    stops['\t'] = stops['\r'] = stops['\n'] = stops[0] = true;
    return stops;
}();

// Bounds from [p, end): the cell ends (tabs, carriage returns, line feeds) and the line
// ends (carriage returns, line feeds).
void CountEnds(const char* p, const char* end, size_t& cellEnds, size_t& lineEnds)
{
    size_t tabs = 0, lines = 0;
#if defined(__SSE2__)
    const __m128i tab = _mm_set1_epi8('\t'), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16)
    {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto tabBits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, tab)));
        const auto lineBits =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(b, cr), _mm_cmpeq_epi8(b, lf))));
        tabs += static_cast<size_t>(__builtin_popcount(tabBits));
        lines += static_cast<size_t>(__builtin_popcount(lineBits));
    }
#endif
    for (; p < end; ++p)
    {
        tabs += *p == '\t' ? 1 : 0;
        lines += (*p == '\r' || *p == '\n') ? 1 : 0;
    }
    cellEnds = tabs + lines;
    lineEnds = lines;
}

template <class T, class Parse>
int GetNumber(const char* cell, T& out, T def, Parse parse)
{
    T v;
    if (cell && parse(std::string_view(cell), v))
    {
        out = v;
        return 1;
    }
    out = def;
    return 0;
}
}  // namespace

CExcelTextTable::CExcelTextTable(int bSkipBlankLines, int bTrimCells)
    : m_bSkipBlankLines(bSkipBlankLines), m_bTrimCells(bTrimCells)
{
}

void CExcelTextTable::Reset()
{
    std::string().swap(m_text);
    std::vector<uint32_t>().swap(m_cells);
    std::vector<uint32_t>().swap(m_rowStart);
    std::vector<uint32_t>().swap(m_header);
    m_maxCols = 0;
}

int CExcelTextTable::ReadExcelTable(const char* path, int nHeaderLines, int nMaxCols)
{
    Reset();
    // The file's bytes are read into the table's text and parsed where they lie.
    if (!path || !plat::wholefile::ReadAll(path, m_text))
    {
        Reset();
        return 0;
    }
    size_t begin = 0;
    if (!m_text.empty() && static_cast<unsigned char>(m_text[0]) == BX_ENCRYPTED_FILE_MARK)
    {
        // An enciphered file: the marker byte, then every byte passed through CharEncrypt.
        begin = 1;
        for (size_t i = 1; i < m_text.size(); ++i) CharEncrypt(m_text[i]);
    }
    return Parse(begin, nHeaderLines, nMaxCols);
}

int CExcelTextTable::ReadExcelTableFromBuffer(const void* data, size_t size, int nHeaderLines, int nMaxCols)
{
    Reset();
    if (!data && size > 0) return 0;
    if (size >= std::numeric_limits<uint32_t>::max()) return 0;  // offsets are 32-bit
    m_text.reserve(size + 1);
    m_text.assign(static_cast<const char*>(data), size);
    return Parse(0, nHeaderLines, nMaxCols);
}

int CExcelTextTable::Parse(size_t begin, int nHeaderLines, int nMaxCols)
{
    if (m_text.size() >= std::numeric_limits<uint32_t>::max())  // offsets are 32-bit
    {
        Reset();
        return 0;
    }
    const size_t size = m_text.size();
    m_text.push_back('\0');  // terminates a last cell without a line end
    char* t = m_text.data();

    // Every cell ends in a tab or a line end, or at the end of the text.
    size_t cellEnds = 0, lineEnds = 0;
    CountEnds(t + begin, t + size, cellEnds, lineEnds);
    m_cells.reserve(cellEnds + 1);
    m_rowStart.reserve(lineEnds + 2);
    // Cells go straight into m_cells; a line that makes no row takes its cells back.
    size_t pos = begin;
    int line = 0;
    m_rowStart.push_back(0);
    while (pos < size)
    {
        const size_t first = m_cells.size();
        bool blank = true;
        bool lineDone = false;
        while (!lineDone)
        {
            size_t start = pos, end, next;
            bool quoted = t[pos] == '"';
            if (quoted)
            {
                // Quoted cell, unescaped in place: the text only shrinks.
                size_t w = pos, r = pos + 1;
                while (r < size)
                {
                    if (t[r] == '"')
                    {
                        if (r + 1 < size && t[r + 1] == '"')
                        {
                            t[w++] = '"';
                            r += 2;
                            continue;
                        }
                        ++r;
                        break;
                    }
                    t[w++] = t[r++];
                }
                while (r < size && !EndsCell(t[r])) t[w++] = t[r++];
                end = w;
                next = r;
            }
            else
            {
                size_t r = pos;
                for (;;)
                {
                    while (!kStops[static_cast<unsigned char>(t[r])]) ++r;
                    if (t[r] != '\0' || r >= size) break;
                    ++r;
                }
                end = next = r;
            }
            char sep = next < size ? t[next] : '\n';
            if (m_bTrimCells && !quoted)
            {
                while (start < end && plat::text::IsBlank(t[start])) ++start;
                while (end > start && plat::text::IsBlank(t[end - 1])) --end;
            }
            t[end] = '\0';
            if (next > end) t[next] = '\0';
            if (t[start] != '\0') blank = false;
            m_cells.push_back(static_cast<uint32_t>(start));

            pos = next + 1;
            if (sep == '\t') continue;
            if (sep == '\r' && pos < size && t[pos] == '\n') ++pos;
            lineDone = true;
        }

        ++line;
        if (line <= nHeaderLines)
        {
            if (line == 1) m_header.assign(m_cells.begin() + static_cast<std::ptrdiff_t>(first), m_cells.end());
            m_cells.resize(first);
            continue;
        }
        if (m_bSkipBlankLines && blank)
        {
            m_cells.resize(first);
            continue;
        }
        if (nMaxCols >= 0 && m_cells.size() - first > static_cast<size_t>(nMaxCols))
            m_cells.resize(first + static_cast<size_t>(nMaxCols));
        m_rowStart.push_back(static_cast<uint32_t>(m_cells.size()));
        const int cols = static_cast<int>(m_cells.size() - first);
        if (cols > m_maxCols) m_maxCols = cols;
    }
    if (nMaxCols >= 0 && m_header.size() > static_cast<size_t>(nMaxCols))
        m_header.resize(static_cast<size_t>(nMaxCols));
    return 1;
}

int CExcelTextTable::GetColCount(int row) const
{
    if (row < 0 || row >= GetMaxLn()) return 0;
    return static_cast<int>(m_rowStart[static_cast<size_t>(row) + 1] - m_rowStart[static_cast<size_t>(row)]);
}

const char* CExcelTextTable::GetCell(int row, int col) const
{
    if (col < 0 || col >= GetColCount(row)) return nullptr;
    return m_text.data() + m_cells[m_rowStart[static_cast<size_t>(row)] + static_cast<size_t>(col)];
}

const char* CExcelTextTable::Cell(int row, int col) const
{
    const char* c = GetCell(row, col);
    return (c && *c) ? c : nullptr;
}

const char* CExcelTextTable::GetColName(int col) const
{
    if (col < 0 || static_cast<size_t>(col) >= m_header.size()) return nullptr;
    return m_text.data() + m_header[static_cast<size_t>(col)];
}

int CExcelTextTable::FindCol(const char* name) const
{
    if (!name) return -1;
    for (size_t i = 0; i < m_header.size(); ++i)
        if (std::strcmp(m_text.data() + m_header[i], name) == 0) return static_cast<int>(i);
    return -1;
}

int CExcelTextTable::Get(int row, int col, DWORD& out, DWORD def) const
{
    return GetNumber(Cell(row, col), out, def, plat::text::ParseDWord);
}

int CExcelTextTable::Get(int row, int col, int32_t& out, int32_t def) const
{
    return GetNumber(Cell(row, col), out, def, plat::text::ParseInt32);
}

int CExcelTextTable::Get(int row, int col, float& out, float def) const
{
    return GetNumber(Cell(row, col), out, def, plat::text::ParseFloat);
}

int CExcelTextTable::Get(int row, int col, double& out, double def) const
{
    return GetNumber(Cell(row, col), out, def, plat::text::ParseDouble);
}

int CExcelTextTable::Get(int row, int col, int64_t& out, int64_t def) const
{
    return GetNumber(Cell(row, col), out, def, plat::text::ParseInt64);
}

int CExcelTextTable::Get(int row, int col, uint64_t& out, uint64_t def) const
{
    return GetNumber(Cell(row, col), out, def, plat::text::ParseUInt64);
}

int CExcelTextTable::Get(int row, int col, char* buf, int size, const char* def) const
{
    if (!buf || size <= 0) return 0;
    const char* cell = Cell(row, col);
    const char* src = cell ? cell : (def ? def : "");
    const size_t n = plat::text::GbkPrefixLength(src, static_cast<size_t>(size) - 1);
    std::memcpy(buf, src, n);
    buf[n] = '\0';
    return cell ? 1 : 0;
}

int CExcelTextTable::Get(int row, int col, CKVString& out, const char* def) const
{
    const char* cell = Cell(row, col);
    out = cell ? cell : def;
    return cell ? 1 : 0;
}
