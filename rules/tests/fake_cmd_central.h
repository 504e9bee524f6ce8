#pragma once
// A host stand-in behind gpKVCmdCentral that records the messages sent through it and
// answers host queries with a chosen value.

#include <functional>
#include <vector>

#include "rules/front/ICmdCentral.h"

namespace kvtest
{
class FakeCmdCentral final : public ICmdCentral
{
public:
    struct Sent
    {
        MSG_SCOPE scope;
        WORD id;
        std::vector<int> params;
        int target;
    };

    FakeCmdCentral() { gpKVCmdCentral = this; }
    ~FakeCmdCentral() { gpKVCmdCentral = nullptr; }

    // Called with the parameters of each message; its result is written to the answer
    // variable whose address follows the first parameter (message 1096).
    std::function<int(const std::vector<int>&)> answer = [](const std::vector<int>&) { return 0; };
    std::vector<Sent> sent;
    // Whether each answer variable read 0 before the host wrote it.
    std::vector<bool> answerPreset;

    int SendMessageA(CKVMsgItem*) override { return 0; }
    int SendMessageA(MSG_SCOPE scope, WORD id, int* params, int count, const char*, int target) override
    {
        std::vector<int> p(params, params + (count > 0 ? count : 0));
        sent.push_back({scope, id, p, target});
        if (id == 1096 && count >= 3)
        {
            int* out = GetHostParamAddress<int>(params + 1);
            answerPreset.push_back(*out == 0);
            *out = answer(p);
        }
        return 1;
    }
    CKVMsgItem* NewMsgItem() override { return nullptr; }
    void DeleteMsgItem(CKVMsgItem*) override {}
    void QuickSendCmd(const void*, DWORD, int) override {}
    int SendPackToClient(const void*, int, int, int) override { return 0; }
    int SendPackToAllClient(const void*, int, int) override { return 0; }
    int SendWorldServerCmd(const void*, int, const WORD*, int) override { return 0; }
    int SendPackToWorldServer(const void*, int, const WORD*, int) override { return 0; }
    void Reserved9() override {}
    void SendTextToClient(const char*, int, int) override {}
    void ReplyClientMsg(int) override {}
    void Reserved12() override {}
    void* GetClientConnection(int) override { return nullptr; }
};
}  // namespace kvtest
