#pragma once
// CGameApp: the client's application object and module manager. One instance, gpGameApp.
// It builds every library once at the first module change, runs the per-frame work around
// the modules and releases everything again.

#include <cstdint>
#include <string>

#include "base/time/ProfileManager.h"
#include "system/core/ModuleMng.h"
#include "vantor/VantorConfig.h"
#include "win32/types.h"

// The display mode the application runs in.
struct SAppDisplayMode
{
    ENUM_VANTOR_RESOLUTION eResolution = VANTOR_RES_640X480X16;
    DWORD dwWidth = 0;
    DWORD dwHeight = 0;
    DWORD dwRefreshRate = 60;
    DWORD dwColorDepth = 0;
};

class IDirect3DDevice8;

class CGameApp : public CModuleMng
{
public:
    // The longest server or area name the launcher's command line may give (bytes).
    static constexpr size_t kMaxServerNameLength = 1023;

    CGameApp();
    ~CGameApp() override;
    CGameApp(const CGameApp&) = delete;
    CGameApp& operator=(const CGameApp&) = delete;

    CModule* GetModule(ENUM_MODULE_STATE state) override;

    // Holds the named mutex "QuvOnline"; when another instance holds it, brings that
    // instance's window to the front. Starting goes on in both cases.
    void CheckSingleInstance();
    HANDLE GetSingleInstanceMutex() const { return m_hMutex; }

    HRESULT Build() override;
    HRESULT Release() override;
    HRESULT LogicFrame() override;
    HRESULT FrameMove(int skip) override;
    HRESULT Render() override;
    // One idle step of the main loop: network, task pump, mouse, then the module manager's run.
    HRESULT Run();

    // The version of "ver.bin" in the root folder.
    static HRESULT GetVersionFileVersionA(char* text, DWORD* size);
    static HRESULT GetVersionFileVersionW(char16_t* text, DWORD* size);
    const char16_t* GetVersionText() const { return m_szVersion; }
    static constexpr int kStatusLines = 10;
    static constexpr int kStatusLineSize = 256;
    const char16_t* GetStatusLine(int index) const;
    // Display frames drawn since start.
    uint32_t GetRenderedFrames() const { return m_nRenderedFrames; }
    // The ping's reference tick (0 until the first ping cycle).
    DWORD GetPingReference() const { return m_dwPingReference; }

    // Start-up: fits the configured resolution to the desktop, switching the desktop for a
    // full-screen start; falls back to an 800 x 600 window when nothing fits.
    void CheckDisplayMode();
    // Puts the desktop into the application's mode when it is not; minimises a full-screen
    // window when deactivated (start 0). 1 when the desktop is in the mode afterwards.
    int ApplyDisplayMode(int start);
    int IsWindowed() const { return m_bWindowed; }
    void SetWindowed(int windowed) { m_bWindowed = windowed; }
    const SAppDisplayMode& GetDisplayMode() const { return m_DisplayMode; }

    // Sound on activation: the saved settings come back when active; everything stops when not.
    void InitSoundState(int mute);
    void SetSoundActive(int active);
    int IsSoundActive() const { return m_bSoundActive; }

    // Once, with the window: the server and area of the launcher's command line join the
    // title and the shell's caption.
    void UpdateWindowTitle();
    const std::string& GetWindowTitle() const { return m_strWindowTitle; }
    const std::u16string& GetServerAreaCaption() const { return m_strServerAreaCaption; }

    // Writes one screenshot into the screenshot folder, from the back buffer or (with the
    // back buffer not lockable) from the desktop. E_FAIL without a device or when nothing
    // could be written.
    HRESULT SaveScreenShot();
    // After the present: the automatic shot (its result replaces `presented`) or a requested
    // one with its notice (0); the request is cleared and the buffers freed in both cases.
    HRESULT TakeScreenShotsAfterPresent(HRESULT presented);
    void FreeScreenShotBuffers();
    uint32_t GetJpegBufferSize() const { return m_dwJpegBufferSize; }
    uint32_t GetBmpBufferSize() const { return m_dwBmpBufferSize; }
    uint32_t GetCaptureBufferSize() const { return m_dwCaptureBufferSize; }

    // The status overlay: device lines once the device exists, the refresh at the start of
    // every render and the drawing just before the scene ends.
    void UpdateDeviceText();
    void UpdateStatusText();
    HRESULT DrawStatusOverlay(IDirect3DDevice8* device);

    // The profiler node whose children the profile overlay shows (first the root).
    CProfileNode* GetProfileNode() const { return m_pProfileNode; }
    void SetProfileNode(CProfileNode* node) { m_pProfileNode = node; }

    void RequestScreenShot() { m_bScreenShotRequest = 1; }
    int IsScreenShotRequested() const { return m_bScreenShotRequest; }
    void ClearScreenShotRequest() { m_bScreenShotRequest = 0; }

protected:
    HRESULT ChangeModuleState(ENUM_MODULE_STATE newState) override;

private:
    void QueuePingWhenDue();
    // The JPEG or BMP file of one picture, through the output buffers; 1 when written.
    int WriteScreenShotFile(const char* file, const void* bits, int width, int height, int pitch, D3DFORMAT format,
                            int jpeg);
    HRESULT SaveDesktopShot(const char* file, int width, int height, int jpeg);

    HANDLE m_hMutex = nullptr;
    char16_t m_szVersion[256] = {};
    char16_t m_szStatus[kStatusLines][kStatusLineSize] = {};
    uint32_t m_dwJpegBufferSize = 0;
    BYTE* m_pJpegBuffer = nullptr;
    uint32_t m_dwBmpBufferSize = 0;
    BYTE* m_pBmpBuffer = nullptr;
    uint32_t m_dwCaptureBufferSize = 0;
    BYTE* m_pCaptureBuffer = nullptr;
    uint32_t m_nRenderedFrames = 0;
    DWORD m_dwPingReference = 0;
    int32_t m_bPingStarted = 0;
    float m_fLastMousePoll = -1.0e9f;
    int32_t m_bWindowed = 1;
    int32_t m_bScreenShotRequest = 0;
    SAppDisplayMode m_DisplayMode;
    CProfileNode* m_pProfileNode = CProfileManager::GetRootNode();
    int32_t m_bMute = 0;
    int32_t m_bSoundActive = 0;
    float m_fMusicVolume = 0.0f;
    float m_fEffectVolume = 0.0f;
    int32_t m_bTitleDone = 0;
    std::string m_strWindowTitle;
    std::u16string m_strServerAreaCaption;
};

extern CGameApp* gpGameApp;

// The largest resolution row that fits the desktop, as a code of the given depth (any other
// depth is reported and answers the row). A desktop smaller than every row takes row 0.
int PickResolutionForDesktop(int width, int height, int bits);
