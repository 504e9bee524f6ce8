#include "rules/services/UserFileNames.h"

#include <cstdio>

namespace
{
int MakeName(DWORD a, DWORD b, char* out, size_t size, const char* kind)
{
    if (!out || size < 1) return 0;
    out[0] = '\0';
    if (a == 0xFFFFFFFFu || b == 0xFFFFFFFFu) return 0;
    std::snprintf(out, size, "UserSave\\%u\\%u\\%u_%u_%s.use", a / 1000u, a, a, b, kind);
    return 1;
}
}  // namespace

int MakeUserChaFileName(DWORD a, DWORD b, char* out, size_t size)
{
    return MakeName(a, b, out, size, "Cha");
}

int MakeUserFriendsFileName(DWORD a, DWORD b, char* out, size_t size)
{
    return MakeName(a, b, out, size, "Friends");
}

int MakeUserMsgFileName(DWORD a, DWORD b, char* out, size_t size)
{
    return MakeName(a, b, out, size, "Msg");
}

int MakeUserMailFileName(DWORD a, DWORD b, char* out, size_t size)
{
    return MakeName(a, b, out, size, "Mail");
}

HRESULT MakeOfflineFileName(char* out, size_t size, DWORD kind, DWORD first, int second)
{
    const auto other = static_cast<DWORD>(second);
    switch (kind)
    {
        case 1:
            MakeUserMsgFileName(first, other, out, size);
            return S_OK;
        case 2:
            MakeUserMailFileName(first, other, out, size);
            return S_OK;
        default:
            return E_FAIL;
    }
}
