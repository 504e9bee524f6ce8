#include "mfc/HtmlView.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>

#include "mfc/Dc.h"
#include "win32/whole_file.h"
#include "win32ui/sdl_window.h"

extern char** environ;

namespace
{
bool HtmlStartsWith(const std::string& s, size_t at, const char* word)
{
    const size_t n = std::strlen(word);
    if (at + n > s.size()) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[at + i])) != word[i]) return false;
    return true;
}

// The lower-case name of the tag that starts at `at` ('<'), without '/'.
std::string HtmlTagName(const std::string& s, size_t at, bool* closing)
{
    size_t i = at + 1;
    *closing = i < s.size() && s[i] == '/';
    if (*closing) ++i;
    std::string name;
    while (i < s.size() && std::isalnum(static_cast<unsigned char>(s[i])))
        name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(s[i++]))));
    return name;
}

bool HtmlEndsLine(const std::string& tag)
{
    static const char* const kBreaks[] = {"br", "p", "div", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6", "title"};
    for (const char* b : kBreaks)
        if (tag == b) return true;
    return false;
}

// A local page's file, or empty for an address of another kind.
std::string HtmlLocalPath(const std::string& address)
{
    if (HtmlStartsWith(address, 0, "file:///")) return address.substr(8);
    if (HtmlStartsWith(address, 0, "file://")) return address.substr(7);
    if (HtmlStartsWith(address, 0, "file:")) return address.substr(5);
    const size_t colon = address.find(':');
    const size_t slash = address.find_first_of("/\\");
    if (colon != std::string::npos && colon > 1 && (slash == std::string::npos || colon < slash)) return {};
    return address;
}
}  // namespace

std::string CHtmlView::PageText(const std::string& html)
{
    static const struct
    {
        const char* name;
        char ch;
    } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}, {"&nbsp;", ' '}};
    std::string out;
    bool space = false;
    auto put = [&](char c)
    {
        if (c == '\n')
        {
            while (!out.empty() && out.back() == ' ') out.pop_back();
            if (!out.empty() && out.back() != '\n') out.push_back('\n');
            space = false;
            return;
        }
        if (c == ' ' || c == '\t' || c == '\r')
        {
            space = !out.empty() && out.back() != '\n';
            return;
        }
        if (space) out.push_back(' ');
        space = false;
        out.push_back(c);
    };
    for (size_t i = 0; i < html.size();)
    {
        const char c = html[i];
        if (c == '<')
        {
            if (HtmlStartsWith(html, i, "<!--"))
            {
                const size_t end = html.find("-->", i + 4);
                i = end == std::string::npos ? html.size() : end + 3;
                continue;
            }
            bool closing = false;
            const std::string tag = HtmlTagName(html, i, &closing);
            const size_t end = html.find('>', i);
            i = end == std::string::npos ? html.size() : end + 1;
            if (!closing && (tag == "script" || tag == "style" || tag == "head"))
            {
                const std::string close = "</" + tag;
                size_t j = i;
                while (j < html.size() && !HtmlStartsWith(html, j, close.c_str())) ++j;
                const size_t after = html.find('>', j);
                i = after == std::string::npos ? html.size() : after + 1;
                continue;
            }
            if (HtmlEndsLine(tag)) put('\n');
            continue;
        }
        if (c == '&')
        {
            bool decoded = false;
            for (const auto& e : kEntities)
                if (HtmlStartsWith(html, i, e.name))
                {
                    put(e.ch == ' ' ? '\x01' : e.ch);
                    if (e.ch == ' ') out.back() = ' ';
                    i += std::strlen(e.name);
                    decoded = true;
                    break;
                }
            if (!decoded && i + 2 < html.size() && html[i + 1] == '#')
            {
                size_t j = i + 2;
                int value = 0;
                while (j < html.size() && std::isdigit(static_cast<unsigned char>(html[j])) && value < 1000)
                    value = value * 10 + (html[j++] - '0');
                if (j < html.size() && html[j] == ';' && value > 31 && value < 128)
                {
                    put(static_cast<char>(value));
                    i = j + 1;
                    decoded = true;
                }
            }
            if (decoded) continue;
        }
        put(c == '\n' ? ' ' : c);
        ++i;
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

std::vector<std::string>& CHtmlView::GetExternalOpens()
{
    static std::vector<std::string> opens;
    return opens;
}

BOOL CHtmlView::Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!className) className = AfxRegisterWndClass(0, LoadCursorA(nullptr, IDC_ARROW), GetStockObject(WHITE_BRUSH));
    return CWnd::Create(className, title, style, rect, parent, id);
}

bool CHtmlView::OpenExternally(const std::string& address)
{
    GetExternalOpens().push_back(address);
    if (plat::IsHeadlessVideo()) return true;
    static std::vector<pid_t> started;  // reaped once they end
    std::erase_if(started, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    char program[] = "xdg-open";
    std::string argument = address;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
    started.push_back(pid);
    return true;
}

void CHtmlView::Show(const std::string& address)
{
    m_current = address;
    const std::string path = HtmlLocalPath(address);
    std::string html;
    if (path.empty())
        m_text = address;
    else if (plat::wholefile::ReadAll(path, html))
        m_text = PageText(html);
    else
        m_text = address + "\n(not found)";
    if (m_hWnd) Invalidate();
}

void CHtmlView::Navigate2(LPCSTR url, DWORD, LPCSTR, LPCSTR, LPVOID, DWORD)
{
    if (!url || !*url) return;
    const std::string address = url;
    if (HtmlLocalPath(address).empty())
    {
        OpenExternally(address);
        return;
    }
    if (m_history.empty())
        m_at = 0;
    else
    {
        m_history.resize(m_at + 1);
        ++m_at;
    }
    m_history.push_back(address);
    if (m_home.empty()) m_home = address;
    Show(address);
}

void CHtmlView::GoBack()
{
    if (m_at == 0 || m_history.empty()) return;
    Show(m_history[--m_at]);
}

void CHtmlView::GoForward()
{
    if (m_at + 1 >= m_history.size()) return;
    Show(m_history[++m_at]);
}

void CHtmlView::GoHome()
{
    if (!m_home.empty()) Navigate2(m_home.c_str());
}

void CHtmlView::Refresh()
{
    if (!m_current.empty()) Show(m_current);
}

void CHtmlView::OnPaint()
{
    CPaintDC dc(this);
    if (!dc.m_hDC) return;
    RECT client{};
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    RECT text{client.left + 4, client.top + 4, client.right - 4, client.bottom - 4};
    dc.SelectObject(GetStockObject(SYSTEM_FONT));
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(m_text.c_str(), -1, &text, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}
