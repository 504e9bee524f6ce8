#pragma once
// The per-user files under the root folder: "<root><folder>\<account><ext>".

#include <string>

// The account name in 8-bit text, with what could lead out of the folder replaced
// (SafeFileName.h); "<root><folder>\" is created. Empty without a root folder or a name.
std::string UserFilePath(const char* folder, const char16_t* account, const char* ext);
