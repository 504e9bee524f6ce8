#include "win32/last_error.h"

#include <cerrno>

namespace
{
thread_local DWORD t_lastError = ERROR_SUCCESS;
}

DWORD GetLastError()
{
    return t_lastError;
}
void SetLastError(DWORD code)
{
    t_lastError = code;
}

namespace plat
{
void SetLastErrorFromErrno(int err)
{
    switch (err)
    {
        case 0:
            SetLastError(ERROR_SUCCESS);
            break;
        case ENOENT:
            SetLastError(ERROR_FILE_NOT_FOUND);
            break;
        case ENOTDIR:
            SetLastError(ERROR_PATH_NOT_FOUND);
            break;
        case EEXIST:
            SetLastError(ERROR_ALREADY_EXISTS);
            break;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
            SetLastError(ERROR_ACCESS_DENIED);
            break;
        case ENOTEMPTY:
            SetLastError(ERROR_DIR_NOT_EMPTY);
            break;
        case EBADF:
            SetLastError(ERROR_INVALID_HANDLE);
            break;
        case ENOMEM:
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            break;
        case EINVAL:
            SetLastError(ERROR_INVALID_PARAMETER);
            break;
        default:
            SetLastError(ERROR_GEN_FAILURE);
            break;
    }
}
}  // namespace plat
