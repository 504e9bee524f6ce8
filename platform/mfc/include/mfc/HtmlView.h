#pragma once
// CHtmlView: a child window that shows a page's text.
//
// The subset: Navigate2 loads a local page (a path, or a "file:" address) and shows its text
// content in black on white with word breaks: tags are dropped, <br>, <p>, <div>, <li>,
// <tr> and <h1>-<h6> end lines, the contents of <script>, <style> and <head> are skipped,
// runs of white space become one space and &amp; &lt; &gt; &quot; &#39; &nbsp; and decimal
// character references below 128 are decoded; the page's bytes are taken as GBK text. Links
// are shown as their text and are not followed by clicks. Any other address (http, https, ...) is handed to the
// desktop's browser: `xdg-open` started through posix_spawn with the address as its one
// argument (no shell); headless, the address is only recorded (GetExternalOpens). A page
// that cannot be read shows its address and "(not found)". GoBack, GoForward, GoHome and
// Refresh walk a history of the addresses shown; the home address is the first one shown
// unless SetHomeAddress gives another.

#include <string>
#include <vector>

#include "mfc/Wnd.h"

inline constexpr UINT AFX_IDW_PANE_FIRST = 59648;

class CHtmlView : public CWnd
{
public:
    BOOL Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

    void Navigate2(LPCSTR url, DWORD flags = 0, LPCSTR targetFrame = nullptr, LPCSTR headers = nullptr,
                   LPVOID postData = nullptr, DWORD postDataLen = 0);
    void GoBack();
    void GoForward();
    void GoHome();
    void Refresh();
    void SetHomeAddress(const std::string& address) { m_home = address; }

    const std::string& GetLocationURL() const { return m_current; }
    // The text shown (GBK), lines separated by '\n'.
    const std::string& GetShownText() const { return m_text; }
    const std::vector<std::string>& GetHistory() const { return m_history; }
    static std::vector<std::string>& GetExternalOpens();
    // The page's text content as the view shows it.
    static std::string PageText(const std::string& html);

protected:
    void OnPaint() override;

private:
    void Show(const std::string& address);
    bool OpenExternally(const std::string& address);

    std::vector<std::string> m_history;
    size_t m_at = 0;
    std::string m_current;
    std::string m_home;
    std::string m_text;
};
