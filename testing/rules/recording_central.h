#pragma once
// A command central that records every pack sent to one client (its net id) or to all
// clients (net id -2) and answers `answer`; it stands behind gpKVCmdCentral while it lives.

#include <cstdint>
#include <string>
#include <vector>

#include "rules/front/ICmdCentral.h"

namespace kvtest
{
class RecordingCentral : public ICmdCentral
{
public:
    RecordingCentral() { gpKVCmdCentral = this; }
    ~RecordingCentral()
    {
        if (gpKVCmdCentral == this) gpKVCmdCentral = nullptr;
    }
    RecordingCentral(const RecordingCentral&) = delete;
    RecordingCentral& operator=(const RecordingCentral&) = delete;

    int SendMessageA(CKVMsgItem*) override { return 0; }
    int SendMessageA(MSG_SCOPE, WORD, int*, int, const char*, int) override { return 0; }
    CKVMsgItem* NewMsgItem() override { return nullptr; }
    void DeleteMsgItem(CKVMsgItem*) override {}
    void QuickSendCmd(const void*, DWORD, int) override {}
    int SendPackToClient(const void* pack, int length, int netID, int flag) override
    {
        sent.push_back({std::string(static_cast<const char*>(pack), length), netID, flag});
        return answer;
    }
    int SendPackToAllClient(const void* pack, int length, int flag) override
    {
        sent.push_back({std::string(static_cast<const char*>(pack), length), -2, flag});
        return answer;
    }
    int SendWorldServerCmd(const void*, int, const WORD*, int) override { return 0; }
    int SendPackToWorldServer(const void*, int, const WORD*, int) override { return 0; }
    void Reserved9() override {}
    void SendTextToClient(const char*, int, int) override {}
    void ReplyClientMsg(int) override {}
    void Reserved12() override {}
    SNetUserRecord* GetClientConnection(int) override { return nullptr; }

    struct Sent
    {
        std::string bytes;  // the whole pack: 10-byte header, then the body
        int netID;
        int flag;

        uint16_t Word(size_t offset) const
        {
            return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) |
                                         (static_cast<uint8_t>(bytes[offset + 1]) << 8));
        }
        uint16_t Id() const { return Word(2); }
        uint16_t Param(int n) const { return Word(2 + 2 * static_cast<size_t>(n)); }
        std::string Body() const { return bytes.substr(10); }
    };
    std::vector<Sent> sent;
    int answer = 1;
};
}  // namespace kvtest
