#pragma once
// The library's plain run log, "..\log\Run.log" beside the executable's folder: the first
// line of a process starts a new file, later lines are appended. Takes no lock.

// One formatted line (at most 2047 characters) and "\n".
void MirvaneSaveLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The next line starts a new file again, in the executable's folder of that moment (tests).
void RestartRunLogForTest();
