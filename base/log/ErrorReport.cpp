#include "base/log/ErrorReport.h"

// No error log is kept yet: every report is lost and answers -1.

int OutputError(DWORD, const char*, int, const char*, ...) { return -1; }
int OutputBadlyError(DWORD, const char*, int, const char*, ...) { return -1; }
int OutputWarning(DWORD, const char*, int, const char*, ...) { return -1; }
int OutputInformation(DWORD, const char*, int, const char*, ...) { return -1; }
int OutputError(DWORD, const char*, const char*, int) { return -1; }
int OutputBadlyError(DWORD, const char*, const char*, int) { return -1; }
int OutputWarning(DWORD, const char*, const char*, int) { return -1; }
int OutputInformation(DWORD, const char*, const char*, int) { return -1; }
