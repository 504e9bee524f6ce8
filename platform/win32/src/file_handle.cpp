// Open files behind HANDLEs.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "kernel_object.h"
#include "win32/file.h"
#include "win32/host_path.h"
#include "win32/last_error.h"

namespace plat::detail
{
namespace
{
class FileObject : public KernelObject
{
public:
    explicit FileObject(int fd) : KernelObject(ObjectKind::File), m_fd(fd) {}
    ~FileObject() override { ::close(m_fd); }
    int Fd() const { return m_fd; }

private:
    int m_fd;
};

std::shared_ptr<FileObject> FileOf(HANDLE handle)
{
    auto file = LookupAs<FileObject>(handle, ObjectKind::File);
    if (!file) SetLastError(ERROR_INVALID_HANDLE);
    return file;
}
}  // namespace
}  // namespace plat::detail

using namespace plat::detail;

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD, HANDLE)
{
    int flags = O_CLOEXEC;
    const bool read = (access & GENERIC_READ) != 0;
    const bool write = (access & GENERIC_WRITE) != 0;
    flags |= (read && write) ? O_RDWR : write ? O_WRONLY : O_RDONLY;
    switch (disposition)
    {
        case CREATE_NEW:
            flags |= O_CREAT | O_EXCL;
            break;
        case CREATE_ALWAYS:
            flags |= O_CREAT | O_TRUNC;
            break;
        case OPEN_EXISTING:
            break;
        case OPEN_ALWAYS:
            flags |= O_CREAT;
            break;
        case TRUNCATE_EXISTING:
            flags |= O_TRUNC;
            break;
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
    }
    if ((flags & O_TRUNC) && !write)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }

    const std::string host = plat::HostPath(path ? path : "");
    struct stat st;
    const bool existed = ::stat(host.c_str(), &st) == 0;
    if (existed && S_ISDIR(st.st_mode))
    {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    const int fd = ::open(host.c_str(), flags, 0666);
    if (fd < 0)
    {
        const int err = errno;
        if (err == EEXIST)
            SetLastError(ERROR_FILE_EXISTS);
        else if (err == ENOENT && (flags & O_CREAT))
            SetLastError(ERROR_PATH_NOT_FOUND);
        else
            plat::SetLastErrorFromErrno(err);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE handle = OpenHandle(std::make_shared<FileObject>(fd));
    const bool reports = disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
    SetLastError(existed && reports ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, DWORD* read, LPVOID)
{
    if (read) *read = 0;
    auto f = FileOf(file);
    if (!f) return FALSE;
    if (!buffer && toRead > 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD done = 0;
    while (done < toRead)
    {
        ssize_t n = ::read(f->Fd(), static_cast<char*>(buffer) + done, toRead - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
        {
            plat::SetLastErrorFromErrno(errno);
            if (read) *read = done;
            return FALSE;
        }
        if (n == 0) break;
        done += static_cast<DWORD>(n);
    }
    if (read) *read = done;
    return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, DWORD* written, LPVOID)
{
    if (written) *written = 0;
    auto f = FileOf(file);
    if (!f) return FALSE;
    if (!buffer && toWrite > 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD done = 0;
    while (done < toWrite)
    {
        ssize_t n = ::write(f->Fd(), static_cast<const char*>(buffer) + done, toWrite - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
        {
            plat::SetLastErrorFromErrno(errno);
            if (written) *written = done;
            return FALSE;
        }
        done += static_cast<DWORD>(n);
    }
    if (written) *written = done;
    return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method)
{
    auto f = FileOf(file);
    if (!f) return INVALID_SET_FILE_POINTER;
    int64_t move = distance;
    if (distanceHigh)
        move = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                    static_cast<uint32_t>(distance));
    int whence;
    switch (method)
    {
        case FILE_BEGIN:
            whence = SEEK_SET;
            break;
        case FILE_CURRENT:
            whence = SEEK_CUR;
            break;
        case FILE_END:
            whence = SEEK_END;
            break;
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_SET_FILE_POINTER;
    }
    const off_t pos = ::lseek(f->Fd(), static_cast<off_t>(move), whence);
    if (pos < 0)
    {
        SetLastError(errno == EINVAL ? ERROR_NEGATIVE_SEEK : ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    const uint64_t upos = static_cast<uint64_t>(pos);
    if (distanceHigh)
        *distanceHigh = static_cast<LONG>(static_cast<uint32_t>(upos >> 32));
    else if (upos > 0xFFFFFFFEu)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(upos);
}

DWORD GetFileSize(HANDLE file, DWORD* sizeHigh)
{
    auto f = FileOf(file);
    struct stat st;
    if (!f || ::fstat(f->Fd(), &st) != 0)
    {
        if (f) plat::SetLastErrorFromErrno(errno);
        return INVALID_FILE_SIZE;
    }
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    if (sizeHigh) *sizeHigh = static_cast<DWORD>(size >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size);
}

BOOL SetEndOfFile(HANDLE file)
{
    auto f = FileOf(file);
    if (!f) return FALSE;
    const off_t pos = ::lseek(f->Fd(), 0, SEEK_CUR);
    if (pos < 0 || ::ftruncate(f->Fd(), pos) != 0)
    {
        plat::SetLastErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE file)
{
    auto f = FileOf(file);
    if (!f) return FALSE;
    if (::fsync(f->Fd()) != 0)
    {
        plat::SetLastErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}
