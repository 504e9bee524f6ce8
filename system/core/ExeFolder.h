#pragma once
// Path text helpers of the library.

#include <cstddef>

// The executable's folder: its full file name cut after the last separator ('\\' or '/'),
// the separator kept. Empty when the name has none.
void GetExeFolder(char* out, size_t size);

// head + tail (+ more) into out, cut to size - 1 characters and terminated.
void JoinPathText(char* out, size_t size, const char* head, const char* tail, const char* more = "");
