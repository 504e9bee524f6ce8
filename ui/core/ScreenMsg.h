#pragma once
// CScreenMsg: short texts over the game screen that fade in, stay and fade out: a notice box
// in the middle (kind 0), centred lines (kinds 1 and 3) and a line at the right edge
// (kind 2). A task of the UI core, drawn after every window and only in the game state.

#include <cstdint>
#include <string>

#include "system/env/IncFloat.h"
#include "ui/core/UICoreTask.h"
#include "vantor/GfxTextDeviceBase.h"
#include "win32/types.h"

enum : int
{
    SCREENMSG_FADE_IN = 0,
    SCREENMSG_HOLD = 1,
    SCREENMSG_FADE_OUT = 2,
    SCREENMSG_OFF = 3,
};

struct SScreenMsgFader
{
    CIncFloat Alpha;
    float fHoldTime = 0.0f;
    float fHeld = 0.0f;
    float fFadeOutTime = 1.0f;
    int nPhase = SCREENMSG_OFF;

    void Restart(float holdTime);
    // One step of dt seconds.
    void Step(float dt);
};

struct SScreenMsgSlot
{
    SScreenMsgFader Fader;
    std::u16string strText;
    float fRemain = 0.0f;
    int bCountdown = 0;
    int nBoxWidth = 0;
    int nBoxHeight = 0;
    SGfxTextAttri3D Attrib;
};

class CScreenMsg : public CUICoreTask
{
public:
    static constexpr int kKindCount = 4;

    CScreenMsg();
    ~CScreenMsg() override;
    CScreenMsg(const CScreenMsg&) = delete;
    CScreenMsg& operator=(const CScreenMsg&) = delete;

    // Shows text as kind 0-3 for time seconds, counting down through one floating-point
    // conversion in the text; a negative time shows the text as it is for the kind's default.
    void ShowMessage(int kind, const char16_t* text, float time);
    void task_after_render_window() override;

    const SScreenMsgSlot& GetSlot(int kind) const { return m_Slots[kind & 3]; }
    // The text shown for a slot now (its countdown formatted).
    static std::u16string ShownText(const SScreenMsgSlot& slot);
    // The countdown text: the first floating-point conversion of text shows seconds, "%%" a
    // per-cent sign; every other character, also any other conversion, is printed as it is.
    static std::u16string FormatCountdown(const std::u16string& text, double seconds);

    static CScreenMsg* s_pScreenMsg;

private:
    void DrawSlot(int kind, float dt);

    SScreenMsgSlot m_Slots[kKindCount];
};
