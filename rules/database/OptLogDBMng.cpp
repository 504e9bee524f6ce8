#include "rules/database/OptLogDBMng.h"

COptLogDBMng::COptLogDBMng(const char* tableName, CVirtualDB* pDB, DWORD dwFlag) : CDataBaseContainer(pDB, dwFlag)
{
    m_strTableName = tableName ? tableName : "";
}

COptLogDBMng::~COptLogDBMng() = default;
