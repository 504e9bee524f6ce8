#pragma once
// A host for benchmarks and fuzz targets: the library's own command central that takes every
// message and pack without answering and counts the bytes of the packs sent to clients. It
// stands behind gpKVCmdCentral while it lives.

#include <cstdint>

#include "rules/commands/KvCmdCentral.h"

namespace kvtest
{
class CountingHost : public CKvCmdCentral
{
public:
    CountingHost() { gpKVCmdCentral = this; }
    ~CountingHost() override { gpKVCmdCentral = nullptr; }
    void QuickSendCmd(const void*, DWORD, int) override {}
    int SendPackToClient(const void*, int length, int, int) override
    {
        bytes += length;
        return 1;
    }
    int SendPackToAllClient(const void*, int, int) override { return 1; }
    int SendWorldServerCmd(const void*, int, const WORD*, int) override { return 1; }
    int SendPackToWorldServer(const void*, int, const WORD*, int) override { return 1; }
    void Reserved9() override {}
    void SendTextToClient(const char*, int, int) override {}
    void ReplyClientMsg(int) override {}
    void Reserved12() override {}
    SNetUserRecord* GetClientConnection(int) override { return nullptr; }

    int64_t bytes = 0;
};
}  // namespace kvtest
