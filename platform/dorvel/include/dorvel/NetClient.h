#pragma once
// The network transport's client side over a TCP socket.
//
// CNetClient::Build connects to the server with a bounded time-out and starts the transport
// thread. That thread reads the stream, cuts it into packets by the header's total length,
// appends each to receive list 0 under its lock and resumes receive worker 0 (the thread whose
// handle the owner stored in m_hRecvWorker[0]); a resume that reaches the worker before it
// suspends itself is kept. A closed stream, a read error or a malformed header (total length
// under 22) clears the connection's connected flag and ends the transport thread.
//
// Packets queued on the connection (PushToSend) leave when SendNow writes them out; a failed
// write clears the connected flag and drops the queue.

#include <netinet/in.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "dorvel/MPack.h"
#include "win32/handle.h"
#include "win32/sync.h"
#include "win32/types.h"

inline constexpr int NETCLIENT_RECV_WORKERS = 4;
// Bound of the connect in Build and of each blocking write of SendNow.
inline constexpr int NETCLIENT_CONNECT_TIMEOUT_MS = 5000;
inline constexpr int NETCLIENT_SEND_TIMEOUT_MS = 5000;

class CConnection
{
public:
    static constexpr BYTE kConnected = 0x01;

    CConnection();
    ~CConnection();
    CConnection(const CConnection&) = delete;
    CConnection& operator=(const CConnection&) = delete;

    bool IsConnected() const { return (m_byFlags.load() & kConnected) != 0; }

    // Queues a packet made from a copy of the data: nonzero when queued (0 while not
    // connected, or for a bad length).
    int PushToSend(const void* data, int len, WORD kind, WORD p0, WORD p1, WORD p2, WORD p3);
    int PushToSendWithAuth(const void* data, int len, WORD kind, DWORD auth, WORD p0, WORD p1, WORD p2, WORD p3);
    // Queues a copy of a whole packet (its header's total length); the caller keeps its buffer.
    int PushToSend(const MPACK_HEADER* pack);
    // Writes every queued packet: 1 when all were written (or none waited), else 0.
    int SendNow();

    // Bit 0: connected.
    std::atomic<BYTE> m_byFlags{0};
    // The next sequence number of a data packet; the caller takes and increments it.
    std::atomic<DWORD> m_dwSendSequence{1};

private:
    friend class CNetClient;
    void Attach(int fd);
    void Close();
    int QueueCopy(const void* bytes, int len);

    std::mutex m_sendLock;
    std::deque<std::vector<BYTE>> m_sendQueue;
    int m_fd = -1;
    DWORD m_dwCommandSequence = 1;
};

class CConnectPoint
{
public:
    CConnectPoint();
    virtual ~CConnectPoint();
    CConnectPoint(const CConnectPoint&) = delete;
    CConnectPoint& operator=(const CConnectPoint&) = delete;

    // Makes `count` receive lists (1 to NETCLIENT_RECV_WORKERS); once, before Build.
    void CreateRecvChain(int count);
    void EnterCriticalSection_Recv(int list);
    void LeaveCriticalSection_Recv(int list);
    // The list's oldest packet, or null; the caller frees it with DestroyBuffer. Call it
    // under the list's lock.
    MPACK_HEADER* GetRecvItem(int list);
    // Appends a received packet (owned by the list) under the list's lock.
    void AddRecvItem(int list, MPACK_HEADER* pack);

    // The receive workers' thread handles, stored by the owner.
    HANDLE m_hRecvWorker[NETCLIENT_RECV_WORKERS] = {};

protected:
    void ClearRecvChains();

private:
    int m_nRecvLists = 0;
    CRITICAL_SECTION m_recvLock[NETCLIENT_RECV_WORKERS];
    std::deque<MPACK_HEADER*> m_recvList[NETCLIENT_RECV_WORKERS];
};

class CNetClient : public CConnectPoint
{
public:
    CNetClient();
    ~CNetClient() override;

    virtual void ResumeRecvWorkerThread(int worker);
    // Called by receive worker `worker` itself when its list is empty.
    virtual void SuspendRecvWorkerThread(int worker);
    virtual int GetConnectionNumber();
    virtual int CallSendWorker();
    virtual int AutoRebuild();
    virtual int BuildWorker();
    virtual int IsUseCompletionPort();
    // Connects to `server` (time-out NETCLIENT_CONNECT_TIMEOUT_MS) and starts the transport
    // thread: nonzero on success.
    virtual int Build(const sockaddr_in& server);
    // Closes the connection, stops and joins the transport thread, frees the receive lists.
    virtual void Destroy();

    // 1 is the only encoding type: the bytes travel as they are.
    void SetEcdType(int type) { m_nEcdType = type; }
    int GetEcdType() const { return m_nEcdType; }

    CConnection* GetConnection() { return &m_Connection; }

protected:
    CConnection m_Connection;

private:
    void TransportThread(int fd);

    int m_nEcdType = 1;
    std::thread m_transport;
    std::atomic<bool> m_bStopTransport{false};
};
