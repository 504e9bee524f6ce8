#include "wininet/WinInet.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "win32/host_path.h"

namespace
{
constexpr size_t kFtpLineLimit = 1024;
constexpr int kFtpReplyLineLimit = 64;
int g_nInternetTimeoutMs = 10000;

struct SInternetConnection;

struct SInternetSession
{
    uint32_t dwMagic = 0x494E4554u;  // "INET"
    std::string strAgent;
    std::vector<SInternetConnection*> connections;
};

struct SInternetConnection
{
    uint32_t dwMagic = 0x46545043u;  // "FTPC"
    SInternetSession* pSession = nullptr;
    int fd = -1;
    sockaddr_in peer{};
};

bool FtpWaitFor(int fd, short events)
{
    pollfd p{fd, events, 0};
    for (;;)
    {
        const int n = poll(&p, 1, g_nInternetTimeoutMs);
        if (n < 0 && errno == EINTR) continue;
        return n > 0;
    }
}

int FtpConnectTo(const sockaddr_in& addr)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0 && errno != EINPROGRESS)
    {
        close(fd);
        return -1;
    }
    int err = 0;
    socklen_t len = sizeof(err);
    if (!FtpWaitFor(fd, POLLOUT) || getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0)
    {
        close(fd);
        return -1;
    }
    return fd;
}

bool FtpSendAll(int fd, const char* bytes, size_t length)
{
    while (length > 0)
    {
        if (!FtpWaitFor(fd, POLLOUT)) return false;
        const ssize_t n = send(fd, bytes, length, MSG_NOSIGNAL);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        bytes += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

// One line without its line break; false on a time-out, a close or a line over the limit.
bool FtpReadLine(int fd, std::string& line)
{
    line.clear();
    for (;;)
    {
        if (!FtpWaitFor(fd, POLLIN)) return false;
        char c = 0;
        const ssize_t n = recv(fd, &c, 1, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        if (c == '\n')
        {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
        if (line.size() >= kFtpLineLimit) return false;
        line.push_back(c);
    }
}

// The code of a whole reply (multi-line replies included); -1 on any failure.
int FtpReadReply(int fd, std::string* text = nullptr)
{
    std::string line;
    if (!FtpReadLine(fd, line) || line.size() < 3) return -1;
    for (int i = 0; i < 3; ++i)
        if (line[i] < '0' || line[i] > '9') return -1;
    const int code = std::atoi(line.substr(0, 3).c_str());
    if (line.size() > 3 && line[3] == '-')
    {
        const std::string end = line.substr(0, 3) + " ";
        for (int i = 0;; ++i)
        {
            if (i >= kFtpReplyLineLimit || !FtpReadLine(fd, line)) return -1;
            if (line.compare(0, 4, end) == 0) break;
        }
    }
    if (text) *text = line;
    return code;
}

bool FtpArgumentSafe(const char* text)
{
    return text && !std::strpbrk(text, "\r\n");
}

int FtpCommand(int fd, const std::string& command, std::string* reply = nullptr)
{
    const std::string line = command + "\r\n";
    if (!FtpSendAll(fd, line.data(), line.size())) return -1;
    return FtpReadReply(fd, reply);
}

SInternetConnection* AsConnection(HINTERNET handle)
{
    auto* c = static_cast<SInternetConnection*>(handle);
    return c && c->dwMagic == 0x46545043u ? c : nullptr;
}

void CloseFtpConnection(SInternetConnection* c)
{
    if (c->fd >= 0)
    {
        FtpCommand(c->fd, "QUIT");
        close(c->fd);
    }
    c->dwMagic = 0;
    delete c;
}

// The port of a passive reply "227 ... (h1,h2,h3,h4,p1,p2)"; 0 when malformed.
uint16_t FtpPassivePort(const std::string& reply)
{
    const size_t open = reply.find('(');
    const char* p = open == std::string::npos ? nullptr : reply.c_str() + open + 1;
    if (!p) return 0;
    int v[6];
    if (std::sscanf(p, "%d,%d,%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) != 6) return 0;
    for (int x : v)
        if (x < 0 || x > 255) return 0;
    return static_cast<uint16_t>(v[4] << 8 | v[5]);
}
}  // namespace

HINTERNET InternetOpenA(const char* agent, DWORD, const char*, const char*, DWORD)
{
    auto* session = new SInternetSession;
    session->strAgent = agent ? agent : "";
    return session;
}

HINTERNET InternetConnectA(HINTERNET handle, const char* server, INTERNET_PORT port, const char* user,
                           const char* password, DWORD service, DWORD, uintptr_t)
{
    auto* session = static_cast<SInternetSession*>(handle);
    if (!session || session->dwMagic != 0x494E4554u || service != INTERNET_SERVICE_FTP || !server) return nullptr;
    if (!FtpArgumentSafe(user ? user : "") || !FtpArgumentSafe(password ? password : "")) return nullptr;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(server, nullptr, &hints, &found) != 0 || !found) return nullptr;
    sockaddr_in addr = *reinterpret_cast<sockaddr_in*>(found->ai_addr);
    freeaddrinfo(found);
    addr.sin_port = htons(port ? port : INTERNET_DEFAULT_FTP_PORT);
    const int fd = FtpConnectTo(addr);
    if (fd < 0) return nullptr;
    auto* c = new SInternetConnection;
    c->pSession = session;
    c->fd = fd;
    c->peer = addr;
    int code = FtpReadReply(fd);
    if (code == 220) code = FtpCommand(fd, std::string("USER ") + (user ? user : "anonymous"));
    if (code == 331) code = FtpCommand(fd, std::string("PASS ") + (password ? password : ""));
    if (code == 230) code = FtpCommand(fd, "TYPE I");
    if (code != 200)
    {
        CloseFtpConnection(c);
        return nullptr;
    }
    session->connections.push_back(c);
    return c;
}

BOOL FtpCreateDirectoryA(HINTERNET handle, const char* directory)
{
    SInternetConnection* c = AsConnection(handle);
    if (!c || !FtpArgumentSafe(directory)) return FALSE;
    return FtpCommand(c->fd, std::string("MKD ") + directory) == 257 ? TRUE : FALSE;
}

BOOL FtpPutFileA(HINTERNET handle, const char* localFile, const char* remoteFile, DWORD, uintptr_t)
{
    SInternetConnection* c = AsConnection(handle);
    if (!c || !localFile || !FtpArgumentSafe(remoteFile)) return FALSE;
    std::FILE* in = std::fopen(plat::HostPath(localFile).c_str(), "rb");
    if (!in) return FALSE;
    std::string reply;
    uint16_t port = 0;
    if (FtpCommand(c->fd, "PASV", &reply) == 227) port = FtpPassivePort(reply);
    sockaddr_in data = c->peer;
    data.sin_port = htons(port);
    const int dataFd = port ? FtpConnectTo(data) : -1;
    bool ok = false;
    if (dataFd >= 0)
    {
        const int code = FtpCommand(c->fd, std::string("STOR ") + remoteFile);
        if (code == 150 || code == 125)
        {
            ok = true;
            char buffer[16384];
            for (size_t n; ok && (n = std::fread(buffer, 1, sizeof(buffer), in)) > 0;)
                ok = FtpSendAll(dataFd, buffer, n);
            if (std::ferror(in)) ok = false;
            close(dataFd);
            const int done = FtpReadReply(c->fd);
            ok = ok && (done == 226 || done == 250);
        }
        else
        {
            close(dataFd);
        }
    }
    std::fclose(in);
    return ok ? TRUE : FALSE;
}

BOOL InternetCloseHandle(HINTERNET handle)
{
    if (SInternetConnection* c = AsConnection(handle))
    {
        auto& list = c->pSession->connections;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (*it == c)
            {
                list.erase(it);
                break;
            }
        CloseFtpConnection(c);
        return TRUE;
    }
    auto* session = static_cast<SInternetSession*>(handle);
    if (!session || session->dwMagic != 0x494E4554u) return FALSE;
    for (SInternetConnection* c : session->connections) CloseFtpConnection(c);
    session->dwMagic = 0;
    delete session;
    return TRUE;
}

void InternetSetTimeoutForTest(int milliseconds)
{
    g_nInternetTimeoutMs = milliseconds;
}
