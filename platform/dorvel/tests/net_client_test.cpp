#include "dorvel/NetClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "testing/bytes.h"
#include "testing/loopback_socket.h"
#include "win32/thread.h"

namespace
{
sockaddr_in LoopbackAddress(uint16_t port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    return addr;
}

// A receive worker as the transport expects one: drains list 0, suspends itself when empty.
struct DrainWorker
{
    CNetClient* client = nullptr;
    HANDLE arrived = nullptr;
    std::atomic<bool> stop{false};
    std::vector<std::vector<BYTE>> packets;  // read by the test after the worker ended
};

DWORD DrainList(LPVOID param)
{
    auto* w = static_cast<DrainWorker*>(param);
    while (!w->stop)
    {
        for (;;)
        {
            w->client->EnterCriticalSection_Recv(0);
            MPACK_HEADER* pack = w->client->GetRecvItem(0);
            w->client->LeaveCriticalSection_Recv(0);
            if (!pack) break;
            const auto* b = reinterpret_cast<const BYTE*>(pack);
            w->packets.emplace_back(b, b + pack->wLength);
            DestroyBuffer(pack);
            SetEvent(w->arrived);
        }
        if (!w->stop) w->client->SuspendRecvWorkerThread(0);
    }
    return 0;
}

std::vector<BYTE> Packet(WORD kind, WORD word0, std::vector<BYTE> data)
{
    kvtest::Bytes b;
    b.u16(kind).u16(static_cast<uint16_t>(22 + data.size())).u32(7).u8(1).u8(0).u32(0).u16(word0).u16(0).u16(0).u16(0);
    b.raw(data.data(), data.size());
    return b.vec();
}
}  // namespace

TEST(NetClient, CutsTheStreamIntoPacketsAndWakesTheWorker)
{
    kvtest::LoopbackListener peer;
    ASSERT_NE(peer.Port(), 0);
    CNetClient client;
    client.CreateRecvChain(1);
    DrainWorker worker;
    worker.client = &client;
    worker.arrived = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, DrainList, &worker, CREATE_SUSPENDED, nullptr);
    client.m_hRecvWorker[0] = thread;
    ResumeThread(thread);

    ASSERT_NE(client.Build(LoopbackAddress(peer.Port())), 0);
    ASSERT_TRUE(peer.Accept(5000));
    EXPECT_TRUE(client.GetConnection()->IsConnected());

    // Two packets, the second cut across writes.
    std::vector<BYTE> stream = Packet(0, 1, {1, 2, 3});
    const std::vector<BYTE> second = Packet(1, 204, std::vector<BYTE>(300, 9));
    stream.insert(stream.end(), second.begin(), second.begin() + 10);
    ASSERT_TRUE(peer.Write(stream));
    ASSERT_EQ(WaitForSingleObject(worker.arrived, 5000), WAIT_OBJECT_0);
    ASSERT_TRUE(peer.Write(second.data() + 10, second.size() - 10));
    ASSERT_EQ(WaitForSingleObject(worker.arrived, 5000), WAIT_OBJECT_0);

    // A command goes out only with SendNow.
    const BYTE login[4] = {'a', 'b', 'c', 0};
    ASSERT_NE(client.GetConnection()->PushToSendWithAuth(login, 4, 1, 77, 201, 0, 0, 0), 0);
    ASSERT_EQ(client.GetConnection()->SendNow(), 1);
    BYTE header[26];
    ASSERT_TRUE(peer.ReadExact(header, sizeof(header), 5000));
    MPACK_HEADER h;
    std::memcpy(&h, header, 22);
    EXPECT_EQ(+h.wKind, 1);
    EXPECT_EQ(+h.wLength, 26);
    EXPECT_EQ(+h.dwAuth, 77u);
    EXPECT_EQ(+h.wPara[0], 201);
    EXPECT_EQ(std::memcmp(header + 22, login, 4), 0);

    // The peer's close clears the connected flag; queueing then fails.
    peer.CloseConnection();
    for (int i = 0; i < 500 && client.GetConnection()->IsConnected(); ++i) WaitForSingleObject(worker.arrived, 10);
    EXPECT_FALSE(client.GetConnection()->IsConnected());
    EXPECT_EQ(client.GetConnection()->PushToSend(login, 4, 1, 0, 0, 0, 0), 0);

    worker.stop = true;
    client.ResumeRecvWorkerThread(0);
    ASSERT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    CloseHandle(thread);
    CloseHandle(worker.arrived);
    ASSERT_EQ(worker.packets.size(), 2u);
    EXPECT_EQ(worker.packets[0], Packet(0, 1, {1, 2, 3}));
    EXPECT_EQ(worker.packets[1], second);
    client.Destroy();
}

TEST(NetClient, BuildFailsWithoutAListenerAndAMalformedHeaderEndsTheConnection)
{
    uint16_t closedPort = 0;
    {
        kvtest::LoopbackListener gone;
        closedPort = gone.Port();
    }
    CNetClient refused;
    EXPECT_EQ(refused.Build(LoopbackAddress(closedPort)), 0);
    EXPECT_FALSE(refused.GetConnection()->IsConnected());

    kvtest::LoopbackListener peer;
    CNetClient client;
    client.CreateRecvChain(1);
    ASSERT_NE(client.Build(LoopbackAddress(peer.Port())), 0);
    ASSERT_TRUE(peer.Accept(5000));
    std::vector<BYTE> bad = Packet(0, 0, {});
    bad[2] = 21;  // total length below the header
    ASSERT_TRUE(peer.Write(bad));
    EXPECT_TRUE(peer.WaitForClose(5000) || !client.GetConnection()->IsConnected());
    for (int i = 0; i < 500 && client.GetConnection()->IsConnected(); ++i) peer.WaitForClose(10);
    EXPECT_FALSE(client.GetConnection()->IsConnected());
    client.EnterCriticalSection_Recv(0);
    EXPECT_EQ(client.GetRecvItem(0), nullptr);
    client.LeaveCriticalSection_Recv(0);
}
