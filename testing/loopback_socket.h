#pragma once
// A TCP listener and its accepted connection on 127.0.0.1, for tests of network code. The
// listener binds port 0 and reports the port it got, so parallel runs never collide; every
// wait is bounded by a time-out in milliseconds.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvtest
{
class LoopbackListener
{
public:
    LoopbackListener();  // listens at once; Port() is 0 when that failed
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    uint16_t Port() const { return m_port; }
    // Accepts one connection: true when one came within the time-out.
    bool Accept(int timeoutMs);
    bool Connected() const { return m_conn >= 0; }
    // True once a read found the connection closed by the peer (or failed).
    bool PeerClosed() const { return m_peerClosed; }
    // Reads exactly n bytes: false on a time-out, an error or the peer's close.
    bool ReadExact(void* out, size_t n, int timeoutMs);
    bool Write(const void* bytes, size_t n);
    bool Write(const std::vector<uint8_t>& bytes) { return Write(bytes.data(), bytes.size()); }
    // True when the peer closed its side within the time-out (pending bytes are dropped).
    bool WaitForClose(int timeoutMs);
    void CloseConnection();

private:
    int m_listen = -1;
    int m_conn = -1;
    uint16_t m_port = 0;
    bool m_peerClosed = false;
};
}  // namespace kvtest
