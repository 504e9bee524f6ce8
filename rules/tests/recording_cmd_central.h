#pragma once
// A host central for tests: CKvCmdCentral's item slots, with the host's slots recording
// what is sent through them. It stands behind gpKVCmdCentral while it lives.

#include <cstdint>
#include <vector>

#include "rules/commands/KvCmdCentral.h"
#include "rules/records/OptCommand.h"

namespace kvtest
{
class RecordingCmdCentral : public CKvCmdCentral
{
public:
    struct Item
    {
        int scope;
        WORD id;
        std::vector<int> params;
        int target;
        int result;
    };
    struct Pack
    {
        std::vector<uint8_t> bytes;
        std::vector<WORD> header;  // routing header words, empty for client packs
        int netID;
        int flag;
    };

    RecordingCmdCentral() { gpKVCmdCentral = this; }
    ~RecordingCmdCentral() override { gpKVCmdCentral = nullptr; }

    // Every item delivered through slot 0, with the base class's answer.
    int SendMessageA(CKVMsgItem* item) override
    {
        const int result = CKvCmdCentral::SendMessageA(item);
        if (item)
        {
            COptCommand* header = item->GetOptMsgHeader();
            std::vector<int> params(header->m_byCount);
            if (!params.empty()) OPT_getIntParams(header, params.data(), static_cast<int>(params.size()));
            items.push_back({item->m_nScope, header->m_wValue, params, item->m_nTarget, result});
        }
        return result;
    }
    using CKvCmdCentral::SendMessageA;

    void QuickSendCmd(const void*, DWORD, int) override {}
    int SendPackToClient(const void* pack, int length, int netID, int flag) override
    {
        const auto* p = static_cast<const uint8_t*>(pack);
        packs.push_back({{p, p + length}, {}, netID, flag});
        return 7;
    }
    int SendPackToAllClient(const void*, int, int) override { return 0; }
    int SendWorldServerCmd(const void*, int, const WORD*, int) override { return 0; }
    int SendPackToWorldServer(const void* data, int length, const WORD* header, int flag) override
    {
        const auto* p = static_cast<const uint8_t*>(data);
        packs.push_back({{p, p + length}, {header, header + 4}, -1, flag});
        return worldResult;
    }
    void Reserved9() override {}
    void SendTextToClient(const char*, int, int) override {}
    void ReplyClientMsg(int) override {}
    void Reserved12() override {}
    void* GetClientConnection(int) override { return nullptr; }

    std::vector<Item> items;
    std::vector<Pack> packs;
    int worldResult = 5;
};
}  // namespace kvtest
