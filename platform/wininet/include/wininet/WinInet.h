#pragma once
// Internet sessions: an FTP client in passive mode. A session handle (InternetOpenA) owns the
// connection handles made from it; closing the session closes them. Replies are read line by
// line, each line bounded; every wait is bounded by a time-out. Commands whose arguments hold
// a line break are refused. The data connection always goes to the control connection's
// address, whatever address the passive reply names.

#include <cstdint>

#include "win32/types.h"

using HINTERNET = void*;
using INTERNET_PORT = uint16_t;

constexpr DWORD INTERNET_OPEN_TYPE_DIRECT = 1;
constexpr DWORD INTERNET_SERVICE_FTP = 1;
constexpr DWORD INTERNET_FLAG_PASSIVE = 0x08000000u;
constexpr DWORD FTP_TRANSFER_TYPE_BINARY = 0x2u;
constexpr INTERNET_PORT INTERNET_DEFAULT_FTP_PORT = 21;

HINTERNET InternetOpenA(const char* agent, DWORD accessType, const char* proxy, const char* proxyBypass, DWORD flags);
// Connects and logs in (USER, PASS, TYPE I); null on any failure.
HINTERNET InternetConnectA(HINTERNET session, const char* server, INTERNET_PORT port, const char* user,
                           const char* password, DWORD service, DWORD flags, uintptr_t context);
BOOL FtpCreateDirectoryA(HINTERNET connection, const char* directory);
BOOL FtpPutFileA(HINTERNET connection, const char* localFile, const char* remoteFile, DWORD flags, uintptr_t context);
// Ends a connection (QUIT) or a session with its connections.
BOOL InternetCloseHandle(HINTERNET handle);

// Time-out of every connect, read and write, in milliseconds (10000 at start).
void InternetSetTimeoutForTest(int milliseconds);
