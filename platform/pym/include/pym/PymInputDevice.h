#pragma once
// PymInputDevice: the mouse device of the input library, read from the window layer's cursor
// and button state whenever the host polls it.

#include <cstdint>

#include "win32/types.h"

class CMsgPool;

struct PymInputInit
{
    HWND hWnd = nullptr;
    HINSTANCE hInstance = nullptr;
    int32_t bExclusive = 0;
    CMsgPool* pMsgPool = nullptr;
    const BYTE* pKeyStates = nullptr;  // the host's key-state block (not owned)
    int32_t nReserved = 0;
    // Wheel lines per notch, kept for the host.
    int32_t nWheelLines = 3;
};

// The mouse as the last poll saw it: client position and buttons (bit 0 left, 1 right,
// 2 middle).
struct PymMouseState
{
    int32_t x = 0;
    int32_t y = 0;
    uint32_t buttons = 0;
};

class PymInputDevice
{
public:
    PymInputDevice() = default;
    virtual ~PymInputDevice() = default;
    PymInputDevice(const PymInputDevice&) = delete;
    PymInputDevice& operator=(const PymInputDevice&) = delete;

    // Keeps the record; E_POINTER without one.
    virtual HRESULT Init(const PymInputInit* init);
    // Reads the mouse over the window; with input stopped the state stays as it was. S_OK,
    // S_FALSE when stopped or not initialised.
    virtual HRESULT DealMouse();

    void SetStopInput(int stop) { m_bStopInput = stop ? 1 : 0; }
    int IsStopInput() const { return m_bStopInput; }
    const PymInputInit& GetInit() const { return m_Init; }
    const PymMouseState& GetMouseState() const { return m_State; }
    // Polls that read the mouse.
    uint32_t GetDealCount() const { return m_nDeals; }

private:
    PymInputInit m_Init;
    int32_t m_bInitialised = 0;
    int32_t m_bStopInput = 0;
    PymMouseState m_State;
    uint32_t m_nDeals = 0;
};
