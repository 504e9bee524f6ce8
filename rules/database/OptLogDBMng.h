#pragma once
// COptLogDBMng: the operation-log database manager on a database container, owned by the
// operator manager. Its logging commands come with the database managers' own work.

#include "brelix/KVString.h"
#include "rules/services/DataBaseContainer.h"

class COptLogDBMng : public CDataBaseContainer
{
public:
    // The base name of the daily tables, the driver and the container flag; day 0.
    COptLogDBMng(const char* tableName, CVirtualDB* pDB, DWORD dwFlag);
    ~COptLogDBMng() override;

    const char* GetTableName() const { return m_strTableName.c_str(); }
    // Queues one important operation for the day's table: 0 when queued. Nothing is
    // stored until the database managers' logging work comes (0).
    int OutputOptLog(int, int, DWORD, const char16_t*, DWORD, const char16_t*, const char*) { return 0; }

private:
    CKVString m_strTableName;
    [[maybe_unused]] int m_nDay = 0;
};
