#pragma once
// The exported forwarder to the table catalogue under its second spelling.
// Kept for the game server that shares the rules library: nothing in the client or its tests
// calls it.

#include "rules/data/ExcelTextTableType.h"

// GetExcelTextTableFromType with the same arguments and result.
CExcelTableMng* GetExcelTextTableFormType(ENUM_EXCELTEXTTABLETYPE type, DWORD* keyCol);
