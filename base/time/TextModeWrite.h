#pragma once
// printf-style writes to a file opened in text mode: each "\n" reaches the file as "\r\n",
// as the Windows run-time writes text files.

class IVirtualFile;

// True when every byte was written.
bool WriteTextMode(IVirtualFile& file, const char* format, ...) __attribute__((format(printf, 2, 3)));
