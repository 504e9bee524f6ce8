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
#include "win32/types.h"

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
    virtual void* GetClientConnection(int netID) = 0;

protected:
    // The host owns and deletes its own object.
    ~ICmdCentral() = default;
};

extern ICmdCentral* gpKVCmdCentral;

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
