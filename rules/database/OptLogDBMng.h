#pragma once
// COptLogDBMng: the operation-log database manager on a database container, owned by the
// operator manager. Each record goes as a command to the database worker, which writes it into
// the day's table ("%Y_%m_%d_" + the base name), creating the table with the day's first record.

#include <string>

#include "rules/services/DataBaseContainer.h"

class COptLogDBMng : public CDataBaseContainer
{
public:
    // Names keep at most 19 characters and a terminator, the comment 199 bytes and one.
    static constexpr int NAME_CHARS = 20;
    static constexpr int COMMENT_BYTES = 200;
    // How long IniOptDBMng waits for its command.
    static constexpr DWORD INIT_WAIT_MS = 15000;
    // The date prefix: "%Y_%m_%d_" and its terminator.
    static constexpr int PREFIX_SIZE = 16;

    // The base name of the daily tables, the driver and the container flag; day 0.
    COptLogDBMng(const char* baseName, CVirtualDB* pDB, DWORD dwFlag);
    COptLogDBMng(const std::string& baseName, CVirtualDB* pDB, DWORD dwFlag);
    ~COptLogDBMng() override;

    // A null name leaves the base name as it is.
    void SetTableBaseName(const char* baseName);
    const char* GetTableBaseName() const { return m_strBaseName.c_str(); }
    operator const char*() const { return m_strBaseName.c_str(); }
    operator std::string() const { return m_strBaseName; }

    // The year of a "year-month-day" text (the number before the first underscore of
    // "YYYY_MM_DD_"); a text cut short gives what its characters give.
    static unsigned int ChangeTimeFormat(const char* text);

    // Connects on the worker, creates and opens the database: 0 once done; -1 (the error
    // stored) when the command is refused; 2 (the error stored) after INIT_WAIT_MS without an
    // answer, which is what a failed connection gives.
    int IniOptDBMng(const char* host, int port, const char* user, const char* password, const char* dbName);
    // Queues one record for the day's table: the push result (0 queued).
    int OutputOptLog(int bigType, int smallType, DWORD activeID, const char16_t* activeName, DWORD passiveID,
                     const char16_t* passiveName, const char* comment);

    // The prefix and the day of month of the table written last (worker side).
    const char* GetTablePrefix() const { return m_szPrefix; }
    int GetTableDay() const { return m_nDay; }

private:
    friend class COutputOptLog;

    // Runs the create statement of the prefix's table: the query result.
    int CreateTable(const char* prefix);

    std::string m_strBaseName;
    char m_szPrefix[PREFIX_SIZE] = {};
    int m_nDay = 0;
};
