#pragma once
// Shared by the network client's tests: the loopback address, a bounded wait for what another
// thread does, and the game packs on the character channel's chain.

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/packs/ConnectPack.h"
#include "base/packs/PackHeader.h"
#include "netclient/ClientCharacter.h"
#include "netclient/NewNetClient.h"
#include "objects/playerdata/PlayerData.h"
#include "ui/core/ModuleBase.h"

namespace nettest
{
inline sockaddr_in LoopbackAddress(uint16_t port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    return addr;
}

// Polls `done` until it holds, for at most `timeoutMs`; the effect comes from another thread.
template <class Pred>
bool WaitUntil(Pred done, int timeoutMs = 5000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::yield();
    }
    return true;
}

// Takes every pack off the chain, as bytes.
inline std::vector<std::vector<uint8_t>> TakeChain(CClientCharacter& channel)
{
    std::vector<std::vector<uint8_t>> packs;
    channel.EnterCriticalSection_Recv();
    while (char* pack = channel.TakeRecvPack())
    {
        const auto* header = reinterpret_cast<const HPACK_CLIENT_HEADER*>(pack);
        packs.emplace_back(reinterpret_cast<uint8_t*>(pack), reinterpret_cast<uint8_t*>(pack) + header->wPackSize);
        DestroyHPack(pack, 1);
    }
    channel.LeaveCriticalSection_Recv();
    return packs;
}
// A UI module that writes down what it is handed: "cmd code a b c" or "data code a b c length".
class CRecordingUIModule : public CModuleBase
{
public:
    HRESULT Release() override { return S_OK; }
    HRESULT Build() override { return S_OK; }
    ENUM_MODULE_STATE GetState() override { return MODULE_NONE; }
    int OnCmdMsg(int code, DWORD a, DWORD b, DWORD c) override
    {
        calls.push_back(Line("cmd", code, a, b, c, -1));
        return 0;
    }
    int OnDataMsg(int code, DWORD a, DWORD b, DWORD c, const void*, int length) override
    {
        calls.push_back(Line("data", code, a, b, c, length));
        return 0;
    }
    std::vector<std::string> calls;

private:
    static std::string Line(const char* kind, int code, DWORD a, DWORD b, DWORD c, int length)
    {
        char line[96];
        std::snprintf(line, sizeof(line), "%s %d %u %u %u", kind, code, a, b, c);
        return length < 0 ? line : std::string(line) + " " + std::to_string(length);
    }
};

// Recording modules for the UI states 1, 2, 4 and 7 (ui[state]) but `missing`; none for the others.
// Module states, whether an enter-game command went out, and whether the world's messages
// are taken then.
struct SWorldState
{
    ENUM_MODULE_STATE state;
    bool asked;
    bool taken;
};
inline constexpr SWorldState kWorldStates[] = {{MODULE_SHELL, false, false},           {MODULE_LOGIN, true, false},
                                               {MODULE_CREATE_CHARACTER, true, false}, {MODULE_SHELL, true, true},
                                               {MODULE_LOADING, false, true},          {MODULE_GAME, false, true}};

class CRecordingModules : public CModuleMng
{
public:
    CModule* GetModule(ENUM_MODULE_STATE state) override
    {
        const int s = static_cast<int>(state);
        return s != missing && (s == 1 || s == 2 || s == 4 || s == 7) ? &ui[s] : nullptr;
    }
    CRecordingUIModule ui[8];
    int missing = -1;  // a UI state left without its module
};

// What NetMessageBox was asked to show, in order, while a BoxSink lives.
struct SShownBox
{
    ctrlMessageBoxEvent* event;
    std::u16string text;
    int style;
    bool withOK;
};

class BoxSink
{
public:
    BoxSink()
    {
        Boxes().clear();
        OKs().clear();
        SetNetMessageBoxSink(&Record);
    }
    ~BoxSink()
    {
        SetNetMessageBoxSink(nullptr);
        Boxes().clear();
        OKs().clear();
    }
    BoxSink(const BoxSink&) = delete;
    BoxSink& operator=(const BoxSink&) = delete;
    static std::vector<SShownBox>& Boxes()
    {
        static std::vector<SShownBox> boxes;
        return boxes;
    }
    // The OK callbacks, run by the test; the sink owns them.
    static std::vector<std::unique_ptr<CMessageBase>>& OKs()
    {
        static std::vector<std::unique_ptr<CMessageBase>> calls;
        return calls;
    }

private:
    static void Record(ctrlMessageBoxEvent* event, const char16_t* text, int style, CMessageBase* onOK)
    {
        Boxes().push_back({event, text ? text : u"", style, onOK != nullptr});
        if (onOK) OKs().emplace_back(onOK);
    }
};
// The player data's message callback writes down "msg p1 p2 p3 length data-bytes pack?" while
// a PlayerDataMessages lives.
class PlayerDataMessages
{
public:
    PlayerDataMessages()
    {
        Lines().clear();
        data.SetMsgCallBackFunc(&Record);
    }
    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    CPlayerData data;

private:
    static int Record(int msg, int p1, int p2, int p3, const void* bytes, int length, const void* pack)
    {
        std::string line = std::to_string(msg) + " " + std::to_string(p1) + " " + std::to_string(p2) + " " +
                           std::to_string(p3) + " " + std::to_string(length) + " ";
        if (bytes && length > 0) line.append(static_cast<const char*>(bytes), static_cast<size_t>(length));
        line += pack ? " pack" : " no-pack";
        Lines().push_back(line);
        return 0;
    }
};

}  // namespace nettest
