#include "testing/loopback_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace kvtest
{
namespace
{
bool WaitReadable(int fd, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    int rc = 0;
    do rc = ::poll(&p, 1, timeoutMs);
    while (rc < 0 && errno == EINTR);
    return rc == 1;
}
}  // namespace

LoopbackListener::LoopbackListener()
{
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listen < 0) return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(m_listen, 4) != 0 ||
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return;
    m_port = ntohs(addr.sin_port);
}

LoopbackListener::~LoopbackListener()
{
    CloseConnection();
    if (m_listen >= 0) ::close(m_listen);
}

bool LoopbackListener::Accept(int timeoutMs)
{
    if (m_listen < 0 || !WaitReadable(m_listen, timeoutMs)) return false;
    CloseConnection();
    m_peerClosed = false;
    m_conn = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
    return m_conn >= 0;
}

bool LoopbackListener::ReadExact(void* out, size_t n, int timeoutMs)
{
    auto* p = static_cast<uint8_t*>(out);
    while (n > 0)
    {
        if (m_conn < 0 || !WaitReadable(m_conn, timeoutMs)) return false;
        const ssize_t got = ::recv(m_conn, p, n, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0)
        {
            m_peerClosed = true;
            return false;
        }
        p += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

bool LoopbackListener::Write(const void* bytes, size_t n)
{
    const auto* p = static_cast<const uint8_t*>(bytes);
    while (n > 0)
    {
        const ssize_t put = m_conn < 0 ? -1 : ::send(m_conn, p, n, MSG_NOSIGNAL);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        p += put;
        n -= static_cast<size_t>(put);
    }
    return true;
}

bool LoopbackListener::WaitForClose(int timeoutMs)
{
    uint8_t sink[512];
    while (m_conn >= 0 && WaitReadable(m_conn, timeoutMs))
    {
        const ssize_t got = ::recv(m_conn, sink, sizeof(sink), 0);
        if (got == 0) return true;
        if (got < 0 && errno != EINTR) return true;
    }
    return false;
}

void LoopbackListener::CloseConnection()
{
    if (m_conn >= 0) ::close(m_conn);
    m_conn = -1;
}
}  // namespace kvtest
