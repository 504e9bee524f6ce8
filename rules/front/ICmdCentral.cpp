#include "rules/front/ICmdCentral.h"

#include <cstring>

#include "base/log/ErrorReport.h"
#include "base/packs/CommonPack.h"
#include "rules/commands/GameServerIP.h"
#include "rules/commands/WorldPackBase.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/operators/HostMessages.h"
#include "rules/records/OptCommand.h"

ICmdCentral* gpKVCmdCentral = nullptr;

namespace
{
constexpr DWORD kErr = 0xE0010000;

// Routing headers of the world-server sends.
constexpr WORD kRouteOtherZone[4] = {8, 2, 0, 0};
constexpr WORD kRouteOtherGS[4] = {8, 1, 0, 0};
constexpr WORD kRouteAllGS[4] = {8, 0, 0, 0};
constexpr WORD kRouteMainGS[4] = {7, 0, 0, 0};

bool WorldServerOpen()
{
    return gFormulaParaSet.IS_OPEN_WORLDSERVER != 0;
}

int RefuseTooLong()
{
    OutputError(kErr, "ICmdCentral::SendClientMsgFromWorldServerEx试图发送大于４ｋ包！", "ICmdCentral", 156);
    return 0;
}
}  // namespace

CKVMsgItem* ICmdCentral::CreateMessage(MSG_SCOPE scope, WORD messageID, int target)
{
    CKVMsgItem* item = NewMsgItem();
    if (!item) return nullptr;
    item->m_nScope = scope;
    item->m_nTarget = target;
    COptCommand* header = item->GetOptMsgHeader();
    header->m_wValue = messageID;
    header->m_byCount = 0;
    header->SetBufPointer();
    header->GetBufPointer()[0] = '\0';
    return item;
}

int ICmdCentral::DoSendMessage(CKVMsgItem* item)
{
    if (!item) return 0;
    const int result = SendMessageA(item);
    DeleteMsgItem(item);
    return result;
}

int ICmdCentral::SendSharpPackToClient(ICmdCentral* central, int netID, WORD messageID, WORD p1, WORD p2, WORD p3,
                                       const void* data, WORD length)
{
    if (!central) return 0;
    const WORD para[4] = {messageID, p1, p2, p3};
    SPACK_CLIENT_HEADER* pack = GetMainCommonSPack(data, length, para);
    if (!pack || netID == -1) return 0;
    return central->SendPackToClient(pack, pack->wPackSize, netID, 1);
}

int ICmdCentral::SendClientMsgFromWorldServerEx(WORD kind, const void* data, int length, int zoneA, int zoneB,
                                                DWORD value)
{
    if (!WorldServerOpen() || length < 0) return 0;
    if (length > WORLD_MAX_DATA) return RefuseTooLong();
    if (!data && length > 0) return 0;

    const WORD route[4] = {5, static_cast<WORD>(zoneA), static_cast<WORD>(zoneB), 0};
    char record[sizeof(SWorldPackBase) + WORLD_PIECE_SIZE];
    SWorldPackBase head;
    head.dwGSIP = GetGSIP();
    head.dwParam = value;
    head.wCommand = kind;
    head.wTotalLength = static_cast<WORD>(length);

    const char* bytes = static_cast<const char*>(data);
    int result = 0;
    int sent = 0;
    do
    {
        const int piece = length - sent < WORLD_PIECE_SIZE ? length - sent : WORLD_PIECE_SIZE;
        head.wLength = static_cast<WORD>(piece);
        std::memcpy(record, &head, sizeof(head));
        if (piece > 0) std::memcpy(record + sizeof(head), bytes + sent, static_cast<size_t>(piece));
        result = SendPackToWorldServer(record, static_cast<int>(sizeof(head)) + piece, route, 1);
        sent += piece;
        ++head.wIndex;
    } while (sent < length);
    return length <= WORLD_PIECE_SIZE ? result : 1;
}

int ICmdCentral::SendChatToOnePlayerFromWorldServerEx(const void* data, int length, int zoneA, int zoneB, DWORD value)
{
    return SendClientMsgFromWorldServerEx(WORLD_RECORD_CHAT, data, length, zoneA, zoneB, value);
}

int ICmdCentral::SendPackToOnePlayerFromWorldServerEx(const void* data, int length, int zoneA, int zoneB, DWORD value,
                                                      WORD w1, WORD w2, WORD w3, WORD w4)
{
    if (!WorldServerOpen() || length < 0) return 0;
    constexpr int kHeader = 10;
    if (length > WORLD_MAX_DATA - kHeader) return RefuseTooLong();
    if (!data && length > 0) return 0;
    char pack[WORLD_MAX_DATA];
    const WORD head[5] = {static_cast<WORD>(length + kHeader), w1, w2, w3, w4};
    std::memcpy(pack, head, sizeof(head));
    if (length > 0) std::memcpy(pack + kHeader, data, static_cast<size_t>(length));
    return SendClientMsgFromWorldServerEx(WORLD_RECORD_PACK, pack, length + kHeader, zoneA, zoneB, value);
}

int ICmdCentral::SendPackToOneZoneFromWorldServer(const void* data, int length, int zoneA, int zoneB)
{
    if (!WorldServerOpen()) return 0;
    const WORD route[4] = {5, static_cast<WORD>(zoneA), static_cast<WORD>(zoneB), 0};
    return SendPackToWorldServer(data, length, route, 1);
}

int ICmdCentral::SendPackToOneZoneFromWorldServer(const SWorldPackBase* pack, int length, int zoneA, int zoneB)
{
    return SendPackToOneZoneFromWorldServer(static_cast<const void*>(pack), length, zoneA, zoneB);
}

int ICmdCentral::SendPackToOtherZoneFromWorldServer(const void* data, int length)
{
    if (!WorldServerOpen()) return 0;
    return SendPackToWorldServer(data, length, kRouteOtherZone, 1);
}

int ICmdCentral::SendPackToOtherZoneFromWorldServer(const SWorldPackBase* pack, int length)
{
    return SendPackToOtherZoneFromWorldServer(static_cast<const void*>(pack), length);
}

int ICmdCentral::SendPackToOtherGSFromWorldServer(const void* data, int length)
{
    if (!WorldServerOpen()) return 0;
    return SendPackToWorldServer(data, length, kRouteOtherGS, 1);
}

int ICmdCentral::SendPackToOtherGSFromWorldServer(const SWorldPackBase* pack, int length)
{
    return SendPackToOtherGSFromWorldServer(static_cast<const void*>(pack), length);
}

int ICmdCentral::SendPackToAllGSFromWorldServer(const void* data, int length)
{
    if (!WorldServerOpen()) return 0;
    return SendPackToWorldServer(data, length, kRouteAllGS, 1);
}

int ICmdCentral::SendPackToMainGSFromWorldServer(const void* data, int length)
{
    if (!WorldServerOpen()) return 0;
    return SendPackToWorldServer(data, length, kRouteMainGS, 1);
}

void SendHostMessage(WORD messageID, int* words, int count, int target)
{
    if (gpKVCmdCentral) gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, messageID, words, count, nullptr, target);
}

void SendPropChangeMsg(int notice, int id)
{
    int words[2] = {notice, id};
    SendHostMessage(KV_MSG_PROP_CHANGE, words, 2);
}
