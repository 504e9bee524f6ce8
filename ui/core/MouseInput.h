#pragma once
// CMouseInput: the program's camera and shortcut-key input. It turns the game camera with the
// right or middle button held, zooms it with the wheel, pans or turns it with keys and at the
// screen edges, and passes key presses to the shortcut table. It sees only the messages the
// UI core forwards to it.

#include "brelix/MsgPool.h"
#include "ui/core/MirvaneShortCut.h"
#include "win32/types.h"

class CMouseInput : public CMsgHooker
{
public:
    static constexpr int kDragThreshold = 10;
    static constexpr int kEdgeBand = 2;
    static constexpr float kEdgeTurnFactor = 400.0f;

    using ControlOptCallBack = void (*)(int key, int lParam);

    CMouseInput();
    ~CMouseInput() override;
    CMouseInput(const CMouseInput&) = delete;
    CMouseInput& operator=(const CMouseInput&) = delete;

    // Camera mouse and key handling; always 1.
    int ReceiveMsg(UINT message, int wParam, int lParam) override;
    // Keyboard and screen-edge camera control, once per display frame.
    void FrameMove();
    // Ends camera turning: the cursor shows again and the capture is released.
    void CancelDraging();

    // One step of keyboard camera control.
    void RollLeft();
    void RollRight();
    void RollUp();
    void RollDown();
    void MoveNear();
    void MoveFar();

    CMirvaneShortCut& GetShortCut() { return m_ShortCut; }
    int IsDraging() const { return m_bDraging; }
    int IsMiddleButtonDown() const { return m_bMiddleButtonDown; }
    int GetMBDownX() const { return m_nMBDownX; }
    int GetMBDownY() const { return m_nMBDownY; }
    void SetControlOptCallBack(ControlOptCallBack callback) { m_pfnOptCallBack = callback; }
    int IsOptSetting() const { return m_bOptSetting; }
    void SetIsOptSetting(int on) { m_bOptSetting = on; }
    static CMouseInput* GetStaticMouseInput() { return s_pMouseInput; }

    inline static CMouseInput* s_pMouseInput = nullptr;

private:
    void PressCameraButton(int lParam);

    int m_bMiddleButtonDown = 0;
    int m_nMBDownX = 0;
    int m_nMBDownY = 0;
    int m_bDraging = 0;
    CMirvaneShortCut m_ShortCut;
    ControlOptCallBack m_pfnOptCallBack = nullptr;
    int m_bOptSetting = 0;
};
