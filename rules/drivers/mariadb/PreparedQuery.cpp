// Statements with `?` placeholders: parameters travel apart from the statement text.
#include <mysql.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "rules/drivers/mariadb/MariaDBDriver.h"
#include "rules/drivers/mariadb/ResultFill.h"
#include "rules/services/DataBaseResult.h"

namespace
{
// Cells up to this size are read in the first fetch; longer ones are fetched again whole.
constexpr unsigned long kCellScratch = 64;

struct StmtCloser
{
    void operator()(MYSQL_STMT* stmt) const { mysql_stmt_close(stmt); }
};
using StmtPtr = std::unique_ptr<MYSQL_STMT, StmtCloser>;

struct ResCloser
{
    void operator()(MYSQL_RES* res) const { mysql_free_result(res); }
};
using ResPtr = std::unique_ptr<MYSQL_RES, ResCloser>;

// Binds the parameters; false for a parameter the statement cannot take.
bool BindParams(const SDBParam* params, uint32_t count, std::vector<MYSQL_BIND>& binds,
                std::vector<unsigned long>& lengths)
{
    static char empty[1] = {0};
    binds.assign(count, MYSQL_BIND{});
    lengths.assign(count, 0);
    for (uint32_t i = 0; i < count; ++i)
    {
        const SDBParam& p = params[i];
        MYSQL_BIND& b = binds[i];
        switch (p.eType)
        {
            case SDBParam::DBP_NULL:
                b.buffer_type = MYSQL_TYPE_NULL;
                break;
            case SDBParam::DBP_INT:
                b.buffer_type = MYSQL_TYPE_LONGLONG;
                b.buffer = const_cast<int64_t*>(&p.nValue);
                break;
            case SDBParam::DBP_DOUBLE:
                b.buffer_type = MYSQL_TYPE_DOUBLE;
                b.buffer = const_cast<double*>(&p.dValue);
                break;
            case SDBParam::DBP_BYTES:
                if (!p.pData && p.nSize) return false;
                b.buffer_type = MYSQL_TYPE_STRING;
                b.buffer = p.pData ? const_cast<char*>(p.pData) : empty;
                b.buffer_length = p.nSize;
                lengths[i] = p.nSize;
                b.length = &lengths[i];
                break;
            default:
                return false;
        }
    }
    return true;
}

// Reads every row of an executed statement into `result`; -1 on failure.
int FetchRows(MYSQL_STMT* stmt, MYSQL_RES* meta, CDataBaseResult* result)
{
    const unsigned fieldNum = mysql_num_fields(meta);
    const MYSQL_FIELD* fields = mysql_fetch_fields(meta);
    std::vector<uint32_t> sizes(fieldNum);
    for (unsigned i = 0; i < fieldNum; ++i)
        sizes[i] = static_cast<uint32_t>(std::min<unsigned long>(fields[i].length, UINT32_MAX));
    result->Reset(fieldNum, sizes.data());

    std::vector<MYSQL_BIND> binds(fieldNum, MYSQL_BIND{});
    std::vector<unsigned long> lengths(fieldNum, 0);
    std::vector<my_bool> nulls(fieldNum, 0);
    std::vector<char> scratch(static_cast<size_t>(fieldNum) * kCellScratch);
    for (unsigned i = 0; i < fieldNum; ++i)
    {
        binds[i].buffer_type = MYSQL_TYPE_STRING;
        binds[i].buffer = scratch.data() + i * kCellScratch;
        binds[i].buffer_length = kCellScratch;
        binds[i].length = &lengths[i];
        binds[i].is_null = &nulls[i];
    }
    if (mysql_stmt_bind_result(stmt, binds.data()) != 0) return -1;

    for (;;)
    {
        const int rc = mysql_stmt_fetch(stmt);
        if (rc == MYSQL_NO_DATA) break;
        if (rc != 0 && rc != MYSQL_DATA_TRUNCATED) return -1;
        CDataBaseResultRow cells;
        cells.reserve(fieldNum);
        for (unsigned i = 0; i < fieldNum; ++i)
        {
            if (nulls[i])
            {
                cells.emplace_back();
                continue;
            }
            const unsigned long length = lengths[i];
            if (length <= kCellScratch)
            {
                cells.emplace_back(static_cast<const char*>(binds[i].buffer), static_cast<uint32_t>(length));
                continue;
            }
            std::string whole(length, '\0');
            MYSQL_BIND again{};
            unsigned long got = 0;
            again.buffer_type = MYSQL_TYPE_STRING;
            again.buffer = whole.data();
            again.buffer_length = length;
            again.length = &got;
            if (mysql_stmt_fetch_column(stmt, &again, i, 0) != 0) return -1;
            cells.emplace_back(whole.data(), static_cast<uint32_t>(std::min(got, length)));
        }
        result->AddRow(std::move(cells));
    }
    return kvmariadb::ClampCount(result->GetRowNum());
}
}  // namespace

int CMariaDBDriver::QueryPrepared(const char* statement, const SDBParam* params, uint32_t count,
                                  CDataBaseResult* result)
{
    if (!m_pMysql) return FailLocal("not connected");
    if (!statement) return FailLocal("no statement");
    if (count && !params) return FailLocal("no parameters given");
    DiscardPending();

    StmtPtr stmt(mysql_stmt_init(m_pMysql));
    if (!stmt) return FailFromConnection();
    auto failStmt = [&]()
    {
        m_nLastErrno = static_cast<int>(mysql_stmt_errno(stmt.get()));
        m_strLastError = mysql_stmt_error(stmt.get());
        return -1;
    };
    if (mysql_stmt_prepare(stmt.get(), statement, std::strlen(statement)) != 0) return failStmt();
    if (mysql_stmt_param_count(stmt.get()) != count)
        return FailLocal("parameter count does not match the statement's placeholders");

    std::vector<MYSQL_BIND> binds;
    std::vector<unsigned long> lengths;
    if (!BindParams(params, count, binds, lengths)) return FailLocal("bad parameter");
    if (count && mysql_stmt_bind_param(stmt.get(), binds.data()) != 0) return failStmt();
    if (mysql_stmt_execute(stmt.get()) != 0) return failStmt();

    ResPtr meta(mysql_stmt_result_metadata(stmt.get()));
    if (!meta)
    {
        if (result) result->Reset(0, nullptr);
        const my_ulonglong affected = mysql_stmt_affected_rows(stmt.get());
        Succeeded();
        return affected == static_cast<my_ulonglong>(-1) ? 0 : kvmariadb::ClampCount(affected);
    }
    if (mysql_stmt_store_result(stmt.get()) != 0) return failStmt();
    int rows = 0;
    if (result)
    {
        rows = FetchRows(stmt.get(), meta.get(), result);
        if (rows < 0) return failStmt();
    }
    else
    {
        rows = kvmariadb::ClampCount(mysql_stmt_num_rows(stmt.get()));
    }
    Succeeded();
    return rows;
}
