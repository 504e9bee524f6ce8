#include "rules/functions/KVFunc_GameFactory.h"

#include <algorithm>
#include <cstring>

#include "base/log/ErrorReport.h"
#include "base/records/CommandInfo.h"
#include "rules/front/ICmdCentral.h"

namespace
{
constexpr DWORD kWarningCode = 0x60010000u;
constexpr const char* kGameFactorySource = "KVFunc_GameFactory";
// The data block: a 32-bit subject ID, then the saved record in a buffer of 508 bytes of
// which at most 500 are sent.
constexpr unsigned kRecordBufferSize = 508;
constexpr int kRecordMaxSize = 500;

void PutU32(unsigned char* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
}  // namespace

void ModiSceneLinkState(DWORD dwSceneID, int link, int state)
{
    if (dwSceneID == 0xFFFFFFFFu || link == -1)
    {
        OutputWarning(kWarningCode, kGameFactorySource, __LINE__, "ModiSceneLinkState() para error");
        return;
    }
    CModiSceneLinkState record;
    record.dwSceneID = dwSceneID;
    record.nLinkID = link;
    record.nState = state;

    unsigned char block[4 + kRecordBufferSize] = {};
    PutU32(block, 0);  // subject ID
    const int saved = std::min(record.SaveToBuffer(block + 4, kRecordBufferSize), kRecordMaxSize);
    if (saved < 0 || !gpKVCmdCentral) return;

    int words[5] = {static_cast<int>(dwSceneID), KV_SCENE_CMD_LINK_STATE, 0, 0, saved + 4};
    SetHostParamAddress(&words[2], block);
    gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, KV_MSG_SCENE_COMMAND, words, 5, nullptr, -1);
}
