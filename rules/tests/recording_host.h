#pragma once
// The one host stand-in of the rules library's tests: the library's own command central
// (item slots, scope 5 into the library, the operator manager it owns) with the host's
// slots recording what is sent through them. It stands behind gpKVCmdCentral while it lives.
//
// Scope-4 queries are answered from `answers`, a script per message ID that gets the words
// (addresses as two words each, GetHostParamAddress) and writes the answers through them
// before the send returns; a message without a script leaves every preset answer.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "rules/commands/KvCmdCentral.h"
#include "rules/records/CommandToGSInfoBody.h"
#include "rules/records/OptCommand.h"

namespace kvtest
{
class RecordingHost : public CKvCmdCentral
{
public:
    struct Message
    {
        int scope;
        WORD id;
        std::vector<int> words;
        std::string text;
        int target;
        int result;
    };
    struct Pack
    {
        std::vector<uint8_t> bytes;
        int netID;  // -1 for a pack to all clients
        int flag;
    };
    struct WorldSend
    {
        std::vector<uint8_t> bytes;
        std::vector<WORD> header;  // the four routing words
        int flag;
    };
    struct Text
    {
        std::string text;
        int length;
        int netID;
    };
    using Answer = std::function<void(const std::vector<int>& words)>;

    RecordingHost() { gpKVCmdCentral = this; }
    ~RecordingHost() override { gpKVCmdCentral = nullptr; }

    // Every item delivered through slot 0, with the base class's answer; scope-4 queries get
    // their script's answers first.
    int SendMessageA(CKVMsgItem* item) override
    {
        if (!item) return CKvCmdCentral::SendMessageA(item);
        COptCommand* header = item->GetOptMsgHeader();
        std::vector<int> words(header->m_byCount);
        if (!words.empty()) OPT_getIntParams(header, words.data(), static_cast<int>(words.size()));
        char text[COptCommand::BUF_SIZE] = {};
        OPT_getStrParam(header, text, sizeof(text));
        const int scope = item->m_nScope;
        const WORD id = header->m_wValue;
        const int target = item->m_nTarget;
        if (scope == MSG_SCOPE_HOST)
        {
            auto it = answers.find(id);
            if (it != answers.end()) it->second(words);
        }
        const int result = CKvCmdCentral::SendMessageA(item);
        messages.push_back({scope, id, std::move(words), text, target, result});
        return result;
    }
    using CKvCmdCentral::SendMessageA;

    void QuickSendCmd(const void*, DWORD, int) override {}
    int SendPackToClient(const void* pack, int length, int netID, int flag) override
    {
        clientPacks.push_back({Copy(pack, length), netID, flag});
        return packResult;
    }
    int SendPackToAllClient(const void* pack, int length, int flag) override
    {
        allClientPacks.push_back({Copy(pack, length), -1, flag});
        return packResult;
    }
    int SendWorldServerCmd(const void* record, int length, const WORD* header, int flag) override
    {
        worldCmds.push_back({Copy(record, length), {header, header + 4}, flag});
        return worldResult;
    }
    int SendPackToWorldServer(const void* data, int length, const WORD* header, int flag) override
    {
        worldPacks.push_back({Copy(data, length), {header, header + 4}, flag});
        return worldResult;
    }
    void Reserved9() override {}
    void SendTextToClient(const char* text, int length, int netID) override
    {
        texts.push_back({text ? std::string(text, static_cast<size_t>(length > 0 ? length : 0)) : "", length, netID});
    }
    void ReplyClientMsg(int netID) override { replies.push_back(netID); }
    void Reserved12() override {}
    SNetUserRecord* GetClientConnection(int netID) override
    {
        auto it = connections.find(netID);
        return it == connections.end() ? nullptr : &it->second;
    }

    // A pack to one client read back: its message ID, three parameters and body.
    struct ClientPack
    {
        WORD id;
        WORD p1, p2, p3;
        std::vector<uint8_t> body;
        int netID;
    };
    // The packs to one client with that message ID, in order.
    std::vector<ClientPack> PacksOf(WORD id) const
    {
        std::vector<ClientPack> out;
        for (const Pack& pack : clientPacks)
        {
            if (pack.bytes.size() < 10) continue;
            auto word = [&pack](size_t at) { return static_cast<WORD>(pack.bytes[at] | pack.bytes[at + 1] << 8); };
            if (word(2) != id) continue;
            out.push_back(
                {word(2), word(4), word(6), word(8), {pack.bytes.begin() + 10, pack.bytes.end()}, pack.netID});
        }
        return out;
    }

    // The panels resent to clients by item packs 13324, one entry a refresh (only the first
    // pack of a refresh carries its flag, 1).
    std::vector<int> RefreshedPanels() const
    {
        std::vector<int> out;
        for (const ClientPack& pack : PacksOf(13324))
            if (pack.p3 == 1) out.push_back(pack.p1);
        return out;
    }

    // The recorded messages with that ID, in order.
    std::vector<Message> Sent(WORD id) const
    {
        std::vector<Message> out;
        for (const Message& m : messages)
            if (m.id == id) out.push_back(m);
        return out;
    }
    // The words of each recorded message with that ID, in order.
    std::vector<std::vector<int>> SentWords(WORD id) const
    {
        std::vector<std::vector<int>> out;
        for (const Message& m : messages)
            if (m.id == id) out.push_back(m.words);
        return out;
    }
    // The address that words [at, at + 1] carry.
    template <class T>
    static T* Address(const std::vector<int>& words, size_t at)
    {
        return GetHostParamAddress<T>(words.data() + at);
    }

    // From now on each record of message 1031 (to the other game servers) is copied into
    // `otherServer` while its send runs.
    void CaptureOtherServer()
    {
        answers[1031] = [this](const std::vector<int>& words)
        {
            if (words.size() >= 2) otherServer.push_back(*Address<SCommandToGSInfo>(words, 0));
        };
    }
    // The user bytes of a captured record (none for a length below 8 or above the buffer).
    static std::vector<uint8_t> UserBytes(const SCommandToGSInfo& record)
    {
        const int length = record.Body.GetUserBufLen();
        if (length <= 0 || length > SCommandToGSInfoBody::USER_BUF_SIZE) return {};
        return {record.Body.byUserBuf, record.Body.byUserBuf + length};
    }

    std::vector<Message> messages;
    std::vector<SCommandToGSInfo> otherServer;
    std::vector<Pack> clientPacks;
    std::vector<Pack> allClientPacks;
    std::vector<WorldSend> worldCmds;
    std::vector<WorldSend> worldPacks;
    std::vector<Text> texts;
    // Network IDs of the ReplyClientMsg calls.
    std::vector<int> replies;
    std::map<WORD, Answer> answers;
    // The host's connection records by network ID.
    std::map<int, SNetUserRecord> connections;
    int packResult = 7;
    int worldResult = 5;

private:
    static std::vector<uint8_t> Copy(const void* data, int length)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        return p && length > 0 ? std::vector<uint8_t>(p, p + length) : std::vector<uint8_t>();
    }
};
}  // namespace kvtest
