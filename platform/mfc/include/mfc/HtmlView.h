#pragma once
// CHtmlView: a child window that shows a page's text.
//
// The subset: Navigate2 loads a local page (a path, or a "file:" address) and shows its text
// content in black on white with word breaks: tags are dropped, <br>, <p>, <div>, <li>,
// <tr> and <h1>-<h6> end lines, the contents of <script>, <style> and <head> are skipped,
// runs of white space become one space and &amp; &lt; &gt; &quot; &#39; &nbsp; and decimal
// character references below 128 are decoded; the page's bytes are taken as GBK text. Any
// other address (http, https, ...) is handed to the desktop's browser: `xdg-open` started
// through posix_spawn with the address as its one argument (no shell); headless, the address
// is only recorded (GetExternalOpens). A page that cannot be read shows "This page cannot be
// shown." and "<name> was not found.", the name being the page's path within the help root
// (the home page's folder), or its file name alone outside it: never the folders above.
// GoBack, GoForward, GoHome and Refresh walk a history of the addresses shown; the home
// address is the first one shown unless SetHomeAddress gives another.
//
// Links: the text of <a href="..."> is drawn blue and underlined, and a left button released
// over it (pressed over the same link, or pressed elsewhere) follows it. A relative address is
// taken from the page's folder; the result is normalised ("." and ".." resolved, %XX decoded,
// "#..." and "?..." dropped) and followed in the view only when it stays in the help root (the
// home page's folder); any other local address is refused: the page stays and the refusal is
// written to the debugger output. http, https and mailto addresses go to the desktop's
// browser; other schemes are refused the same way. A page keeps at most kMaxLinks links with
// addresses of at most kMaxLinkAddress bytes; further ones are shown as plain text. Lines
// wrap at spaces (a word wider than the view is cut between characters); there is no
// scrolling, so text below the view is neither drawn nor clickable.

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

    static constexpr size_t kMaxLinks = 4096;
    static constexpr size_t kMaxLinkAddress = 2048;
    // A link of the shown text: its bytes [begin, end) and its address as the page gives it.
    struct Link
    {
        size_t begin = 0;
        size_t end = 0;
        std::string href;
    };
    // The page's text content as the view shows it, with its links when asked.
    static std::string PageText(const std::string& html, std::vector<Link>* links = nullptr);

    enum class LinkTarget
    {
        None,      // the same page (a bare "#..."), nothing to do
        Page,      // a local page inside the root: `address` is its normalised path
        External,  // http, https or mailto: handed to the desktop's browser
        Refused,   // leaves the root, or a scheme not followed
    };
    // Where a link of the page at `page` leads, with local pages kept inside `root`.
    static LinkTarget ResolveLink(const std::string& page, const std::string& root, const std::string& href,
                                  std::string* address);

    const std::vector<Link>& GetLinks() const { return m_links; }
    // The rectangles (client coordinates) where link `index` is drawn; one per piece.
    std::vector<RECT> GetLinkRects(size_t index);
    // The link drawn at the client point, -1 for none.
    int LinkAt(POINT point);
    // Follows link `index` as a click does; false when nothing was followed.
    bool FollowLink(size_t index);
    // The last link address refused, empty for none.
    const std::string& GetRefusedLink() const { return m_refused; }

protected:
    void OnPaint() override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnLButtonUp(UINT flags, POINT point) override;

private:
    // A piece of the shown text laid out on one line: bytes [begin, end), link -1 for none.
    struct Piece
    {
        RECT rect;
        size_t begin;
        size_t end;
        int link;
    };
    void Show(const std::string& address);
    bool OpenExternally(const std::string& address);
    // Lays the text out for the current client size (kept until the text or the size changes).
    const std::vector<Piece>& Layout();
    RECT TextArea();

    std::vector<std::string> m_history;
    size_t m_at = 0;
    std::string m_current;
    std::string m_home;
    std::string m_text;
    std::vector<Link> m_links;
    std::vector<Piece> m_pieces;
    RECT m_laidOutIn{};
    bool m_laidOut = false;
    int m_pressedLink = -2;  // -2: no press seen in the view
    std::string m_refused;
};
