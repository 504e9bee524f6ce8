#include <cctype>
#include <cstdio>
#include <cstring>

#include "base/tables/ExcelTableMng.h"
#include "brelix/BXCharEncrypt.h"
#include "win32/host_path.h"

int CExcelTableMng::GetExcelFileState(const char* path)
{
    if (!path) return 2;
    FILE* f = std::fopen(plat::HostPath(path).c_str(), "rb");
    if (!f) return 2;

    const int first = std::fgetc(f);
    const bool enciphered = first == BX_ENCRYPTED_FILE_MARK;
    if (!enciphered) std::rewind(f);

    char cell[6];
    int len = 0, result = -1;
    while (result < 0)
    {
        const int b = std::fgetc(f);
        if (b == EOF)
        {
            result = 0;
            break;
        }
        char c = static_cast<char>(b);
        if (enciphered) CharEncrypt(c);
        if (c == '\t' || c == '\r' || c == '\n') break;
        if (static_cast<unsigned char>(c) == 0xFF || len == 5)
        {
            result = 0;
            break;
        }
        cell[len++] = c;
    }
    std::fclose(f);
    if (result >= 0 || len < 5) return 0;
    for (int i = 0; i < len; ++i) cell[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(cell[i])));
    return std::memcmp(cell, "FALSE", 5) == 0 ? 1 : 0;
}
