#pragma once
// ICmdCentral: the rules library's one outgoing interface, reached through gpKVCmdCentral.
// A game server host implements it; in the client the pointer stays null.
//
// Host queries pass the addresses of their answer variables among the 32-bit int parameter
// words. An address takes two consecutive words, low half first (SetHostParamAddress,
// GetHostParamAddress); every sender and host command follows that one convention.

#include <cstdint>
#include <cstring>

#include "rules/front/KVMsgItem.h"
#include "rules/front/NetUserRecord.h"
#include "win32/types.h"

struct SWorldPackBase;

class ICmdCentral
{
public:
    // Slots in order.
    virtual int SendMessageA(CKVMsgItem* item) = 0;
    virtual int SendMessageA(MSG_SCOPE scope, WORD messageID, int* params, int count, const char* text, int target) = 0;
    virtual CKVMsgItem* NewMsgItem() = 0;
    virtual void DeleteMsgItem(CKVMsgItem* item) = 0;
    virtual void QuickSendCmd(const void* data, DWORD length, int targetID) = 0;
    virtual int SendPackToClient(const void* pack, int length, int netID, int flag) = 0;
    virtual int SendPackToAllClient(const void* pack, int length, int flag) = 0;
    // `header`: the four 16-bit words of the routing header.
    virtual int SendWorldServerCmd(const void* record, int length, const WORD* header, int flag) = 0;
    virtual int SendPackToWorldServer(const void* data, int length, const WORD* header, int flag) = 0;
    virtual void Reserved9() = 0;
    virtual void SendTextToClient(const char* text, int length, int netID) = 0;
    virtual void ReplyClientMsg(int value) = 0;
    virtual void Reserved12() = 0;
    // The host's record of the connection, or null.
    virtual SNetUserRecord* GetClientConnection(int netID) = 0;

    // The host's record of a connection (slot 13).
    SNetUserRecord* GetNetUserRecord(int netID) { return GetClientConnection(netID); }

    // An item of NewMsgItem (null when none) with the scope, the target, the message ID in
    // its operation header, the header's buffer behind it and an empty parameter area (no
    // ints, no text). Nothing else of the item is cleared.
    CKVMsgItem* CreateMessage(MSG_SCOPE scope, WORD messageID, int target);
    // Delivers the item (slot 0), then returns it (slot 3); the delivery's result, 0 for null.
    int DoSendMessage(CKVMsgItem* item);

    // Wraps the data in the main thread's common large pack with {messageID, p1, p2, p3}
    // and sends it to one client (slot 5, flag 1). 0 without a central (the client's null
    // gpKVCmdCentral), without a pack, or for net ID -1.
    static int SendSharpPackToClient(ICmdCentral* central, int netID, WORD messageID, WORD p1, WORD p2, WORD p3,
                                     const void* data, WORD length);

    // World-server sends: each gives 0 and sends nothing while IS_OPEN_WORLDSERVER is 0.
    //
    // Client message to one player on another game server: records of at most 462 data
    // bytes behind a 16-byte head {GetGSIP, value, kind, piece length, piece index, total
    // length}, sent with the one-zone header. One record: that send's result; several: 1.
    // 0 for a negative length, for data missing, and (reported) above 4096 bytes.
    int SendClientMsgFromWorldServerEx(WORD kind, const void* data, int length, int zoneA, int zoneB, DWORD value);
    // A chat text (record kind 20).
    int SendChatToOnePlayerFromWorldServerEx(const void* data, int length, int zoneA, int zoneB, DWORD value);
    // A game pack (record kind 21) of length + 10 bytes: its u16 total length, w1-w4, the data.
    int SendPackToOnePlayerFromWorldServerEx(const void* data, int length, int zoneA, int zoneB, DWORD value, WORD w1,
                                             WORD w2, WORD w3, WORD w4);
    // SendPackToWorldServer (data, length, routing header, 1) and its result.
    int SendPackToOneZoneFromWorldServer(const void* data, int length, int zoneA, int zoneB);
    int SendPackToOneZoneFromWorldServer(const SWorldPackBase* pack, int length, int zoneA, int zoneB);
    int SendPackToOtherZoneFromWorldServer(const void* data, int length);
    int SendPackToOtherZoneFromWorldServer(const SWorldPackBase* pack, int length);
    int SendPackToOtherGSFromWorldServer(const void* data, int length);
    int SendPackToOtherGSFromWorldServer(const SWorldPackBase* pack, int length);
    int SendPackToAllGSFromWorldServer(const void* data, int length);
    int SendPackToMainGSFromWorldServer(const void* data, int length);

    // Longest data piece of one world-server client record, and the longest data sent.
    static constexpr int WORLD_PIECE_SIZE = 462;
    static constexpr int WORLD_MAX_DATA = 4096;
    // Record kinds of the client records.
    static constexpr WORD WORLD_RECORD_CHAT = 20;
    static constexpr WORD WORLD_RECORD_PACK = 21;

protected:
    ICmdCentral() = default;
    // Copies carry nothing: the interface has no fields.
    ICmdCentral(const ICmdCentral&) {}
    ICmdCentral& operator=(const ICmdCentral&) { return *this; }
    // The host owns and deletes its own object.
    ~ICmdCentral() = default;
};

extern ICmdCentral* gpKVCmdCentral;

// A scope-4 message of int words without text to the host (target -1: all); nothing while
// gpKVCmdCentral is null.
void SendHostMessage(WORD messageID, int* words, int count, int target = -1);
// Message 1011 {notice, id}: an attribute of the object with that CRID (or ID) changed.
void SendPropChangeMsg(int notice, int id);

// Number of int parameter words an address takes.
inline constexpr int HOST_PARAM_ADDRESS_WORDS = 2;

// Stores `address` in words[0] (low half) and words[1] (high half).
inline void SetHostParamAddress(int* words, const void* address)
{
    const uint64_t bits = reinterpret_cast<uintptr_t>(address);
    const uint32_t low = static_cast<uint32_t>(bits);
    const uint32_t high = static_cast<uint32_t>(bits >> 32);
    std::memcpy(&words[0], &low, sizeof(low));
    std::memcpy(&words[1], &high, sizeof(high));
}

// The address stored by SetHostParamAddress.
template <class T>
T* GetHostParamAddress(const int* words)
{
    uint32_t low = 0;
    uint32_t high = 0;
    std::memcpy(&low, &words[0], sizeof(low));
    std::memcpy(&high, &words[1], sizeof(high));
    return reinterpret_cast<T*>(static_cast<uintptr_t>((static_cast<uint64_t>(high) << 32) | low));
}
