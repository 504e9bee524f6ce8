#include "dorvel/NetClient.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "win32/thread.h"

namespace
{
// How often the transport thread looks at its stop request while the stream is quiet.
constexpr int kTransportPollMs = 50;

bool WriteAllBytes(int fd, const BYTE* bytes, size_t len)
{
    while (len > 0)
    {
        const ssize_t n = ::send(fd, bytes, len, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        len -= static_cast<size_t>(n);
    }
    return true;
}

int ConnectWithTimeout(const sockaddr_in& server, int timeoutMs)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const int flags = ::fcntl(fd, F_GETFL, 0);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&server), sizeof(server));
    if (rc != 0 && errno == EINPROGRESS)
    {
        pollfd p{fd, POLLOUT, 0};
        do rc = ::poll(&p, 1, timeoutMs);
        while (rc < 0 && errno == EINTR);
        int err = 0;
        socklen_t errLen = sizeof(err);
        rc = (rc == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &errLen) == 0 && err == 0) ? 0 : -1;
    }
    if (rc != 0)
    {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    timeval tv{NETCLIENT_SEND_TIMEOUT_MS / 1000, (NETCLIENT_SEND_TIMEOUT_MS % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
    return fd;
}
}  // namespace

// --- CConnection ---

CConnection::CConnection() = default;

CConnection::~CConnection()
{
    Close();
}

void CConnection::Attach(int fd)
{
    std::lock_guard<std::mutex> guard(m_sendLock);
    m_fd = fd;
    m_byFlags |= kConnected;
}

void CConnection::Close()
{
    std::lock_guard<std::mutex> guard(m_sendLock);
    m_byFlags &= static_cast<BYTE>(~kConnected);
    m_sendQueue.clear();
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

int CConnection::QueueCopy(const void* bytes, int len)
{
    std::lock_guard<std::mutex> guard(m_sendLock);
    if (!IsConnected()) return 0;
    const auto* b = static_cast<const BYTE*>(bytes);
    m_sendQueue.emplace_back(b, b + len);
    return 1;
}

int CConnection::PushToSend(const void* data, int len, WORD kind, WORD p0, WORD p1, WORD p2, WORD p3)
{
    return PushToSendWithAuth(data, len, kind, 0, p0, p1, p2, p3);
}

int CConnection::PushToSendWithAuth(const void* data, int len, WORD kind, DWORD auth, WORD p0, WORD p1, WORD p2,
                                    WORD p3)
{
    if (!IsConnected()) return 0;
    const WORD para[4] = {p0, p1, p2, p3};
    DWORD sequence = 0;
    {
        std::lock_guard<std::mutex> guard(m_sendLock);
        sequence = m_dwCommandSequence++;
    }
    MPACK_HEADER* pack = CreateMPack(sequence, data, len, kind, auth, para);
    if (!pack) return 0;
    const int queued = QueueCopy(pack, pack->wLength);
    DestroyBuffer(pack);
    return queued;
}

int CConnection::PushToSend(const MPACK_HEADER* pack)
{
    if (!pack || pack->wLength < MPACK_HEADER_SIZE) return 0;
    return QueueCopy(pack, pack->wLength);
}

int CConnection::SendNow()
{
    std::lock_guard<std::mutex> guard(m_sendLock);
    while (!m_sendQueue.empty())
    {
        const std::vector<BYTE>& bytes = m_sendQueue.front();
        if (m_fd < 0 || !WriteAllBytes(m_fd, bytes.data(), bytes.size()))
        {
            m_byFlags &= static_cast<BYTE>(~kConnected);
            m_sendQueue.clear();
            if (m_fd >= 0) ::shutdown(m_fd, SHUT_RDWR);  // the transport thread sees the end
            return 0;
        }
        m_sendQueue.pop_front();
    }
    return 1;
}

// --- CConnectPoint ---

CConnectPoint::CConnectPoint()
{
    for (auto& cs : m_recvLock) InitializeCriticalSection(&cs);
}

CConnectPoint::~CConnectPoint()
{
    ClearRecvChains();
    for (auto& cs : m_recvLock) DeleteCriticalSection(&cs);
}

void CConnectPoint::CreateRecvChain(int count)
{
    m_nRecvLists = count < 1 ? 1 : (count > NETCLIENT_RECV_WORKERS ? NETCLIENT_RECV_WORKERS : count);
}

void CConnectPoint::EnterCriticalSection_Recv(int list)
{
    if (list >= 0 && list < NETCLIENT_RECV_WORKERS) EnterCriticalSection(&m_recvLock[list]);
}

void CConnectPoint::LeaveCriticalSection_Recv(int list)
{
    if (list >= 0 && list < NETCLIENT_RECV_WORKERS) LeaveCriticalSection(&m_recvLock[list]);
}

MPACK_HEADER* CConnectPoint::GetRecvItem(int list)
{
    if (list < 0 || list >= NETCLIENT_RECV_WORKERS || m_recvList[list].empty()) return nullptr;
    MPACK_HEADER* pack = m_recvList[list].front();
    m_recvList[list].pop_front();
    return pack;
}

void CConnectPoint::AddRecvItem(int list, MPACK_HEADER* pack)
{
    if (list < 0 || list >= NETCLIENT_RECV_WORKERS || !pack) return;
    EnterCriticalSection_Recv(list);
    m_recvList[list].push_back(pack);
    LeaveCriticalSection_Recv(list);
}

void CConnectPoint::ClearRecvChains()
{
    for (int i = 0; i < NETCLIENT_RECV_WORKERS; ++i)
    {
        EnterCriticalSection_Recv(i);
        for (MPACK_HEADER* pack : m_recvList[i]) DestroyBuffer(pack);
        m_recvList[i].clear();
        LeaveCriticalSection_Recv(i);
    }
}

// --- CNetClient ---

CNetClient::CNetClient() = default;

CNetClient::~CNetClient()
{
    CNetClient::Destroy();
}

void CNetClient::ResumeRecvWorkerThread(int worker)
{
    if (worker >= 0 && worker < NETCLIENT_RECV_WORKERS && m_hRecvWorker[worker]) ResumeThread(m_hRecvWorker[worker]);
}

void CNetClient::SuspendRecvWorkerThread(int worker)
{
    if (worker >= 0 && worker < NETCLIENT_RECV_WORKERS && m_hRecvWorker[worker]) SuspendSelf(m_hRecvWorker[worker]);
}

int CNetClient::GetConnectionNumber()
{
    return m_Connection.IsConnected() ? 1 : 0;
}

int CNetClient::CallSendWorker()
{
    return m_Connection.SendNow();
}

int CNetClient::AutoRebuild()
{
    return 0;
}

int CNetClient::BuildWorker()
{
    return 1;
}

int CNetClient::IsUseCompletionPort()
{
    return 0;
}

int CNetClient::Build(const sockaddr_in& server)
{
    if (m_transport.joinable()) return 0;
    const int fd = ConnectWithTimeout(server, NETCLIENT_CONNECT_TIMEOUT_MS);
    if (fd < 0) return 0;
    m_Connection.Attach(fd);
    m_bStopTransport = false;
    try
    {
        m_transport = std::thread(&CNetClient::TransportThread, this, fd);
    }
    catch (const std::system_error&)
    {
        m_Connection.Close();
        return 0;
    }
    return 1;
}

void CNetClient::Destroy()
{
    m_bStopTransport = true;
    if (m_transport.joinable()) m_transport.join();
    m_Connection.Close();
    ClearRecvChains();
}

void CNetClient::TransportThread(int fd)
{
    std::vector<BYTE> stream;
    BYTE chunk[16384];
    bool ok = true;
    while (ok && !m_bStopTransport)
    {
        pollfd p{fd, POLLIN, 0};
        const int rc = ::poll(&p, 1, kTransportPollMs);
        if (rc < 0 && errno != EINTR) break;
        if (rc <= 0) continue;
        const ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        stream.insert(stream.end(), chunk, chunk + n);
        size_t at = 0;
        bool queued = false;
        for (;;)
        {
            const int total = MPackStreamLength(stream.data() + at, stream.size() - at);
            if (total == 0) break;
            MPACK_HEADER* pack = total < 0 ? nullptr : CopyMPack(stream.data() + at, total);
            if (!pack)
            {
                ok = false;  // the stream cannot be cut any further
                break;
            }
            AddRecvItem(0, pack);
            queued = true;
            at += static_cast<size_t>(total);
        }
        stream.erase(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(at));
        if (queued) ResumeRecvWorkerThread(0);
    }
    m_Connection.m_byFlags &= static_cast<BYTE>(~CConnection::kConnected);
    ::shutdown(fd, SHUT_RDWR);  // the server sees the end; Destroy closes the socket
    ResumeRecvWorkerThread(0);
}
