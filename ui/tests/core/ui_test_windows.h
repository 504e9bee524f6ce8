#pragma once
// Small windows for the tests of the window tree: each notes its events in a shared log as
// "<name>:<event>(<arguments>)", and a fixture with a built UI core (no driver) that clears
// the UI-wide window pointers around each test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/core/UICore.h"
#include "ui/core/UIWndBase.h"
#include "ui/core/UIWndDialog.h"

namespace uitest
{
using EventLog = std::vector<std::string>;

// Appends "name:event(a,b,...)" to the log.
void LogEvent(EventLog* log, const std::string& name, const std::string& event, std::initializer_list<long> args);

class CTestWnd : public CUIWndBase
{
public:
    CTestWnd(EventLog* log, const std::string& name, LONG x, LONG y, DWORD w, DWORD h);
    int InitCtrl(void*, DWORD, DWORD) override { return 1; }
    void Render(LONG x, LONG y) override;
    void DestroyWindow() override {}
    void MouseIn(LONG x, LONG y) override { Note("MouseIn", {x, y}); }
    void MouseOut() override { Note("MouseOut", {}); }
    void Click(DWORD b, LONG x, LONG y) override { Note("Click", {static_cast<long>(b), x, y}); }
    void DbClick(DWORD b, LONG x, LONG y) override { Note("DbClick", {static_cast<long>(b), x, y}); }
    void MouseDown(DWORD b, LONG x, LONG y) override { Note("MouseDown", {static_cast<long>(b), x, y}); }
    void MouseUp(DWORD b, LONG x, LONG y) override { Note("MouseUp", {static_cast<long>(b), x, y}); }
    void KeyDown(DWORD key) override { Note("KeyDown", {static_cast<long>(key)}); }
    void MoveWindowEvent(int index, LONG dx, LONG dy) override { Note("Move", {index, dx, dy}); }
    void SetWindowData(int msg, uintptr_t data) override;
    int IsModelDialog() override { return m_bModal; }
    // Hands the mouse to the children under it, the last added first.
    void LogicChild(const SMOUSEINFO& m) override;
    void AddMouseChild(CUIWndBase* child) { m_Children.push_back(child); }
    void ShowWindow(int show) override;

    int m_bModal = 0;
    // Show adds the window to a layer and hide takes it out, as dialogs do.
    int m_bLayered = 1;
    std::u16string m_Typed;
    std::vector<uintptr_t> m_Chars;
    std::vector<CUIWndBase*> m_Children;

private:
    void Note(const std::string& event, std::initializer_list<long> args) { LogEvent(m_pLog, m_Name, event, args); }
    EventLog* m_pLog;
    std::string m_Name;
};

// A built UI core without a driver; every UI-wide window pointer is cleared before and after.
class UICoreFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Sends a message to the core as the message pool would.
    void Send(UINT message, int wParam = 0, int lParam = 0) { core->ReceiveMsg(message, wParam, lParam); }
    static int Pos(int x, int y) { return (y << 16) | (x & 0xFFFF); }

    std::unique_ptr<CUICore> core;
    EventLog log;
};

// Clears the UI-wide statics of the window base.
void ResetWindowStatics();
}  // namespace uitest
