#include "win32ui/pointer.h"

#include <gtest/gtest.h>

#include "win32/keyboard.h"

TEST(Pointer, CaptureDesktopKeysAndDoubleClickTime)
{
    HWND a = reinterpret_cast<HWND>(uintptr_t(0x10)), b = reinterpret_cast<HWND>(uintptr_t(0x20));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(SetCapture(a), nullptr);
    EXPECT_EQ(SetCapture(b), a);
    EXPECT_EQ(GetCapture(), b);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);

    EXPECT_NE(GetDesktopWindow(), nullptr);
    EXPECT_EQ(GetDesktopWindow(), GetDesktopWindow());

    plat::ClearKeyboardState();
    EXPECT_EQ(GetAsyncKeyState(0x11), 0);
    plat::SetKeyDown(0x11, true);
    EXPECT_EQ(uint16_t(GetAsyncKeyState(0x11)), 0x8000u);
    EXPECT_EQ(GetAsyncKeyState(0x12), 0);
    plat::SetKeyDown(0x11, false);
    EXPECT_EQ(GetAsyncKeyState(0x11), 0);
    EXPECT_EQ(GetAsyncKeyState(-1), 0);
    EXPECT_EQ(GetAsyncKeyState(256), 0);

    EXPECT_EQ(GetDoubleClickTime(), 500u);
    EXPECT_TRUE(SetDoubleClickTime(250));
    EXPECT_EQ(GetDoubleClickTime(), 250u);
    EXPECT_TRUE(SetDoubleClickTime(0));
    EXPECT_EQ(GetDoubleClickTime(), 500u);
}
