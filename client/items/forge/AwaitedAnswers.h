#pragma once
// The requests a window sent and the server has not yet answered: a server's result is taken
// only as the answer to one of them.

class CAwaitedAnswers
{
public:
    // A request went to the server (at most kMost are kept).
    void Asked()
    {
        if (m_nAsked < kMost) ++m_nAsked;
    }
    // An answer came: 1 when a request awaited it, which it then answers.
    int Take()
    {
        if (m_nAsked <= 0) return 0;
        --m_nAsked;
        return 1;
    }
    int Count() const { return m_nAsked; }

private:
    static constexpr int kMost = 16;
    int m_nAsked = 0;
};
