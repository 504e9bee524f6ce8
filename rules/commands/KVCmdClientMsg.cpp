#include "rules/commands/KVCmdClientMsg.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "rules/commands/GMCmdList.h"
#include "rules/commands/PackSequence.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Write.h"

namespace
{
constexpr int kGMClientHeaderSize = 10;
constexpr int kGMClientSequenceSize = 4;
// The argument buffer; its last byte stays the terminator.
constexpr int kGMClientTextSize = 512;
}  // namespace

int KVCmd_ExplainClientGMMsg(CKVPlayer* player, const void* pack, int length)
{
    if (!player || !pack || length < kGMClientHeaderSize) return -1;
    const auto* bytes = static_cast<const uint8_t*>(pack);
    const int total = bytes[0] | bytes[1] << 8;
    const DWORD id = static_cast<DWORD>(bytes[2] | bytes[3] << 8);

    CPersonStack current(player);
    if (g_GMCmdList.getCmdRight(id) > player->GetRights())
    {
        WriteEx(player->IDNet(), "您没有权限执行此命令！请先激活GM权限！");
        return 1;
    }
    int size = total - kGMClientHeaderSize;
    if (g_bHPackSequence == 1) size -= kGMClientSequenceSize;
    size = std::min({size, length - kGMClientHeaderSize, kGMClientTextSize - 1});
    char text[kGMClientTextSize] = {};
    if (size > 0) std::memcpy(text, bytes + kGMClientHeaderSize, static_cast<size_t>(size));
    g_GMCmdList.runCmd(id, text);
    if (gpKVCmdCentral) gpKVCmdCentral->ReplyClientMsg(player->IDNet());
    return 1;
}
