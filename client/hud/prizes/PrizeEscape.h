#pragma once
// Esc on the treasure box and the turn table: a press asks the window's close question once
// however long the key is held, and the press that answered a question asks nothing again.

class CPrizeEscape
{
public:
    // Each frame the window is drawn: a key let go ends the press, and whether a question was
    // on show is kept for the next frame's Esc.
    void Frame();
    // An Esc reached the window: 1 when it is a press of its own that may ask.
    int Take();

private:
    int m_bSpent = 0;    // the Esc held now has asked or answered already
    int m_bBoxSeen = 0;  // a question was on show in the last frame
};
