#pragma once
// Names that become parts of a path (accounts, characters, chat partners): what could lead
// out of the folder is replaced.

// Replaces, outside GBK double-byte characters, '\', '/', ':', control characters and every
// dot of a ".." run with '_'. Other names are left as they are.
void MakeSafeFileName(char* name);
