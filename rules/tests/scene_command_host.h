#pragma once
// A host behind gpKVCmdCentral that records every message with the bytes of the data block
// of scene commands (message 1083) and answers scene attribute queries (message 1098).

#include <map>
#include <vector>

#include "base/scene/SceneAttrib.h"
#include "rules/front/ICmdCentral.h"
#include "rules/functions/KVFunc_GameFactory.h"
#include "rules/functions/KVFunc_Room.h"

namespace kvtest
{
class SceneCommandHost final : public ICmdCentral
{
public:
    struct Sent
    {
        MSG_SCOPE scope;
        WORD id;
        std::vector<int> words;
        bool hasText;
        int target;
        std::vector<unsigned char> block;  // the data block of a scene command
    };

    SceneCommandHost() { gpKVCmdCentral = this; }
    ~SceneCommandHost() { gpKVCmdCentral = nullptr; }

    // Scene attribute records the host points queries at, by scene ID.
    std::map<DWORD, SSceneAttrib*> attribs;
    std::vector<Sent> sent;

    int SendMessageA(CKVMsgItem*) override { return 0; }
    int SendMessageA(MSG_SCOPE scope, WORD id, int* params, int count, const char* text, int target) override
    {
        Sent s{scope, id, std::vector<int>(params, params + (count > 0 ? count : 0)), text != nullptr, target, {}};
        if (id == KV_MSG_SCENE_COMMAND && count >= 5)
        {
            const auto* block = GetHostParamAddress<const unsigned char>(params + 2);
            s.block.assign(block, block + params[4]);
        }
        if (id == KV_MSG_GET_SCENE_ATTRIB && count >= 3)
        {
            auto** out = GetHostParamAddress<SSceneAttrib*>(params + 1);
            auto it = attribs.find(static_cast<DWORD>(params[0]));
            if (it != attribs.end()) *out = it->second;
        }
        sent.push_back(std::move(s));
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
