#include "pym/PymInputDevice.h"

#include <gtest/gtest.h>

#include "testing/graphics_libraries.h"
#include "win32/keyboard.h"
#include "win32ui/messages.h"
#include "win32ui/window.h"

namespace
{
[[maybe_unused]] const bool g_pymPinned = (kvtest::PinGraphicsLibraries(), true);

TEST(PymInputDevice, ReadsTheMouseOverItsWindowUnlessStopped)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "PymWindow";
    RegisterClassExA(&wc);
    HWND window = CreateWindowExA(0, "PymWindow", "pym", 0, 100, 50, 64, 48, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);

    PymInputDevice device;
    EXPECT_EQ(device.DealMouse(), S_FALSE);  // not initialised
    EXPECT_EQ(device.Init(nullptr), E_POINTER);
    BYTE keys[512] = {};
    PymInputInit init;
    init.hWnd = window;
    init.bExclusive = 1;
    init.pKeyStates = keys;
    ASSERT_EQ(device.Init(&init), S_OK);
    EXPECT_EQ(device.GetInit().pKeyStates, keys);

    SetCursorPos(110, 57);
    plat::SetKeyDown(VK_LBUTTON, true);
    plat::SetKeyDown(VK_MBUTTON, true);
    EXPECT_EQ(device.DealMouse(), S_OK);
    EXPECT_EQ(device.GetMouseState().x, 10);
    EXPECT_EQ(device.GetMouseState().y, 7);
    EXPECT_EQ(device.GetMouseState().buttons, 5u);

    device.SetStopInput(1);
    SetCursorPos(120, 60);
    plat::ClearKeyboardState();
    EXPECT_EQ(device.DealMouse(), S_FALSE);
    EXPECT_EQ(device.GetMouseState().x, 10);
    EXPECT_EQ(device.GetMouseState().buttons, 5u);
    EXPECT_EQ(device.GetDealCount(), 1u);

    device.SetStopInput(0);
    EXPECT_EQ(device.DealMouse(), S_OK);
    EXPECT_EQ(device.GetMouseState().x, 20);
    EXPECT_EQ(device.GetMouseState().buttons, 0u);
    DestroyWindow(window);
    UnregisterClassA("PymWindow", nullptr);
}
}  // namespace
