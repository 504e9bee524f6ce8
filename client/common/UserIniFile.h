#pragma once
// The per-account ini files under the root folder: "<root><folder>\<account>.ini".

#include <string>

class CWinIniFile;

// Creates "<root><folder>\" and opens the shell account's file in it. The path is emptied
// first and set on success. -1 without a shell, a root folder or an account name of 1 to 20
// bytes in 8-bit text (the folder is still made); 1 otherwise.
int OpenUserIniFile(CWinIniFile& ini, const char* folder, std::string& path);
