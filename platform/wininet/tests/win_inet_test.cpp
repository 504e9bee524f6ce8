#include "wininet/WinInet.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "testing/ftp_test_peer.h"
#include "testing/temp_dir.h"

using kvtest::FtpTestPeer;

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
