// Files and folders by path.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "file_info.h"
#include "win32/file.h"
#include "win32/host_path.h"
#include "win32/last_error.h"

namespace
{
std::string Host(const char* path)
{
    return plat::HostPath(path ? path : "");
}

bool StatHost(const char* path, struct stat& st)
{
    return ::stat(Host(path).c_str(), &st) == 0;
}

BOOL Fail(int err)
{
    plat::SetLastErrorFromErrno(err);
    return FALSE;
}

bool CopyBytes(int from, int to)
{
    char buffer[64 * 1024];
    for (;;)
    {
        ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        for (ssize_t done = 0; done < n;)
        {
            ssize_t w = ::write(to, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) return false;
            done += w;
        }
    }
}
}  // namespace

BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES)
{
    if (::mkdir(Host(path).c_str(), 0777) == 0) return TRUE;
    const int err = errno;
    if (err == ENOENT)
    {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    return Fail(err);
}

BOOL RemoveDirectoryA(LPCSTR path)
{
    return ::rmdir(Host(path).c_str()) == 0 ? TRUE : Fail(errno);
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer)
{
    std::string cwd;
    for (size_t cap = 256;; cap *= 2)
    {
        cwd.resize(cap);
        if (::getcwd(cwd.data(), cap)) break;
        if (errno != ERANGE)
        {
            plat::SetLastErrorFromErrno(errno);
            return 0;
        }
    }
    cwd.resize(cwd.find('\0'));
    const DWORD length = static_cast<DWORD>(cwd.size());
    if (!buffer || size <= length) return length + 1;
    cwd.copy(buffer, length);
    buffer[length] = '\0';
    return length;
}

BOOL SetCurrentDirectoryA(LPCSTR path)
{
    return ::chdir(Host(path).c_str()) == 0 ? TRUE : Fail(errno);
}

BOOL DeleteFileA(LPCSTR path)
{
    const std::string host = Host(path);
    struct stat st;
    if (::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return ::unlink(host.c_str()) == 0 ? TRUE : Fail(errno);
}

BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL failIfExists)
{
    const int in = ::open(Host(from).c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return Fail(errno);
    struct stat st;
    if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode))
    {
        ::close(in);
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC);
    const int out = ::open(Host(to).c_str(), flags, st.st_mode & 0777);
    if (out < 0)
    {
        const int err = errno;
        ::close(in);
        if (err == EEXIST)
        {
            SetLastError(ERROR_FILE_EXISTS);
            return FALSE;
        }
        return Fail(err);
    }
    const bool ok = CopyBytes(in, out);
    const int err = errno;
    ::close(in);
    if (::close(out) != 0 || !ok) return Fail(ok ? errno : err);
    return TRUE;
}

DWORD GetFileAttributesA(LPCSTR path)
{
    struct stat st;
    if (!StatHost(path, st))
    {
        plat::SetLastErrorFromErrno(errno);
        return INVALID_FILE_ATTRIBUTES;
    }
    return plat::detail::AttributesOf(st);
}

BOOL PathFileExistsA(LPCSTR path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES ? TRUE : FALSE;
}

int _access(const char* path, int mode)
{
    int how = F_OK;
    if (mode & 2) how |= W_OK;
    if (mode & 4) how |= R_OK;
    return ::access(Host(path).c_str(), how) == 0 ? 0 : -1;
}

namespace plat
{
int64_t FileSize(const char* path)
{
    struct stat st;
    if (!StatHost(path, st) || S_ISDIR(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}
}  // namespace plat
