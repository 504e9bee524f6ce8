#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlScrollBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quillet/Convert.h"
#include "system/core/ModuleMng.h"
#include "system/core/PathMng.h"
#include "system/core/SysIme.h"
#include "testing/base/error_log_capture.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/ui_gfx_file.h"
#include "ui/render/TextRenderAttrib.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/render/UIGfxMng.h"
#include "ui/tests/render/ui_textures.h"
#include "ui/text/UIHyperlinkMng.h"
#include "vantor/GfxFont.h"
#include "vantor/GfxTextDevice3D.h"
#include "win32/clock.h"
#include "win32/memory.h"
#include "win32/module.h"
#include "win32ui/clipboard.h"
#include "win32ui/imm.h"
#include "win32ui/messages.h"

namespace
{
std::u16string BoxStr(const CUIEditString& s)
{
    return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength()));
}

// Opens the protected operations for the tests.
class TestEditBox : public CUICtrlEditBox
{
public:
    using CUICtrlEditBox::BackSpace;
    using CUICtrlEditBox::Del;
    using CUICtrlEditBox::DelHyperlink;
    using CUICtrlEditBox::End;
    using CUICtrlEditBox::GetClipboardData;
    using CUICtrlEditBox::GetShowItemNumb;
    using CUICtrlEditBox::InsertEnter;
    using CUICtrlEditBox::InsertStr;
    using CUICtrlEditBox::Left;
    using CUICtrlEditBox::ReplaceSelect;
    using CUICtrlEditBox::Right;
    using CUICtrlEditBox::SetDataToClipboard;
    using CUICtrlEditBox::SetHideHeight;
    using CUICtrlEditBox::ShiftDown;
    using CUICtrlEditBox::ShiftLeft;
    using CUICtrlEditBox::ShiftRight;
    using CUICtrlEditBox::ShiftUp;
    using CUICtrlEditBox::UpdateScrollBarRange;
    void AttachBar(CUICtrlScrollBar* bar) { m_pScrollBar = bar; }
    int LineGap() const { return m_nLineGap; }
};

// Records the notifications in order.
class RecordingEvent : public ctrlEditBoxEvent
{
public:
    void KeyDownReturn() override { log.push_back("return"); }
    void ChangeData() override { log.push_back("change"); }
    void KeyDownBefore(int k) override { log.push_back("before " + std::to_string(k)); }
    void KeyDownAfter(int k) override { log.push_back("after " + std::to_string(k)); }
    void ReceiveIMEBefore(int m, uintptr_t) override { log.push_back("imebefore " + std::to_string(m)); }
    void ReceiveIMEAfter(int m, uintptr_t) override { log.push_back("imeafter " + std::to_string(m)); }
    std::vector<std::string> log;
};

// A driver measuring with a 16-pixel font object, a hyperlink manager and the system IME.
class EditBoxTest : public uitest::UITextures
{
protected:
    void SetUp() override
    {
        UITextures::SetUp();
        ASSERT_EQ(font.CreateFromFile(nullptr, 16), S_OK);
        ASSERT_EQ(text.Create(vantor.Device(), &font, 64, 0, 64, 4096), S_OK);
        drv = std::make_unique<CUIDriver>();
        SBUILDUIDRIVER build{vantor.Device(), &text, &font};
        {
            kvtest::ErrorLogCapture quiet;
            ASSERT_EQ(drv->uidrvBuildUIDriver(&build), 1);
        }
        links = std::make_unique<CUIHyperlinkMng>();
        ime = std::make_unique<CSysIme>();
        CUIWndBase::s_pEditBox = nullptr;
    }
    void TearDown() override
    {
        CUIWndBase::s_pEditBox = nullptr;
        ime.reset();
        links.reset();
        drv.reset();
        text.Release();
        font.Release();
        UITextures::TearDown();
    }
    // A one-line box 200 x 20, or a multi-line box 200 x 100.
    std::unique_ptr<TestEditBox> Box(int multi = 0, DWORD type = EDIT_INPUT_TEXT)
    {
        auto b = std::make_unique<TestEditBox>();
        b->InitCtrl(nullptr, 200, multi ? 100 : 20);
        b->SetInputType(type);
        return b;
    }
    void Type(CUICtrlEditBox& b, const char16_t* s)
    {
        for (; *s; ++s) b.SetWindowData(WM_CHAR, *s);
    }
    int FontH() { return drv->GetFontHeight(); }

    CGfxFont font;
    CGfxTextDevice3D text;
    std::unique_ptr<CUIDriver> drv;
    std::unique_ptr<CUIHyperlinkMng> links;
    std::unique_ptr<CSysIme> ime;
};

TEST_F(EditBoxTest, HeightDecidesOneOrManyLines)
{
    auto one = Box(0);
    EXPECT_EQ(one->GetShowLineNumb(), 1);
    EXPECT_EQ(one->IsAutoEnter(), 0);
    EXPECT_EQ(one->GetTopMargin(), 10 - FontH() / 2 > 0 ? 10 - FontH() / 2 : 0);
    auto many = Box(1);
    EXPECT_EQ(many->IsAutoEnter(), 1);
    EXPECT_EQ(many->GetShowLineNumb(), (100 - 4) / (FontH() + CUIDriver::s_nDefLineGap));
}

TEST_F(EditBoxTest, SingleCharacterTestsByInputType)
{
    struct Case
    {
        DWORD type;
        const char16_t* typed;
        const char16_t* kept;
    } cases[] = {
        {EDIT_INPUT_FILENAME, u"ab 1_!&.", u"ab 1_"}, {EDIT_INPUT_TEXT, u"a b&!~", u"a b!~"},
        {EDIT_INPUT_NUMBER, u"1a2&3", u"123"},        {EDIT_INPUT_PASSWORD, u"p w&d", u"pwd"},
        {EDIT_INPUT_NAME, u"Ab_9 c", u"Ab9c"},
    };
    for (const Case& c : cases)
    {
        auto b = Box(0, c.type);
        Type(*b, c.typed);
        EXPECT_EQ(BoxStr(b->GetText()), std::u16string(c.kept)) << "type " << c.type;
    }
}

TEST_F(EditBoxTest, NothingTypedWithoutTheImeButStringsStillArrive)
{
    ime.reset();
    auto b = Box();
    Type(*b, u"abc");
    EXPECT_TRUE(b->IsEmpty());
    const char16_t han[] = {0x4E2D, 0};
    b->SetWindowData(WM_IME_COMPOSITION, reinterpret_cast<uintptr_t>(han));
    EXPECT_EQ(BoxStr(b->GetText()), std::u16string(han));
    CUIEditString pasted(u"x&&y");
    b->ReplaceSelect(pasted);
    EXPECT_EQ(BoxStr(b->GetText()), std::u16string(han) + u"x&&y");
}

TEST_F(EditBoxTest, EventsComeInOrderAndNoneForProgramText)
{
    auto b = Box();
    RecordingEvent ev;
    b->AttachEditBoxEvent(&ev);
    b->SetText(u"hello", -1);
    b->SafeInsert(u"!", 1);
    EXPECT_TRUE(ev.log.empty());
    b->SetWindowData(WM_CHAR, u'x');
    EXPECT_EQ(ev.log, (std::vector<std::string>{"imebefore 258", "imeafter 258", "change"}));
    ev.log.clear();
    // An IME string below 128 is not taken.
    const char16_t ascii[] = {u'a', 0};
    b->SetWindowData(WM_IME_COMPOSITION, reinterpret_cast<uintptr_t>(ascii));
    EXPECT_TRUE(ev.log.empty());
    b->KeyDown(static_cast<DWORD>(8));
    EXPECT_EQ(ev.log, (std::vector<std::string>{"before 8", "change", "after 8"}));
    EXPECT_EQ(BoxStr(b->GetText()), u"hello!");
}

TEST_F(EditBoxTest, LimitsByCharactersAndByGbkBytes)
{
    auto b = Box(0);
    std::u16string big(600, u'a');
    b->SafeInsert(big.c_str(), -1);
    EXPECT_EQ(b->GetTextLeng(), 512);

    auto m = Box(0);
    m->SetInputRange(0, 5, 1);
    const char16_t mixed[] = {u'a', 0x4E2D, 0x6587, u'b', 0};  // 1 + 2 + 2 + 1 bytes
    m->SafeInsert(mixed, -1);
    EXPECT_EQ(BoxStr(m->GetText()), std::u16string(mixed, 3));
    EXPECT_EQ(m->GetTextMbcsLeng(), 5);

    // The longest prefix that fits, byte by byte.
    for (int max = 0; max <= 7; ++max)
    {
        CUIEditString s(mixed);
        CUICtrlEditBox::ClipStrByMbcsLeng(s, max);
        EXPECT_LE(CUICtrlEditBox::GetMbcsLeng(s.GetString()), max);
        if (s.GetLength() < 4)
        {
            EXPECT_GT(CUICtrlEditBox::GetMbcsLeng(mixed, s.GetLength() + 1), max) << max;
        }
    }
}

TEST_F(EditBoxTest, LineBreaksCountTwoAndGetTextJoinsWithCrLf)
{
    auto b = Box(1);
    b->SetInputRange(0, 6, 0);
    b->SafeInsert(u"ab", 2);
    ASSERT_EQ(b->InsertEnter(), 1);
    b->SafeInsert(u"cdef", 4);
    EXPECT_EQ(BoxStr(b->GetText()), u"ab\r\ncd");
    EXPECT_EQ(b->GetTextLeng(), 6);
    EXPECT_EQ(b->InsertEnter(), 0);
    b->SetAutoEnterType(1, 1);
    b->SetText(u"ab", -1);
    b->InsertEnter();
    b->SafeInsert(u"c", 1);
    EXPECT_EQ(BoxStr(b->GetText()), u"abc");
}

TEST_F(EditBoxTest, PasteSplitsAtCrLfAndOneLineBoxKeepsTheFirstLine)
{
    auto one = Box(0);
    CUIEditString two(u"first\r\nsecond");
    one->ReplaceSelect(two);
    EXPECT_EQ(BoxStr(one->GetText()), u"first");
    auto many = Box(1);
    CUIEditString three(u"a\r\n\r\nb");
    many->ReplaceSelect(three);
    EXPECT_EQ(many->GetLineCount(), 3);
    EXPECT_EQ(BoxStr(many->GetText()), u"a\r\n\r\nb");
}

TEST_F(EditBoxTest, DeleteAndBackspaceJoinLinesAndStopAtTheEnds)
{
    auto b = Box(1);
    RecordingEvent ev;
    b->AttachEditBoxEvent(&ev);
    b->SetText(u"ab\r\ncd", -1);
    b->End();
    b->Del();  // end of the last line
    EXPECT_TRUE(ev.log.empty());
    EXPECT_EQ(b->GetCursorInsertLine(), 1);
    b->SetCursorInsertPos(0, 0);
    b->BackSpace();  // joins
    EXPECT_EQ(BoxStr(b->GetText()), u"abcd");
    EXPECT_EQ(b->GetCursorInsertPos(), 2);
    b->SetCursorInsertPos(0, 0);
    ev.log.clear();
    b->BackSpace();  // start of the text
    EXPECT_EQ(BoxStr(b->GetText()), u"abcd");
    b->SetInputRange(4, 512, 0);
    b->Del();  // at the minimum length
    EXPECT_EQ(BoxStr(b->GetText()), u"abcd");
    EXPECT_TRUE(ev.log.empty());
}

TEST_F(EditBoxTest, WrapsLongLinesIntoNewLines)
{
    auto b = Box(1);
    std::u16string text(60, u'w');
    b->SafeInsert(text.c_str(), -1);
    EXPECT_GT(b->GetLineCount(), 1);
    int total = 0;
    for (int i = 0; i < b->GetLineCount(); ++i)
    {
        total += b->GetLine(i).strText.GetLength();
        EXPECT_LE(b->GetLine(i).GetAllUnitWidth() + 2, 200) << i;
    }
    EXPECT_EQ(total, 60);
    EXPECT_EQ(b->GetCursorInsertLine(), b->GetLineCount() - 1);
}

// A wrap keeps Latin words whole, breaking after the space before the word; a word longer than the line, and the wide
// scripts, break where the line is full. The lines joined are the text typed.
TEST_F(EditBoxTest, WrappingKeepsWordsWhole)
{
    const std::u16string wide(24, char16_t{0x4E2D});
    const struct
    {
        std::u16string text;
        bool wordsWhole;
    } cases[] = {
        {u"Wolves roam the eastern fields at night; travel in company of friends.", true},
        {u"a " + std::u16string(30, u'w') + u" b", false},
        {wide, false},
    };
    for (const auto& c : cases)
    {
        auto b = Box(1);
        b->SafeInsert(c.text.c_str(), -1);
        ASSERT_GT(b->GetLineCount(), 1) << BoxStr(b->GetText()).size();
        std::u16string joined;
        for (int i = 0; i < b->GetLineCount(); ++i)
        {
            const std::u16string line = BoxStr(b->GetLine(i).strText);
            EXPECT_LE(b->GetLine(i).GetAllUnitWidth() + 2, 200) << i;
            joined += line;
            if (i + 1 == b->GetLineCount() || !c.wordsWhole) continue;
            const std::u16string next = BoxStr(b->GetLine(i + 1).strText);
            EXPECT_TRUE(line.back() == u' ' || next.front() == u' ') << "a word split after line " << i;
        }
        EXPECT_EQ(joined, c.text);
        if (c.wordsWhole) continue;
        // Full lines: the next line's first letter would not have fitted.
        for (int i = 0; i + 1 < b->GetLineCount(); ++i)
        {
            const std::u16string line = BoxStr(b->GetLine(i).strText);
            if (line.find(u' ') != std::u16string::npos) continue;
            auto probe = Box(1);
            const std::u16string more = line + BoxStr(b->GetLine(i + 1).strText).substr(0, 1);
            probe->SafeInsert(more.c_str(), -1);
            EXPECT_GT(probe->GetLineCount(), 1) << "line " << i << " was cut short";
        }
    }
}

TEST_F(EditBoxTest, WrappingNeverSplitsACode)
{
    // A picture code of 12 characters is moved across every cut position of the first line.
    const std::u16string tail(20, u'w');
    for (int lead = 0; lead < 30; ++lead)
    {
        auto b = Box(1);
        b->OpenGfx(1);
        const std::u16string head(static_cast<size_t>(lead), u'w');
        b->SetText((head + u"&30160160001" + tail).c_str(), -1);
        ASSERT_GT(b->GetLineCount(), 1) << lead;
        std::u16string joined;
        int holders = 0;
        for (int i = 0; i < b->GetLineCount(); ++i)
        {
            const std::u16string line = BoxStr(b->GetLine(i).strText);
            joined += line;
            const size_t amp = line.find(u'&');
            if (amp == std::u16string::npos) continue;
            ++holders;
            EXPECT_GE(line.size() - amp, 12u) << lead << " line " << i;
        }
        EXPECT_EQ(holders, 1) << lead;
        ASSERT_EQ(joined.size(), head.size() + 12 + tail.size()) << lead;
        EXPECT_EQ(joined.substr(0, head.size()), head) << lead;
        EXPECT_EQ(joined.substr(head.size() + 12), tail) << lead;
    }
}

TEST_F(EditBoxTest, CaretMovesOverWholeCodesAndShiftSelectsAroundAnAnchor)
{
    auto b = Box(0);
    b->OpenGfx(1);
    b->SetText(
        u"a&3016016000"
        u"1b",
        -1);
    b->SetCursorInsertPos(1, 0);
    b->Right();
    EXPECT_EQ(b->GetCursorInsertPos(), 13);
    b->Left();
    EXPECT_EQ(b->GetCursorInsertPos(), 1);

    b->SetText(u"hello", -1);
    b->SetCursorInsertPos(2, 0);
    b->ShiftRight();
    b->ShiftRight();
    EXPECT_EQ(BoxStr(b->GetSelectText()), u"ll");
    b->ShiftLeft();
    b->ShiftLeft();
    b->ShiftLeft();
    EXPECT_EQ(BoxStr(b->GetSelectText()), u"e");
    b->End();
    b->CancelSelect();
    b->ShiftRight();  // at the end: nothing
    EXPECT_EQ(b->IsSelect(), 0);
    b->SetCursorInsertPos(3, 0);
    b->ShiftLeft();
    b->Del();
    EXPECT_EQ(BoxStr(b->GetText()), u"helo");
}

TEST_F(EditBoxTest, MultiLineSelectionShrinksAndDeletesOnlyTheRange)
{
    auto b = Box(1);
    b->SetText(u"abc\r\ndef\r\nghi", -1);
    b->SafeSelect(0, 0, 1, 1);
    EXPECT_EQ(b->IsSelect(), 1);
    b->ShiftDown();
    b->ShiftDown();
    b->ShiftUp();
    EXPECT_EQ(b->GetLine(2).bSelect, 0);
    EXPECT_EQ(BoxStr(b->GetSelectText()), u"bc\r\nd");
    b->Del();
    EXPECT_EQ(b->GetLineCount(), 3);
    EXPECT_EQ(BoxStr(b->GetLine(0).strText), u"a");
    EXPECT_EQ(BoxStr(b->GetLine(1).strText), u"ef");
    EXPECT_EQ(BoxStr(b->GetLine(2).strText), u"ghi");
    EXPECT_EQ(b->GetCursorInsertLine(), 0);
    EXPECT_EQ(b->GetCursorInsertPos(), 1);
    EXPECT_EQ(b->GetTextLeng(), static_cast<int>(BoxStr(b->GetText()).size()));
}

TEST_F(EditBoxTest, NumberBoxesLimitGroupAndNeverOverflow)
{
    auto n = Box(0, EDIT_INPUT_NUMBER);
    n->SetNumb(-5);
    EXPECT_EQ(n->GetNumbINT64(), 0);
    EXPECT_EQ(BoxStr(n->GetText()), u"0");
    auto g = Box(0, EDIT_INPUT_GROUPNUMBER);
    g->SetNumb(1234567);
    EXPECT_EQ(BoxStr(g->GetText()), u"1,234,567");
    Type(*g, u"8");
    EXPECT_EQ(g->GetNumbINT64(), 12345678);
    EXPECT_EQ(BoxStr(g->GetText()), u"12,345,678");
    // Near the maximum: held at the range, no wrap to a negative value.
    g->SetNumb(999999999999999999LL);
    Type(*g, u"9");
    EXPECT_EQ(g->GetNumbINT64(), 999999999999999999LL);
    g->SetNumbRange(0, INT64_MAX);
    g->SetNumb(INT64_MAX / 10 + 1);
    Type(*g, u"9");
    EXPECT_EQ(g->GetNumbINT64(), INT64_MAX);
    // Selected whole text replaced by a paste.
    n->SetNumb(77);
    n->SelectAll();
    CUIEditString s(u"42");
    n->ReplaceSelect(s);
    EXPECT_EQ(n->GetNumbINT64(), 42);
}

// What a person types into a number box can be taken back and typed again: the digits typed over
// the selected value leave the caret behind them, a lone zero gives way to the first digit, and
// a value beyond the range is held at its limit and told to the event.
TEST_F(EditBoxTest, ANumberBoxCanBeCorrectedAndTellsAValueBeyondItsRange)
{
    struct Case
    {
        int64_t start;
        int caret;              // 0 where the value left it, 1 at the end, 2 the value selected
        const char16_t* typed;  // '\b' is BackSpace, '\x7f' Delete, '\x02' Left
        int64_t numb;
        const char16_t* shown;
    } cases[] = {
        {1, 2, u"5\b3", 3, u"3"},
        {0, 0, u"100", 100, u"100"},
        {0, 2, u"\b42", 42, u"42"},
        {7, 1, u"\b\b9", 9, u"9"},
        {12, 1, u"\b\b", 0, u""},
        {0, 0, u"0", 0, u"0"},
        {25, 1,
         u"\x02\x7f"
         u"1",
         21, u"21"},
    };
    for (const Case& c : cases)
    {
        auto n = Box(0, EDIT_INPUT_NUMBER);
        n->SetNumb(c.start);
        if (c.caret == 1) n->End();
        if (c.caret == 2) n->SelectAll();
        for (const char16_t* t = c.typed; *t; ++t)
        {
            if (*t == u'\b')
                n->KeyDown(DWORD{8});
            else if (*t == u'\x7f')
                n->KeyDown(DWORD{46});
            else if (*t == u'\x02')
                n->KeyDown(DWORD{37});
            else
                Type(*n, std::u16string(1, *t).c_str());
        }
        EXPECT_EQ(n->GetNumbINT64(), c.numb) << c.start << " " << quillet::Utf16ToUtf8(c.typed);
        EXPECT_EQ(BoxStr(n->GetText()), c.shown) << c.start << " " << quillet::Utf16ToUtf8(c.typed);
    }

    class Limits : public ctrlEditBoxEvent
    {
    public:
        void NumbOutOfRange(int64_t v) override { asked.push_back(v); }
        std::vector<int64_t> asked;
    } limits;
    for (const DWORD type : {DWORD{EDIT_INPUT_NUMBER}, DWORD{EDIT_INPUT_GROUPNUMBER}})
    {
        auto n = Box(0, type);
        n->AttachEditBoxEvent(&limits);
        n->SetNumbRange(0, 20);
        n->SetNumb(0);
        n->SelectAll();
        Type(*n, u"2");
        Type(*n, u"5");
        EXPECT_EQ(n->GetNumbINT64(), 20) << type;
        n->SetNumb(30);  // the program's own value is no typing
    }
    EXPECT_EQ(limits.asked, (std::vector<int64_t>{25, 25}));
}

TEST_F(EditBoxTest, AGroupedNumberBoxTakesOnlyARealDigit)
{
    struct Case
    {
        const char16_t* text;
        int len;
        int64_t numb;
    } cases[] = {
        {u"", -1, 12}, {u"", 0, 12}, {u"5", 0, 12}, {u"x5", 2, 12}, {u"5", 1, 125}, {u"57", -1, 125},
    };
    for (const Case& c : cases)
    {
        auto g = Box(0, EDIT_INPUT_GROUPNUMBER);
        g->SetNumb(12);
        g->InsertStr(c.text, c.len);
        EXPECT_EQ(g->GetNumbINT64(), c.numb) << c.len;
        EXPECT_EQ(g->GetTextLeng(), static_cast<int>(std::to_string(c.numb).size())) << c.len;
    }
}

TEST_F(EditBoxTest, PasswordKeepsTheRealTextShowsStarsAndNeverReachesTheClipboard)
{
    g_bGameActive = 1;
    auto p = Box(0, EDIT_INPUT_PASSWORD);
    p->SetInputRange(0, 8, 0);
    Type(*p, u"secret123");
    EXPECT_EQ(BoxStr(p->GetText()), u"secret12");
    EXPECT_EQ(BoxStr(p->GetLine(0).strText), u"********");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    p->SelectAll();
    EXPECT_EQ(BoxStr(p->GetSelectText()), u"secret12");
    p->SetDataToClipboard();
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    CloseClipboard();
}

TEST_F(EditBoxTest, CopyAndPasteThroughTheClipboard)
{
    auto a = Box(0);
    a->SetText(u"copy me", -1);
    a->SafeSelect(0, 0, 4, 0);
    a->SetDataToClipboard();
    auto b = Box(0);
    RecordingEvent ev;
    b->AttachEditBoxEvent(&ev);
    b->GetClipboardData();
    EXPECT_EQ(BoxStr(b->GetText()), u"copy");
    EXPECT_EQ(ev.log, (std::vector<std::string>{"change"}));
    // A clipboard that cannot be opened changes nothing.
    plat::ClipboardTest_FailOpen(true);
    a->SafeSelect(0, 0, 7, 5);
    a->SetDataToClipboard();
    plat::ClipboardTest_FailOpen(false);
    b->GetClipboardData();
    EXPECT_EQ(BoxStr(b->GetText()), u"copycopy");

    // A block without a terminator is read to its end and no further (ASan watches the edge).
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 3 * sizeof(char16_t));
    ASSERT_NE(mem, nullptr);
    auto* units = static_cast<char16_t*>(GlobalLock(mem));
    units[0] = u'x';
    units[1] = u'y';
    units[2] = u'z';
    GlobalUnlock(mem);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    ASSERT_NE(SetClipboardData(CF_UNICODETEXT, mem), nullptr);
    CloseClipboard();
    auto c = Box(0);
    c->GetClipboardData();
    EXPECT_EQ(BoxStr(c->GetText()), u"xyz");
}

TEST_F(EditBoxTest, OneLineOperationsAndSearches)
{
    auto b = Box(0);
    b->SetText(u"hello world", -1);
    b->SetCursorInsertPos(5, 0);
    b->ReplaceCursorLeftStr(u"HI", 2, 99);
    EXPECT_EQ(BoxStr(b->GetText()), u"HI world");
    EXPECT_EQ(b->GetCursorInsertPos(), 2);
    EXPECT_EQ(b->FindRightChar(u' '), 2);
    EXPECT_EQ(b->FindLeftChar(u'H'), 0);
    CUIEditString out;
    EXPECT_EQ(BoxStr(b->GetLeftString(out, 8, 3)), u"rld");
    EXPECT_EQ(BoxStr(b->GetRightString(out, 3, 99)), u"world");
    CUIEditString ins(u"__");
    b->SafeInsertString(0, ins);
    EXPECT_EQ(BoxStr(b->GetText()), u"__HI world");
    EXPECT_EQ(b->GetCursorInsertPos(), 4);
    b->SafeDelString(0, 2);
    EXPECT_EQ(BoxStr(b->GetText()), u"HI world");
    EXPECT_EQ(wcfindFirstAfter(u"ab", 0, 0), 2);
    EXPECT_EQ(wcfindFirstBefor(nullptr, u'a', 3), -1);

    b->SetText(u"abcdef", -1);
    b->SetCursorInsertPos(2, 0);
    b->SafeInsertSelectStr(u"XYZ", 3);
    EXPECT_EQ(BoxStr(b->GetSelectText()), u"XYZc");
}

TEST_F(EditBoxTest, HyperlinksOnlyWhenSwitchedOn)
{
    auto b = Box(0);
    UIHyperlinkDesc desc;
    EXPECT_EQ(b->InsertHyperlink(desc, u"item", 4), 0);
    EXPECT_EQ(links->GetUsedNumb(), 0);
    b->OpenHyperlink(1);
    b->OpenColorCtrl(1);
    EXPECT_EQ(b->InsertHyperlink(desc, u"item", 4), 1);
    int pos = 0;
    UIHyperlinkDesc got;
    EXPECT_EQ(b->GetNextHyperlink(0, pos, got), 1);
    EXPECT_EQ(b->GetNextHyperlink(0, pos, got), 0);
}

TEST_F(EditBoxTest, ImeBindsTheSystemLibraryAndFollowsTheActiveBox)
{
    CUICtrlEditBox::InitializeImm();
    EXPECT_NE(CUICtrlEditBox::s_hDllImm32, nullptr);
    CUICtrlEditBox::UninitializeImm();
    EXPECT_EQ(CUICtrlEditBox::s_hDllImm32, nullptr);
    plat::ModuleTest_Withdraw("imm32.dll", true);
    CUICtrlEditBox::InitializeImm();
    EXPECT_EQ(CUICtrlEditBox::s_hDllImm32, nullptr);
    auto b = Box(0);
    Type(*b, u"ok");  // ASCII still typed
    EXPECT_EQ(BoxStr(b->GetText()), u"ok");
    EXPECT_FALSE(CUICtrlEditBox::StaticMsgProc(28, 0, 0));
    CUICtrlEditBox::UninitializeImm();
    plat::ModuleTest_Withdraw("imm32.dll", false);
}
// Counts the pixels of a colour (within 8 per channel) in a rectangle of the back buffer.
int CountColor(const std::vector<uint32_t>& px, int l, int t, int r, int b, uint32_t color)
{
    int n = 0;
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x) n += kvtest::ColorNear(px[size_t(y) * 640 + x], color, 8);
    return n;
}

TEST_F(EditBoxTest, TheSelectionBandLiesUnderWhiteTextAndTheCaretBlinks)
{
    IDirect3DDevice8* dev = vantor.Device();
    auto clear = [&] { dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0); };
    auto b = Box(0);
    b->SetWindowPosition(100, 100);
    b->SetText(u"WWWW", -1);
    b->SafeSelect(0, 0, 2, 0);
    drv->SetRenderPicState();
    clear();
    b->Render(0, 0);
    drv->EndBatch();
    std::vector<uint32_t> px = kvtest::ReadBackBuffer(dev);
    const UIEditNode& line = b->GetLine(0);
    const int bandL = 100 + 2 + line.nSelX, bandR = bandL + line.nSelWidth;
    const int top = 100 + b->GetTopMargin(), bottom = top + line.nBottom - line.nTop;
    EXPECT_GT(CountColor(px, bandL, top, bandR, bottom, 0xFF94A273u), 20);
    EXPECT_GT(CountColor(px, bandL, top, bandR, bottom, 0xFFFFFFFFu), 5);
    // The unselected text is drawn in the text colour, with no band.
    EXPECT_EQ(CountColor(px, bandR + 1, top, bandR + 30, bottom, 0xFF94A273u), 0);
    EXPECT_GT(CountColor(px, bandR + 1, top, bandR + 30, bottom, 0xFFE7CD7Eu), 5);

    // The caret: only the active box draws it, 300 ms shown, then hidden for over 200 ms.
    b->CancelSelect();
    b->End();
    const int cx = b->GetCursorX() + 100 - 2, cy = b->GetCursorY() + 100;
    auto caret = [&]
    {
        clear();
        b->Render(0, 0);
        drv->EndBatch();
        return CountColor(kvtest::ReadBackBuffer(dev), cx, cy, cx + 10, cy + FontH(), 0xFFFFFFFFu);
    };
    plat::FreezeClock();
    CUICtrlEditBox::s_bCaretVisible = 1;
    CUICtrlEditBox::s_dwCaretShowTick = GetTickCount();
    EXPECT_EQ(caret(), 0);  // not the active box
    b->ActiveEditBox();
    EXPECT_GT(caret(), 3);
    plat::AdvanceClock(299);
    EXPECT_GT(caret(), 3);
    plat::AdvanceClock(1);
    EXPECT_EQ(caret(), 0);  // hidden
    plat::AdvanceClock(200);
    EXPECT_EQ(caret(), 0);
    plat::AdvanceClock(1);
    EXPECT_EQ(caret(), 0);  // visible from the next frame
    EXPECT_GT(caret(), 3);
    // With a selection the caret takes the inverse of the band colour.
    b->SafeSelect(0, 0, 4, 2);
    clear();
    b->Render(0, 0);
    drv->EndBatch();
    px = kvtest::ReadBackBuffer(dev);
    const int sx = b->GetCursorX() + 100 - 2, sy = b->GetCursorY() + 100;
    EXPECT_GT(CountColor(px, sx, sy, sx + 10, sy + FontH(), 0xFF6B5D8Cu), 3);
    plat::ThawClock();
}
TEST_F(EditBoxTest, ALinkTakesTheColourOfItsRecordAndTheCallbackIsRemovedAfterwards)
{
    IDirect3DDevice8* dev = vantor.Device();
    auto b = Box(0);
    b->SetWindowPosition(100, 100);
    b->OpenHyperlink(1);
    UIHyperlinkDesc green;
    green.dwLinkColor = 0xFF00FF00u;
    ASSERT_EQ(b->InsertHyperlink(green, u"WWWW", 4), 1);
    UIHyperlinkDesc plain;
    ASSERT_EQ(b->InsertHyperlink(plain, u"WWWW", 4), 1);
    drv->SetRenderPicState();
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    b->Render(0, 0);
    drv->EndBatch();
    const std::vector<uint32_t> px = kvtest::ReadBackBuffer(dev);
    const int top = 100 + b->GetTopMargin(), bottom = top + FontH();
    EXPECT_GT(CountColor(px, 100, top, 300, bottom, 0xFF00FF00u), 5);  // the record's colour
    EXPECT_GT(CountColor(px, 100, top, 300, bottom, 0xFFFF0000u), 5);  // the box's link colour
    EXPECT_EQ(drv->GetFontInfo()->pfnLinkColor, nullptr);

    // The font renderer's question: a coloured record answers, others and unknown ids do not.
    CHyperlinkRenderAttrib attrib;
    const uint32_t blue = links->CreateHyperlink(), none = links->CreateHyperlink();
    links->GetHyperlinkDesc(blue)->dwLinkColor = 0xFF0000FFu;
    EXPECT_EQ(CUIHyperlinkMng::FillLinkRenderAttrib(blue, attrib), 1);
    EXPECT_EQ(attrib.m_dwColor, 0xFF0000FFu);
    EXPECT_EQ(attrib.m_bNoUnderline, 0);
    EXPECT_EQ(CUIHyperlinkMng::FillLinkRenderAttrib(none, attrib), 0);
    EXPECT_EQ(CUIHyperlinkMng::FillLinkRenderAttrib(1029, attrib), 0);
}

TEST_F(EditBoxTest, ShowItemNumbSumsTheBottomsFromTheLineAbove)
{
    auto b = Box(1);
    b->SetText(u"a\r\nb\r\nc\r\nd\r\ne\r\nf", -1);
    ASSERT_GE(b->GetLineCount(), 4);
    // Bottoms grow line by line, so from line 0 the sum passes the 100-pixel height at the
    // first line whose running total of bottoms exceeds it.
    int sum = 0, expect = 0;
    for (int i = 0; i < b->GetLineCount(); ++i)
        if ((sum += b->GetLine(i).nBottom) > 100)
        {
            expect = i;
            break;
        }
    ASSERT_GT(expect, 0);
    EXPECT_EQ(b->GetShowItemNumb(0), expect);
    EXPECT_EQ(b->GetShowItemNumb(b->GetLineCount() - 1), b->GetLineCount() - 1);  // its own bottom plus the one above
    EXPECT_EQ(b->GetShowItemNumb(-1), 0);
    EXPECT_EQ(b->GetShowItemNumb(b->GetLineCount()), 0);
    auto one = Box(0);
    one->SetText(u"x", -1);
    EXPECT_EQ(one->GetShowItemNumb(0), 0);  // never exceeds
}

// A module manager without modules, for the main window.
class WindowOnlyModuleMng : public CModuleMng
{
public:
    CModule* GetModule(ENUM_MODULE_STATE) override { return nullptr; }
};

TEST_F(EditBoxTest, TheImeIsOpenOnlyWhileAnEditBoxIsActive)
{
    const CPathMng savedPaths = g_PathMng;
    plat::ImmTest_Reset();
    {
        WindowOnlyModuleMng mng;
        const HWND window = reinterpret_cast<HWND>(uintptr_t(0x700));
        mng.SetMainWnd(window);
        CUICtrlEditBox::InitializeImm();
        CUICtrlEditBox::StaticOnCreateDevice();
        ASSERT_NE(CUICtrlEditBox::s_hImcDef, nullptr);
        auto b = Box(0);
        b->ActiveEditBox();
        CUICtrlEditBox::StaticMsgProc(WM_CHAR, 0, 0);
        EXPECT_EQ(ImmGetContext(window), CUICtrlEditBox::s_hImcCur);
        EXPECT_TRUE(ImmGetOpenStatus(CUICtrlEditBox::s_hImcCur));
        // Focus leaves the box: a null context for the window on the next message.
        CUIWndBase::s_pEditBox = nullptr;
        CUICtrlEditBox::StaticMsgProc(WM_CHAR, 0, 0);
        EXPECT_EQ(ImmGetContext(window), nullptr);
        // No change, no update; activation (28) updates again.
        ImmAssociateContext(window, CUICtrlEditBox::s_hImcDef);
        CUICtrlEditBox::StaticMsgProc(WM_CHAR, 0, 0);
        EXPECT_NE(ImmGetContext(window), nullptr);
        CUICtrlEditBox::StaticMsgProc(28, 0, 0);
        EXPECT_EQ(ImmGetContext(window), nullptr);
        CUICtrlEditBox::UninitializeImm();
    }
    plat::ImmTest_Reset();
    g_PathMng = savedPaths;
}

TEST_F(EditBoxTest, ADoubleByteCharacterArrivesAsAWideStringPointer)
{
    auto b = Box(0);
    RecordingEvent ev;
    b->AttachEditBoxEvent(&ev);
    b->ActiveEditBox();
    // What the UI core hands over for a lead and trail byte pair: a wide-string pointer.
    const std::u16string han = quillet::GbkToUtf16("\xD6\xD0");
    b->SetWindowData(WM_IME_COMPOSITION, reinterpret_cast<uintptr_t>(han.c_str()));
    EXPECT_EQ(BoxStr(b->GetText()), han);
    EXPECT_EQ(ev.log, (std::vector<std::string>{"imebefore 271", "imeafter 271", "change"}));
}
// The distinct link ids of a line, in order.
std::vector<DWORD> LinkIDs(const UIEditNode& line)
{
    std::vector<DWORD> ids;
    for (int i = 0; i < line.UnitCount(); ++i)
        if (line.Unit(i).nType == EDIT_UNIT_HYPERLINK && (ids.empty() || ids.back() != line.Unit(i).dwData))
            ids.push_back(line.Unit(i).dwData);
    return ids;
}

TEST_F(EditBoxTest, PastedLinksAreFreshCopiesOfTheCopiedLink)
{
    auto a = Box(0);
    a->SetCtrlInfo(1, 0, 1);
    UIHyperlinkDesc desc;
    desc.bUsed = 1;
    ASSERT_EQ(a->InsertHyperlink(desc, u"sword", 5), 1);
    const std::vector<DWORD> original = LinkIDs(a->GetLine(0));
    ASSERT_EQ(original.size(), 1u);
    a->SelectAll();
    a->SetDataToClipboard();
    auto b = Box(0);
    b->SetCtrlInfo(1, 0, 1);
    b->GetClipboardData();
    b->GetClipboardData();
    const std::vector<DWORD> pasted = LinkIDs(b->GetLine(0));
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_NE(pasted[0], pasted[1]);
    EXPECT_NE(pasted[0], original[0]);
    EXPECT_NE(pasted[1], original[0]);
    EXPECT_NE(links->GetHyperlinkDesc(pasted[0]), nullptr);
    // Ctrl+C without a selection leaves the clipboard as it was.
    a->CancelSelect();
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    a->SetDataToClipboard();
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    CloseClipboard();
}

TEST_F(EditBoxTest, APictureCodeNeedsTwelveFreeCharactersAndMovesAsOneUnit)
{
    kvtest::GfxFileDesc desc;
    kvtest::GfxFrameDesc frame;
    frame.height = 20;
    desc.frames.push_back(frame);
    desc.gfx.push_back(kvtest::GfxEntry{1, 0, 1});
    const std::vector<uint8_t> bytes = kvtest::GfxFileBytes(desc);
    CUIGfxMng gfx;
    ASSERT_EQ(gfx.LoadFromBytes(bytes.data(), bytes.size()), 1);
    auto b = Box(0);
    EXPECT_EQ(b->InsertNewGfx(1), 0);  // pictures off
    b->OpenGfx(1);
    b->SetInputRange(0, 20, 0);
    b->SafeInsert(u"abcdefghi", -1);  // 9 used: 11 free
    EXPECT_EQ(b->InsertNewGfx(1), 0);
    b->Left();
    b->Del();  // 8 used: 12 free
    EXPECT_EQ(b->InsertNewGfx(1), 1);
    EXPECT_EQ(b->GetTextLeng(), 20);
    b->End();
    b->BackSpace();  // the whole code goes
    EXPECT_EQ(BoxStr(b->GetText()), u"abcdefgh");
}
TEST_F(EditBoxTest, LinkMarkersAreRemovedButEscapedAmpersandsStay)
{
    struct Case
    {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"a&<0012sword&>b", u"aswordb"},
        {u"x&&<y&&>", u"x&&<y&&>"},
        {u"&<00", u""},
    };
    for (const Case& c : cases)
    {
        CUIEditString s(c.in);
        TestEditBox::DelHyperlink(s);
        EXPECT_EQ(BoxStr(s), std::u16string(c.out));
    }
}
}  // namespace

namespace
{
TEST_F(EditBoxTest, AnAttachedScrollBarMirrorsTheVerticalOffset)
{
    auto b = Box(1);
    CUICtrlScrollBar bar;
    b->AttachBar(&bar);
    for (int i = 0; i < 12; ++i)
    {
        b->SafeInsert(u"line", -1);
        b->InsertEnter();
    }
    const int n = b->GetLineCount();
    ASSERT_GT(n, 3);
    b->SetWindowSize(200, 40);  // a box shorter than its lines
    const int last = b->GetLine(n - 1).nBottom;
    b->UpdateScrollBarRange();
    EXPECT_EQ(bar.GetMaxVal(), last - 40);
    EXPECT_EQ(bar.GetStep(), b->LineGap() + 16);
    struct Case
    {
        int asked, hide;
    };
    for (const Case c : {Case{-5, 0}, Case{1 << 20, last + 2 * b->GetTopMargin() - 40}, Case{20, 20}})
    {
        b->SetHideHeight(c.asked);
        EXPECT_EQ(b->GetHideHeight(), c.hide) << c.asked;
        EXPECT_EQ(bar.GetShowNumb(), std::min<long>(c.hide, bar.GetMaxVal())) << c.asked;
        // The top line is the one before the first line starting below the offset.
        const int top = b->GetTopLine();
        if (top > 0)
        {
            EXPECT_LE(b->GetLine(top).nTop, c.hide);
        }
        if (top + 1 < n)
        {
            EXPECT_GT(b->GetLine(top + 1).nTop, c.hide);
        }
    }
}
}  // namespace
