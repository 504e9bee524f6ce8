#pragma once
// Rolling help: short notices stacked at the left of the screen. A line slides in from the
// right edge in one second (its 32 x 32 icon spinning), stays ten seconds and goes; a right
// click on an arrived icon dismisses it.

#include <cstdint>

#include "brelix/MsgPool.h"
#include "brelix/PointerArray.h"
#include "d3d8/D3D8.h"
#include "vantor/SubTexInfo.h"
#include "win32/types.h"

// One line as senders describe it; copied as a whole.
struct SRollingHelp
{
    static constexpr int TEXT_SIZE = 256;  // UTF-16 units with the terminator
    static constexpr DWORD NONE = 0xFFFFFFFF;

    char16_t szText[TEXT_SIZE];
    float fScale;
    D3DCOLOR dwColor;
    int32_t bRoll;
    SSubTexInfo Icon;
    DWORD dwExtraInfo;
    DWORD dwReserved;

    SRollingHelp() { Reset(); }

    // Copies at most 255 units of text (null clears it); the icon cell is set with kind 32.
    void Set(const char16_t* text, float scale, D3DCOLOR color, int roll, DWORD iconTex, int iconA, int iconB,
             DWORD extraInfo, DWORD reserved);
    void Reset() { Set(nullptr, 1.0f, 0xFFFFFFFF, 1, NONE, 0, 0, NONE, 0); }

    int IsHaveString() const { return szText[0] != 0; }
    int IsHaveIcon() const { return Icon.dwTexID != NONE; }
    int IsHaveExtraInfo() const { return IsHaveIcon() && dwExtraInfo != NONE; }
};

// A pre-transformed vertex with one texture coordinate (FVF 0x104).
struct SRollingHelpIconVertex
{
    float x = 0.0f, y = 0.0f, z = 0.0f, rhw = 1.0f;
    float u = 0.0f, v = 0.0f;
};
static_assert(sizeof(SRollingHelpIconVertex) == 24);

class CRollingHelpItem
{
public:
    static constexpr float LEFT_MARGIN = 10.0f;
    static constexpr float SHOW_TIME = 10.0f;
    static constexpr float ICON_SIZE = 32.0f;
    static constexpr float SPIN_TOLERANCE = 0.39269909f;
    // The icon turns once a second.
    static constexpr float SPIN_SPEED = 6.28318531f;

    CRollingHelpItem() = default;
    virtual ~CRollingHelpItem();
    CRollingHelpItem(const CRollingHelpItem&) = delete;
    CRollingHelpItem& operator=(const CRollingHelpItem&) = delete;

    HRESULT Build(const SRollingHelp* help);
    void Release();
    // 1 when the line has expired.
    int FrameMove();
    // Draws the line with its baseline at y; the last draw status.
    HRESULT Render(IDirect3DDevice8* device, float y);

    int IsBuilt() const { return m_bBuilt; }
    float GetPosX() const;
    float GetHeight() const { return m_fHeight; }
    float GetAngle() const { return m_bRolling ? m_fAngle : 0.0f; }
    int IsMoving() const { return m_bMoving; }
    int IsRolling() const { return m_bRolling; }
    int IsHaveIcon() const { return m_Help.IsHaveIcon(); }
    int IsHaveExtraInfo() const { return m_Help.IsHaveExtraInfo(); }
    float GetShowTime() const { return m_fShowTime; }
    const SRollingHelp& GetHelp() const { return m_Help; }
    const SRollingHelpIconVertex* GetIconVertices() const { return m_Vertices; }
    // Further information of the line: nothing is shown.
    int ShowExtraInfo() { return 0; }

private:
    void PlaceIcon(float x);

    int m_bBuilt = 0;
    SRollingHelp m_Help;
    float m_fShowTime = -1.0f;
    float m_fHeight = 0.0f;
    int m_bRolling = 0;
    int m_bMoving = 0;
    float m_fRollProgress = 0.0f;
    float m_fAngle = 0.0f;
    float m_fMoveRate = 0.0f;
    SRollingHelpIconVertex m_Vertices[4];
    float m_fOffsetY[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

class CRollingHelpMng : public CMsgHooker
{
public:
    static constexpr float BOTTOM_LINE = 0.699999988f;
    static constexpr float LINE_GAP = 3.0f;

    // The first manager constructed is the registered one; cleared when it is destroyed.
    CRollingHelpMng();
    ~CRollingHelpMng() override;
    CRollingHelpMng(const CRollingHelpMng&) = delete;
    CRollingHelpMng& operator=(const CRollingHelpMng&) = delete;

    HRESULT Build(int maxItems);
    // E_OUTOFMEMORY when no line can be made; E_FAIL when the list cannot hold it.
    HRESULT AddRollingHelp(const SRollingHelp* help);
    HRESULT FrameMove();
    HRESULT Render(IDirect3DDevice8* device);
    int ReceiveMsg(UINT msg, int wParam, int lParam) override;
    void CleanUp();
    void Release();

    int GetNumItems() const { return static_cast<int>(m_Items.GetNumber()); }
    int GetMaxNumItems() const { return m_nMaxItems; }
    int IsBuilt() const { return m_bBuilt; }
    CRollingHelpItem* GetItem(int index) const;

    static CRollingHelpMng* GetRollingHelpMng() { return m_pRollingHelpMng; }
    static CRollingHelpMng* m_pRollingHelpMng;

    // The screen size the lines are laid out on.
    static float GetScreenWidth();
    static float GetScreenHeight();

private:
    void RemoveItem(int index);

    CPointerArray m_Items;
    int m_nMaxItems = 0;
    int m_bBuilt = 0;
};
