#include "rules/data/ExcelTextTableFormType.h"

CExcelTableMng* GetExcelTextTableFormType(ENUM_EXCELTEXTTABLETYPE type, DWORD* keyCol)
{
    return GetExcelTextTableFromType(type, keyCol);
}
