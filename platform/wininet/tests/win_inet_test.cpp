#include "wininet/WinInet.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "testing/loopback_socket.h"
#include "testing/temp_dir.h"

namespace
{
constexpr int kPeerWaitMs = 5000;

bool PeerReadLine(kvtest::LoopbackListener& conn, std::string& line)
{
    line.clear();
    char c = 0;
    while (conn.ReadExact(&c, 1, kPeerWaitMs))
    {
        if (c == '\n') return true;
        if (c != '\r') line.push_back(c);
    }
    return false;
}

void PeerSay(kvtest::LoopbackListener& conn, const std::string& text)
{
    conn.Write(text.data(), text.size());
}

// A small FTP server: the commands it saw and the files stored through it.
struct FtpTestPeer
{
    std::string greeting = "220-welcome\r\n220 ready\r\n";
    std::vector<std::string> commands;
    std::map<std::string, std::string> files;
    kvtest::LoopbackListener control;
    kvtest::LoopbackListener data;

    void Serve()
    {
        if (!control.Accept(kPeerWaitMs)) return;
        PeerSay(control, greeting);
        std::string line;
        while (PeerReadLine(control, line))
        {
            commands.push_back(line);
            const std::string verb = line.substr(0, line.find(' '));
            const std::string arg = line.find(' ') == std::string::npos ? "" : line.substr(line.find(' ') + 1);
            if (verb == "USER")
                PeerSay(control, "331 password\r\n");
            else if (verb == "PASS")
                PeerSay(control, arg == "secret" ? "230 in\r\n" : "530 no\r\n");
            else if (verb == "TYPE")
                PeerSay(control, "200 binary\r\n");
            else if (verb == "MKD")
                PeerSay(control, "257 made\r\n");
            else if (verb == "PASV")
                // A foreign host in the reply: the client must keep to the control address.
                PeerSay(control, "227 Entering Passive Mode (10,9,8,7," + std::to_string(data.Port() >> 8) + "," +
                                     std::to_string(data.Port() & 0xFF) + ")\r\n");
            else if (verb == "STOR")
            {
                if (!data.Accept(kPeerWaitMs)) return;
                PeerSay(control, "150 go\r\n");
                std::string bytes;
                char c = 0;
                while (data.ReadExact(&c, 1, kPeerWaitMs)) bytes.push_back(c);
                data.CloseConnection();
                files[arg] = bytes;
                PeerSay(control, "226 stored\r\n");
            }
            else if (verb == "QUIT")
            {
                PeerSay(control, "221 bye\r\n");
                return;
            }
            else
                PeerSay(control, "502 what\r\n");
        }
    }
};
}  // namespace

TEST(WinInet, LogsInMakesAFolderAndStoresFilesInBinary)
{
    kvtest::TempDir dir;
    const std::string local = dir.WriteFile("a.xml", std::string("report\0\r\nbytes", 15));
    FtpTestPeer peer;
    std::thread server([&] { peer.Serve(); });

    HINTERNET session = InternetOpenA("host", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    ASSERT_NE(session, nullptr);
    HINTERNET ftp = InternetConnectA(session, "127.0.0.1", peer.control.Port(), "user", "secret", INTERNET_SERVICE_FTP,
                                     INTERNET_FLAG_PASSIVE | FTP_TRANSFER_TYPE_BINARY, 0);
    ASSERT_NE(ftp, nullptr);
    EXPECT_TRUE(FtpCreateDirectoryA(ftp, "1_2_3/"));
    EXPECT_TRUE(FtpPutFileA(ftp, local.c_str(), "1_2_3/./a.xml", FTP_TRANSFER_TYPE_BINARY, 0));
    EXPECT_FALSE(FtpPutFileA(ftp, dir.File("missing").c_str(), "x", FTP_TRANSFER_TYPE_BINARY, 0));
    EXPECT_FALSE(FtpCreateDirectoryA(ftp, "a\r\nDELE b"));  // no command smuggled in
    EXPECT_TRUE(InternetCloseHandle(session));              // closes the connection too
    server.join();

    const std::vector<std::string> expected = {"USER user", "PASS secret",        "TYPE I", "MKD 1_2_3/",
                                               "PASV",      "STOR 1_2_3/./a.xml", "QUIT"};
    EXPECT_EQ(peer.commands, expected);
    EXPECT_EQ(peer.files["1_2_3/./a.xml"], std::string("report\0\r\nbytes", 15));
}

TEST(WinInet, RefusedLoginsAndHostileRepliesGiveNoConnection)
{
    InternetSetTimeoutForTest(2000);
    std::vector<std::string> hostile;
    hostile.push_back("220 ready\r\n");  // then a refused password
    hostile.emplace_back(5000, '2');     // an endless line
    hostile.back().push_back('\n');
    hostile.emplace_back("220-a\r\n220-b\r\n");  // a reply that never ends
    hostile.back().resize(hostile.back().size() + 200, 'x');
    for (const std::string& greeting : hostile)
    {
        FtpTestPeer peer;
        peer.greeting = greeting;
        std::thread server([&] { peer.Serve(); });
        HINTERNET session = InternetOpenA("host", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
        EXPECT_EQ(InternetConnectA(session, "127.0.0.1", peer.control.Port(), "user", "wrong", INTERNET_SERVICE_FTP,
                                   INTERNET_FLAG_PASSIVE, 0),
                  nullptr);
        InternetCloseHandle(session);
        peer.control.CloseConnection();
        server.join();
    }
    InternetSetTimeoutForTest(10000);
}
