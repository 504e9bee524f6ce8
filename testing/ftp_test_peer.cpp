#include "testing/ftp_test_peer.h"

namespace kvtest
{
namespace
{
constexpr int kFtpPeerWaitMs = 30000;

bool FtpPeerReadLine(LoopbackListener& conn, std::string& line)
{
    line.clear();
    char c = 0;
    while (conn.ReadExact(&c, 1, kFtpPeerWaitMs))
    {
        if (c == '\n') return true;
        if (c != '\r') line.push_back(c);
    }
    return false;
}

void FtpPeerSay(LoopbackListener& conn, const std::string& text)
{
    conn.Write(text.data(), text.size());
}
}  // namespace

void FtpTestPeer::Serve()
{
    if (!control.Accept(kFtpPeerWaitMs)) return;
    FtpPeerSay(control, greeting);
    std::string line;
    while (FtpPeerReadLine(control, line))
    {
        commands.push_back(line);
        const size_t space = line.find(' ');
        const std::string verb = line.substr(0, space);
        const std::string arg = space == std::string::npos ? "" : line.substr(space + 1);
        if (verb == "USER")
            FtpPeerSay(control, "331 password\r\n");
        else if (verb == "PASS")
            FtpPeerSay(control, arg == "secret" ? "230 in\r\n" : "530 no\r\n");
        else if (verb == "TYPE")
            FtpPeerSay(control, "200 binary\r\n");
        else if (verb == "MKD")
            FtpPeerSay(control, "257 made\r\n");
        else if (verb == "PASV")
            FtpPeerSay(control, "227 Entering Passive Mode (10,9,8,7," + std::to_string(data.Port() >> 8) + "," +
                                    std::to_string(data.Port() & 0xFF) + ")\r\n");
        else if (verb == "STOR")
        {
            if (!data.Accept(kFtpPeerWaitMs)) return;
            FtpPeerSay(control, "150 go\r\n");
            std::string bytes;
            char c = 0;
            while (data.ReadExact(&c, 1, kFtpPeerWaitMs)) bytes.push_back(c);
            data.CloseConnection();
            files[arg] = bytes;
            FtpPeerSay(control, "226 stored\r\n");
        }
        else if (verb == "QUIT")
        {
            FtpPeerSay(control, "221 bye\r\n");
            return;
        }
        else
        {
            FtpPeerSay(control, "502 what\r\n");
        }
    }
}
}  // namespace kvtest
