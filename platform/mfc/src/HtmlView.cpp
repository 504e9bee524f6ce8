#include "mfc/HtmlView.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <unordered_map>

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

bool HtmlIsDrive(const std::string& s, size_t at)
{
    return at + 1 < s.size() && std::isalpha(static_cast<unsigned char>(s[at])) && s[at + 1] == ':';
}

// A local page's file, or empty for an address of another kind.
std::string HtmlLocalPath(const std::string& address)
{
    if (HtmlStartsWith(address, 0, "file:///")) return HtmlIsDrive(address, 8) ? address.substr(8) : address.substr(7);
    if (HtmlStartsWith(address, 0, "file://")) return address.substr(7);
    if (HtmlStartsWith(address, 0, "file:")) return address.substr(5);
    const size_t colon = address.find(':');
    const size_t slash = address.find_first_of("/\\");
    if (colon != std::string::npos && colon > 1 && (slash == std::string::npos || colon < slash)) return {};
    return address;
}
bool HtmlSeparator(char c)
{
    return c == '/' || c == '\\';
}

// The folder part of a path (up to its last separator), empty for none.
std::string HtmlFolderOf(const std::string& path)
{
    const size_t at = path.find_last_of("/\\");
    return at == std::string::npos ? std::string() : path.substr(0, at);
}

// Splits the path on '/' and '\\' and resolves "." and ".."; false when ".." climbs above
// its start. `absolute`: it began with a separator.
bool HtmlPathParts(const std::string& path, std::vector<std::string>* parts, bool* absolute)
{
    parts->clear();
    *absolute = !path.empty() && HtmlSeparator(path[0]);
    size_t at = 0;
    while (at <= path.size())
    {
        size_t end = at;
        while (end < path.size() && !HtmlSeparator(path[end])) ++end;
        const std::string part = path.substr(at, end - at);
        if (part == "..")
        {
            if (parts->empty()) return false;
            parts->pop_back();
        }
        else if (!part.empty() && part != ".")
            parts->push_back(part);
        at = end + 1;
    }
    return true;
}

std::string HtmlJoinParts(const std::vector<std::string>& parts, bool absolute)
{
    std::string out = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
    return out;
}

// How a page is named to the reader: its path within the root folder, or its file name alone
// when it lies elsewhere; never the folders above the root.
std::string HtmlShownName(const std::string& path, const std::string& root)
{
    std::vector<std::string> target, base;
    bool targetAbsolute = false, baseAbsolute = false;
    if (!HtmlPathParts(path, &target, &targetAbsolute) || target.empty()) return {};
    if (!root.empty() && HtmlPathParts(root, &base, &baseAbsolute) && targetAbsolute == baseAbsolute &&
        target.size() > base.size() && std::equal(base.begin(), base.end(), target.begin()))
        return HtmlJoinParts(std::vector<std::string>(target.begin() + std::ptrdiff_t(base.size()), target.end()),
                             false);
    return target.back();
}

int HtmlHexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// %XX decoded; false for a control character (decoded or not).
bool HtmlPercentDecode(const std::string& in, std::string* out)
{
    out->clear();
    for (size_t i = 0; i < in.size(); ++i)
    {
        char c = in[i];
        if (c == '%' && i + 2 < in.size() && HtmlHexDigit(in[i + 1]) >= 0 && HtmlHexDigit(in[i + 2]) >= 0)
        {
            c = static_cast<char>(HtmlHexDigit(in[i + 1]) * 16 + HtmlHexDigit(in[i + 2]));
            i += 2;
        }
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
        out->push_back(c);
    }
    return true;
}

// The scheme of an address ("http", ...) in lower case, empty for a path.
std::string HtmlScheme(const std::string& address)
{
    std::string scheme;
    for (char c : address)
    {
        if (c == ':') return scheme.size() > 1 ? scheme : std::string();
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
        scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return {};
}

// The href attribute of an <a ...> tag: entities decoded, tabs and line ends dropped,
// spaces trimmed; false without one, or for an empty or over-long one.
bool HtmlHref(std::string_view tag, std::string* href)
{
    size_t k = 2;  // past "<a"
    const size_t n = tag.size();
    auto blank = [&](size_t at) { return at < n && std::isspace(static_cast<unsigned char>(tag[at])); };
    while (k < n && tag[k] != '>')
    {
        if (blank(k) || tag[k] == '/')
        {
            ++k;
            continue;
        }
        const size_t nameStart = k;
        while (k < n && !blank(k) && tag[k] != '=' && tag[k] != '>' && tag[k] != '/') ++k;
        const std::string_view name = tag.substr(nameStart, k - nameStart);
        if (name.empty())
        {
            ++k;
            continue;
        }
        while (blank(k)) ++k;
        std::string_view value;
        if (k < n && tag[k] == '=')
        {
            ++k;
            while (blank(k)) ++k;
            if (k < n && (tag[k] == '"' || tag[k] == '\''))
            {
                const char quote = tag[k++];
                const size_t valueStart = k;
                while (k < n && tag[k] != quote && tag[k] != '>') ++k;
                value = tag.substr(valueStart, k - valueStart);
                if (k < n && tag[k] == quote) ++k;
            }
            else
            {
                const size_t valueStart = k;
                while (k < n && !blank(k) && tag[k] != '>') ++k;
                value = tag.substr(valueStart, k - valueStart);
            }
        }
        if (name.size() != 4 || !HtmlStartsWith(std::string(name), 0, "href")) continue;
        if (value.size() > CHtmlView::kMaxLinkAddress * 2) return false;
        static const struct
        {
            const char* name;
            char ch;
        } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
        const std::string raw(value);
        std::string out;
        for (size_t i = 0; i < raw.size();)
        {
            bool decoded = false;
            for (const auto& e : kEntities)
                if (raw.compare(i, std::strlen(e.name), e.name) == 0)
                {
                    out.push_back(e.ch);
                    i += std::strlen(e.name);
                    decoded = true;
                    break;
                }
            if (decoded) continue;
            if (raw[i] != '\t' && raw[i] != '\r' && raw[i] != '\n') out.push_back(raw[i]);
            ++i;
        }
        const size_t first = out.find_first_not_of(' ');
        if (first == std::string::npos) return false;
        out = out.substr(first, out.find_last_not_of(' ') - first + 1);
        if (out.size() > CHtmlView::kMaxLinkAddress) return false;
        *href = std::move(out);
        return true;
    }
    return false;
}
}  // namespace

std::string CHtmlView::PageText(const std::string& html, std::vector<Link>* links)
{
    static const struct
    {
        const char* name;
        char ch;
    } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}, {"&nbsp;", ' '}};
    std::string out;
    bool space = false;
    bool open = false;  // the last link is still open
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
            const size_t tagStart = i;
            i = end == std::string::npos ? html.size() : end + 1;
            if (tag == "a" && links)
            {
                if (open)
                {
                    links->back().end = out.size();
                    open = false;
                }
                std::string href;
                if (!closing && links->size() < kMaxLinks &&
                    HtmlHref(std::string_view(html).substr(tagStart, i - tagStart), &href))
                {
                    links->push_back(Link{out.size(), out.size(), std::move(href)});
                    open = true;
                }
                continue;
            }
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
    if (links)
    {
        if (open) links->back().end = out.size();
        // Spans hold the link's own characters only: no white space at either end.
        std::erase_if(*links,
                      [&out](Link& link)
                      {
                          link.end = std::min(link.end, out.size());
                          link.begin = std::min(link.begin, link.end);
                          while (link.begin < link.end && (out[link.begin] == ' ' || out[link.begin] == '\n'))
                              ++link.begin;
                          while (link.end > link.begin && (out[link.end - 1] == ' ' || out[link.end - 1] == '\n'))
                              --link.end;
                          return link.begin == link.end;
                      });
    }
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
    if (address.empty() || address[0] == '-') return false;  // never taken for an option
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
    m_links.clear();
    m_laidOut = false;
    m_pressedLink = -2;
    const std::string path = HtmlLocalPath(address);
    std::string html;
    if (path.empty())
        m_text = address;
    else if (plat::wholefile::ReadAll(path, html))
        m_text = PageText(html, &m_links);
    else
    {
        const std::string home = HtmlLocalPath(m_home);
        m_text = "This page cannot be shown.\n" + HtmlShownName(path, HtmlFolderOf(home.empty() ? path : home)) +
                 " was not found.";
    }
    if (m_hWnd) Invalidate();
}

CHtmlView::LinkTarget CHtmlView::ResolveLink(const std::string& page, const std::string& root, const std::string& href,
                                             std::string* address)
{
    address->clear();
    if (href.empty() || href[0] == '#') return LinkTarget::None;
    const std::string scheme = HtmlScheme(href);
    std::string local;
    if (scheme == "http" || scheme == "https" || scheme == "mailto")
    {
        for (char c : href)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return LinkTarget::Refused;
        *address = href;
        return LinkTarget::External;
    }
    if (scheme == "file")
        local = HtmlLocalPath(href);
    else if (!scheme.empty())
        return LinkTarget::Refused;
    else
        local = href;
    local = local.substr(0, local.find_first_of("?#"));
    std::string decoded;
    if (local.empty() || !HtmlPercentDecode(local, &decoded)) return LinkTarget::Refused;
    const bool fromRoot = HtmlSeparator(decoded[0]) || HtmlIsDrive(decoded, 0);
    const std::string folder = HtmlFolderOf(page);
    const std::string joined = fromRoot || folder.empty() ? decoded : folder + "/" + decoded;
    std::vector<std::string> target, base;
    bool targetAbsolute = false, baseAbsolute = false;
    if (!HtmlPathParts(joined, &target, &targetAbsolute) || !HtmlPathParts(root, &base, &baseAbsolute) ||
        targetAbsolute != baseAbsolute || target.size() <= base.size() ||
        !std::equal(base.begin(), base.end(), target.begin()))
        return LinkTarget::Refused;
    *address = HtmlJoinParts(target, targetAbsolute);
    return LinkTarget::Page;
}

bool CHtmlView::FollowLink(size_t index)
{
    if (index >= m_links.size()) return false;
    const std::string href = m_links[index].href;  // showing another page replaces the links
    const std::string page = HtmlLocalPath(m_current);
    const std::string home = HtmlLocalPath(m_home);
    std::string address;
    switch (ResolveLink(page, HtmlFolderOf(home.empty() ? page : home), href, &address))
    {
        case LinkTarget::None:
            return false;
        case LinkTarget::Page:
            Navigate2(address.c_str());
            return true;
        case LinkTarget::External:
            return OpenExternally(address);
        case LinkTarget::Refused:
            break;
    }
    m_refused = href;
    OutputDebugStringA(("CHtmlView: link refused <" + href + ">\n").c_str());
    return false;
}

RECT CHtmlView::TextArea()
{
    RECT client{};
    if (m_hWnd) GetClientRect(&client);
    return RECT{client.left + 4, client.top + 4, client.right - 4, client.bottom - 4};
}

const std::vector<CHtmlView::Piece>& CHtmlView::Layout()
{
    const RECT area = TextArea();
    if (m_laidOut && area.left == m_laidOutIn.left && area.top == m_laidOutIn.top && area.right == m_laidOutIn.right &&
        area.bottom == m_laidOutIn.bottom)
        return m_pieces;
    m_pieces.clear();
    m_laidOut = true;
    m_laidOutIn = area;
    const size_t n = m_text.size();
    HDC dc = n ? CreateCompatibleDC(nullptr) : nullptr;
    if (!dc) return m_pieces;
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    std::vector<int> linkOf(n, -1);
    for (size_t l = 0; l < m_links.size(); ++l)
        for (size_t i = m_links[l].begin; i < m_links[l].end && i < n; ++i) linkOf[i] = int(l);
    auto byte = [this](size_t i) { return static_cast<unsigned char>(m_text[i]); };
    // A GBK character's bytes: two for a lead and trail byte of the same link.
    auto charLen = [&](size_t i) -> size_t
    {
        if (byte(i) >= 0x81 && byte(i) <= 0xFE && i + 1 < n && byte(i + 1) >= 0x40 && byte(i + 1) <= 0xFE &&
            byte(i + 1) != 0x7F && linkOf[i + 1] == linkOf[i])
            return 2;
        return 1;
    };
    std::unordered_map<unsigned, int> widths;
    auto charWidth = [&](size_t i, size_t len) -> int
    {
        const unsigned key = len == 2 ? (byte(i) << 8 | byte(i + 1)) : byte(i);
        auto [it, added] = widths.try_emplace(key, 0);
        if (added)
        {
            RECT r{0, 0, 0, 0};
            DrawTextA(dc, m_text.data() + i, int(len), &r, DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX | DT_CALCRECT);
            it->second = int(r.right);
        }
        return it->second;
    };
    RECT cell{0, 0, 0, 0};
    const int lineHeight = std::max(1, DrawTextA(dc, "A", 1, &cell, DT_SINGLELINE | DT_NOCLIP | DT_CALCRECT));
    const int left = int(area.left), right = std::max(int(area.right), left + 1);
    int x = left, y = int(area.top);
    size_t i = 0;
    // Only what can be seen is laid out: nothing below the area is drawn or clicked.
    while (i < n && y < int(area.bottom))
    {
        const char c = m_text[i];
        if (c == '\n')
        {
            x = left;
            y += lineHeight;
            ++i;
            continue;
        }
        if (c == ' ')
        {
            if (x > left)
            {
                const int w = charWidth(i, 1);
                if (linkOf[i] >= 0) m_pieces.push_back(Piece{RECT{x, y, x + w, y + lineHeight}, i, i + 1, linkOf[i]});
                x += w;
            }
            ++i;
            continue;
        }
        // A word: up to a space, a line end or where a link starts or ends.
        size_t j = i;
        int w = 0;
        while (j < n && m_text[j] != ' ' && m_text[j] != '\n' && linkOf[j] == linkOf[i])
        {
            const size_t len = charLen(j);
            w += charWidth(j, len);
            j += len;
        }
        if (x > left && x + w > right)
        {
            while (!m_pieces.empty() && m_pieces.back().rect.top == y && m_text[m_pieces.back().begin] == ' ')
                m_pieces.pop_back();
            x = left;
            y += lineHeight;
        }
        // A word wider than the line is cut between characters.
        while (i < j && y < int(area.bottom))
        {
            size_t k = i;
            int pw = 0;
            while (k < j)
            {
                const size_t len = charLen(k);
                const int cw = charWidth(k, len);
                if (k > i && x + pw + cw > right) break;
                pw += cw;
                k += len;
            }
            m_pieces.push_back(Piece{RECT{x, y, x + pw, y + lineHeight}, i, k, linkOf[i]});
            x += pw;
            i = k;
            if (i < j)
            {
                x = left;
                y += lineHeight;
            }
        }
        i = j;
    }
    DeleteDC(dc);
    return m_pieces;
}

std::vector<RECT> CHtmlView::GetLinkRects(size_t index)
{
    std::vector<RECT> rects;
    for (const Piece& piece : Layout())
        if (piece.link >= 0 && size_t(piece.link) == index) rects.push_back(piece.rect);
    return rects;
}

int CHtmlView::LinkAt(POINT point)
{
    for (const Piece& piece : Layout())
        if (piece.link >= 0 && point.x >= piece.rect.left && point.x < piece.rect.right && point.y >= piece.rect.top &&
            point.y < piece.rect.bottom)
            return piece.link;
    return -1;
}

void CHtmlView::OnLButtonDown(UINT, POINT point)
{
    m_pressedLink = LinkAt(point);
}

void CHtmlView::OnLButtonUp(UINT, POINT point)
{
    const int pressed = m_pressedLink;
    m_pressedLink = -2;
    const int link = LinkAt(point);
    if (link >= 0 && (pressed == -2 || pressed == link)) FollowLink(size_t(link));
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
    const RECT area = TextArea();
    IntersectClipRect(dc.m_hDC, area.left, area.top, area.right, area.bottom);
    dc.SelectObject(GetStockObject(SYSTEM_FONT));
    dc.SetBkMode(TRANSPARENT);
    constexpr COLORREF kLinkColor = RGB(0, 0, 255);
    for (const Piece& piece : Layout())
    {
        RECT rect = piece.rect;
        dc.SetTextColor(piece.link >= 0 ? kLinkColor : RGB(0, 0, 0));
        dc.DrawText(m_text.data() + piece.begin, int(piece.end - piece.begin), &rect,
                    DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
        if (piece.link < 0) continue;
        RECT underline{rect.left, std::min(rect.bottom - 2, area.bottom), rect.right,
                       std::min(rect.bottom - 1, area.bottom)};
        if (underline.bottom > underline.top) dc.FillSolidRect(&underline, kLinkColor);
    }
}
