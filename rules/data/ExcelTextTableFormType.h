#pragma once
// The exported forwarder to the table catalogue under its second spelling.

#include "rules/data/ExcelTextTableType.h"

// GetExcelTextTableFromType with the same arguments and result.
CExcelTableMng* GetExcelTextTableFormType(ENUM_EXCELTEXTTABLETYPE type, DWORD* keyCol);
