#pragma once
// A small FTP server on 127.0.0.1 for one session: it greets, takes USER, PASS ("secret"
// only), TYPE, MKD, PASV (naming a foreign host and its own data port) and STOR, and records
// the commands and the files stored. Serve() runs on a thread of the test.

#include <map>
#include <string>
#include <vector>

#include "testing/loopback_socket.h"

namespace kvtest
{
struct FtpTestPeer
{
    std::string greeting = "220-welcome\r\n220 ready\r\n";
    std::vector<std::string> commands;
    std::map<std::string, std::string> files;
    LoopbackListener control;
    LoopbackListener data;

    // Serves one session until QUIT, a close or a time-out (30 s per wait: the client may be
    // slow to come on a loaded machine).
    void Serve();
};
}  // namespace kvtest
