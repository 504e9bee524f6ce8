#include "system/core/ConsoleUI.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "system/core/IConsole.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/GfxFont.h"
#include "vantor/GfxLine2d.h"
#include "vantor/GfxTextDevice3D.h"
#include "win32ui/clipboard.h"

namespace
{
// Answers 1 for the commands it knows and records every line.
class ScriptedConsole : public IConsole
{
public:
    void RegisterCommand(const char16_t*, int, IConsoleHandler*) override {}
    void RegisterVariable(const char16_t*, DWORD, void*, DWORD, DWORD, IConsoleHandler*) override {}
    int ExecuteCommand(const char16_t* text) override
    {
        lines.emplace_back(text);
        const std::u16string t(text);
        return t == u"bad" ? 0 : 1;
    }
    void ExecConfig(const char*) override {}
    std::vector<std::u16string> lines;
};

class ConsoleWindow : public testing::Test
{
protected:
    ConsoleWindow() { EXPECT_EQ(ui.Create(nullptr, 512, &console, nullptr, nullptr, &text), S_OK); }
    void Type(const std::u16string& s)
    {
        for (char16_t c : s) ui.OnChar(nullptr, c, 0);
    }
    void Enter(const std::u16string& s)
    {
        Type(s);
        ui.OnChar(nullptr, 13, 0);
    }
    static std::u16string ClipboardText()
    {
        std::u16string out;
        CConsoleUI probe;
        probe.GetClipboardString(out, nullptr);
        return out;
    }
    static void SetClipboard(const std::u16string& s)
    {
        HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (s.size() + 1) * 2);
        std::memcpy(GlobalLock(mem), s.c_str(), (s.size() + 1) * 2);
        GlobalUnlock(mem);
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        SetClipboardData(CF_UNICODETEXT, mem);
        CloseClipboard();
    }

    ScriptedConsole console;
    CGfxTextDevice3D text;
    CConsoleUI ui;
};

TEST_F(ConsoleWindow, TheRingWrapsAndTheViewStopsAtBothEnds)
{
    EXPECT_EQ(CConsoleUI::GetConsoleUI(), &ui);
    EXPECT_EQ(ui.AddString(nullptr), -1);
    EXPECT_EQ(ui.AddString(u""), -1);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ(ui.AddString((u"l" + std::u16string(1, char16_t(u'0' + i % 10))).c_str()), i);
    EXPECT_EQ(ui.AddString(u"513th"), 0);
    EXPECT_EQ(std::u16string(ui.GetString(0)), u"513th");
    EXPECT_EQ(ui.GetView(), 0);

    ui.MoveViewPos(100);  // already on the newest line
    EXPECT_EQ(ui.GetView(), 0);
    ui.MoveViewPos(-3);
    EXPECT_EQ(ui.GetView(), 509);
    ui.MoveViewPos(1000);
    EXPECT_EQ(ui.GetView(), 0);
    ui.MoveViewPos(-100000);  // the oldest line is the one after the newest
    EXPECT_EQ(ui.GetView(), 1);
    ui.MoveViewPos(-1);
    EXPECT_EQ(ui.GetView(), 1);

    // Long lines are cut at 520 characters; -1 clears every line.
    const std::u16string big(700, u'x');
    ui.SetString(5, big.c_str());
    EXPECT_EQ(std::u16string(ui.GetString(5)).size(), 520u);
    ui.ClearString(-1);
    EXPECT_EQ(std::u16string(ui.GetString(5)), u"");
}

TEST_F(ConsoleWindow, EnterRunsTheLineAndKeepsAHistoryOf32)
{
    ui.m_bActive = 1;
    Enter(u"one");
    Enter(u"two");
    Enter(u"one");  // moved to the end
    EXPECT_EQ(ui.GetHistoryCount(), 2);
    EXPECT_EQ(ui.GetHistory(0), u">two$");
    EXPECT_EQ(ui.GetHistory(1), u">one$");
    EXPECT_EQ(ui.GetRecallIndex(), 2);
    EXPECT_EQ(console.lines, (std::vector<std::u16string>{u"one", u"two", u"one"}));
    EXPECT_EQ(std::u16string(ui.GetString(ui.GetNewest())), u">one$");

    Enter(u"bad");
    EXPECT_EQ(std::u16string(ui.GetString(ui.GetNewest())), u"Unknown command \"bad\" :(");
    EXPECT_EQ(ui.GetHistoryCount(), 2);
    EXPECT_EQ(ui.GetCmdLine(), u">$");

    for (int i = 0; i < 32; ++i) Enter(std::u16string{u'c', char16_t(u'0' + i / 10), char16_t(u'0' + i % 10)});
    EXPECT_EQ(ui.GetHistoryCount(), 32);
    EXPECT_EQ(ui.GetHistory(0), u">c00$");  // "two" and "one" dropped
    EXPECT_EQ(ui.GetHistory(31), u">c31$");
    ui.RecallCmd(1);
    EXPECT_EQ(ui.GetCmdLine(), u">c31$");
    ui.RecallCmd(1);
    EXPECT_EQ(ui.GetCmdLine(), u">c30$");
    ui.RecallCmd(0);
    ui.RecallCmd(0);  // stops at the last entry
    EXPECT_EQ(ui.GetCmdLine(), u">c31$");
    EXPECT_EQ(std::u16string(ui.GetLastCmd()), u">c31$");

    // "Clear" and "????" (any case) reset the board.
    ui.SetCmdLine(u">$");
    Enter(u"cLeAr");
    EXPECT_EQ(ui.GetNewest(), 0);
    EXPECT_EQ(ui.GetView(), 0);
    Enter(u"x");
    Enter(u"????");
    EXPECT_EQ(ui.GetNewest(), 0);
}

TEST_F(ConsoleWindow, TypingBackspaceHiddenAndDoubleByteCharacters)
{
    Type(u"ab");
    EXPECT_EQ(ui.GetCmdLine(), u">$");  // hidden: nothing
    ui.m_bActive = 1;
    Type(u"ab`c");
    ui.OnChar(nullptr, 8, 0);
    EXPECT_EQ(ui.GetCmdLine(), u">ab$");
    // "中" arrives as its GBK bytes D6 D0 in two calls.
    ui.OnChar(nullptr, 0xD6, 0);
    EXPECT_EQ(ui.GetCmdLine(), u">ab$");
    ui.OnChar(nullptr, 0xD0, 0);
    EXPECT_EQ(ui.GetCmdLine(), u">ab中$");
    ui.OnChar(nullptr, 8, 0);
    ui.OnChar(nullptr, 8, 0);
    ui.OnChar(nullptr, 8, 0);
    ui.OnChar(nullptr, 8, 0);
    EXPECT_EQ(ui.GetCmdLine(), u">$");
    // A lead byte while hidden does not pair with a later character.
    ui.m_bActive = 0;
    ui.OnChar(nullptr, 0xD6, 0);
    ui.OnChar(nullptr, 0xD0, 0);
    ui.m_bActive = 1;
    Type(u"q");
    EXPECT_EQ(ui.GetCmdLine(), u">q$");
}

TEST_F(ConsoleWindow, CopyAndPasteGoThroughTheClipboard)
{
    ui.m_bActive = 1;
    SetClipboard(u"keep");
    Type(u"c");  // no Ctrl: a letter, the clipboard untouched
    EXPECT_EQ(ui.GetCmdLine(), u">c$");
    EXPECT_EQ(ClipboardText(), u"keep");
    ui.OnKeyDown(nullptr, 17, 0);
    ui.OnKeyDown(nullptr, 67, 0);
    EXPECT_EQ(ClipboardText(), u"c");
    ui.OnKeyUp(17, 0);

    SetClipboard(u"first\r\nsecond");
    ui.OnKeyDown(nullptr, 17, 0);
    ui.OnKeyDown(nullptr, 86, 0);
    ui.OnKeyUp(17, 0);
    EXPECT_EQ(console.lines, (std::vector<std::u16string>{u"cfirst", u"second"}));
    // "v" typed with Ctrl held pastes without running.
    SetClipboard(u"pasted");
    ui.OnKeyDown(nullptr, 17, 0);
    Type(u"v");
    ui.OnKeyUp(17, 0);
    EXPECT_EQ(ui.GetCmdLine(), u">pasted$");
    // A clipboard that cannot be opened leaves the text as it was.
    plat::ClipboardTest_FailOpen(true);
    std::u16string out = u"as was";
    ui.GetClipboardString(out, nullptr);
    plat::ClipboardTest_FailOpen(false);
    EXPECT_EQ(out, u"as was");
}

TEST(ConsoleWindowRender, DrawsTheBoardTheCommandLineAndTheLines)
{
    kvtest::HeadlessVantor vantor;
    IDirect3DDevice8* dev = vantor.Device();
    ASSERT_NE(dev, nullptr);
    CGfxFont font;
    ASSERT_EQ(font.CreateFromFile(nullptr, 16), S_OK);
    CGfxLine2d line2d;
    ASSERT_EQ(line2d.Build(dev), S_OK);
    ScriptedConsole console;
    CConsoleUI ui;
    ASSERT_EQ(ui.Create(dev, 64, &console, &font, &line2d, nullptr), S_OK);  // its own text device
    ui.SetBoard(10, 10, 310, 210);
    const int h = ui.GetTextDevice()->GetFontHeight() + ui.GetTextDevice()->GetLineSpacing();
    ASSERT_GT(h, 0);
    EXPECT_EQ(ui.GetBoardLines(), 200 / h);
    EXPECT_EQ(ui.GetPageLines(), 200 / h - 1);
    ui.AddString(u"WWWWWWWW");
    ui.SetCmdLine(u">WWWWWWWW$");

    auto frame = [&]
    {
        dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
        dev->BeginScene();
        dev->SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);
        EXPECT_EQ(ui.Render(dev), S_OK);
        dev->EndScene();
        DWORD fill = 0;
        dev->GetRenderState(D3DRS_FILLMODE, &fill);
        EXPECT_EQ(fill, static_cast<DWORD>(D3DFILL_WIREFRAME));
        return kvtest::ReadBackBuffer(dev);
    };
    // Hidden: nothing drawn.
    std::vector<uint32_t> pixels = frame();
    ASSERT_EQ(pixels.size(), 640u * 480u);
    EXPECT_TRUE(kvtest::ColorNear(pixels[100 * 640 + 100], 0xFF000000u, 0));

    ui.m_bActive = 1;
    pixels = frame();
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 640 + x]; };
    // The half-transparent board over black, solid despite the wireframe mode.
    EXPECT_TRUE(kvtest::ColorNear(at(300, 20), 0xFF101030u, 3));
    EXPECT_TRUE(kvtest::ColorNear(at(5, 5), 0xFF000000u, 0));
    EXPECT_TRUE(kvtest::ColorNear(at(320, 100), 0xFF000000u, 0));
    // Ink in the command line's row and in the row above it (the line), none higher up.
    auto inkIn = [&](int top, int bottom)
    {
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 10; x < 200; ++x)
                if (kvtest::Channel(at(x, y), 8) > 0x80) ++ink;
        return ink;
    };
    EXPECT_GT(inkIn(210 - h, 210), 20);
    EXPECT_GT(inkIn(210 - 2 * h, 210 - h), 20);
    EXPECT_EQ(inkIn(10, 210 - 2 * h), 0);
}
}  // namespace
