#pragma once
// CLoginModule: the module of the login screen (state 1). It reads the launcher's ticket or
// the developer defaults of "default.ini", connects on its second rendered frame, sends the
// login and waits for the reply, which moves on to character select or says why it failed.

#include <cstdint>

#include "brelix/FileVersion.h"
#include "client/modules/LoginTicket.h"
#include "ui/core/ModuleBase.h"
#include "win32/types.h"

inline constexpr uint32_t LOGIN_DEFAULT_PORT = 4301;
inline constexpr uint32_t LOGIN_BACKGROUND_PICTURE = 99;
inline constexpr uint32_t LOGIN_VIDEO_RESTARTS = 4;
inline constexpr int LOGIN_VIDEO = 2;

// What the developer login and the ticket take when "default.ini" holds nothing: the file's
// keys override each of them. The launcher key is read from "default.ini" too
// ("default TicketKey"/"KEY") and is never written to a log.
struct SLoginDefaults
{
    static constexpr const char* kServerIP = "127.0.0.1";
    static constexpr const char* kUserName = "100001";
    static constexpr const char* kPassword = "480296";
    static constexpr const char* kLoadNewExcel = "1";
    static constexpr const char* kTicketKey = "vapor_mint_crest";
};

class CLoginModule : public CModuleBase
{
public:
    static constexpr size_t kAddressSize = 520;

    int ReceiveMsg(UINT msg, int param1, int param2) override;
    HRESULT Release() override;
    HRESULT Build() override;
    virtual int ReturnsOne() { return 1; }
    ENUM_MODULE_STATE GetState() override { return MODULE_LOGIN; }
    HRESULT Render(IDirect3DDevice8* device) override;
    int OnCmdMsg(int code, DWORD a, DWORD b, DWORD c) override;
    int OnDataMsg(int, DWORD, DWORD, DWORD, const void*, int) override { return 0; }

    // The launcher line (after the mode was found to be 0 or more): tokens into the block.
    void LoginFromTicket(const char* commandLine);
    // The developer defaults of "default.ini" in the configuration folder.
    void LoginFromDefaultIni();
    // Connects when an address is known and no connect was started; sends the login.
    void Connect();
    // Sends command 201 with the block; 0 without a connected network client.
    int SendLogin();

    const SLoginBlock& GetLoginBlock() const { return m_LoginBlock; }
    const char* GetServerAddress() const { return m_szServerAddress; }
    uint32_t GetServerPort() const { return m_dwServerPort; }
    int32_t GetLauncherMode() const { return m_nLauncherMode; }
    uint32_t GetTicketNumber() const { return m_dwTicketNumber; }
    int IsLoginFailed() const { return m_bLoginFailed; }
    uint32_t GetLoginsSent() const { return m_dwLoginsSent; }
    DWORD GetLastLoginTime() const { return m_dwLastLoginTime; }
    uint32_t IsConnectStarted() const { return m_bConnectStarted; }
    uint32_t IsSkipNextRender() const { return m_bSkipNextRender; }
    // The status line's text id now.
    uint32_t GetStatusTextId() const;
    // The client's file version read at start.
    const SFileVersion& GetFileVersion() const { return m_Version; }

private:
    DWORD m_dwBackPic = 0;
    uint8_t m_bLoginFailed = 0;
    uint32_t m_dwServerPort = LOGIN_DEFAULT_PORT;
    int32_t m_nLauncherMode = -1;
    uint32_t m_dwTicketNumber = 0;
    char m_szServerAddress[kAddressSize] = {};
    [[maybe_unused]] uint32_t m_dwReserved[2] = {};
    SLoginBlock m_LoginBlock{};
    uint32_t m_dwVideoState = 0;
    uint32_t m_bVideoPlaying = 0;
    uint32_t m_bSkipNextRender = 1;
    uint32_t m_bConnectStarted = 0;
    SFileVersion m_Version;
    DWORD m_dwLastLoginTime = 0;
    uint32_t m_dwLoginsSent = 0;

    uint32_t m_dwVideoRestarts = 0;
    int m_nTextWidth[3] = {-1, -1, -1};
};

extern CLoginModule g_LoginModule;
