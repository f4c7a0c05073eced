#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/test_seam.h"
#include "platform/types.h"

// A message box captioned with the application's name, with the icon and buttons the style asks for.
// Returns the id of the button pressed (IDOK, IDCANCEL, IDYES, ...).
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = UINT(-1));

// The box itself, for windows that choose their own caption; `owner` may be null.
int ShowMessageBox(HWND owner, LPCTSTR caption, LPCTSTR text, UINT type);

// The buttons a style shows, in order; the first of them is what a recorder answers by default.
std::vector<int> MessageBoxButtons(UINT type);

// Test seam: while one exists, every message box is recorded and answered at once instead of shown.
class MessageBoxRecorder : public TestSeam<MessageBoxRecorder> {
public:
    struct Box {
        std::string caption;
        std::string text;
        UINT style;
    };
    using Answer = std::function<int(const Box&)>;

    // Without an answer, each box is answered with its default button.
    explicit MessageBoxRecorder(Answer answer = {}) : m_answer(std::move(answer)) {}

    const std::vector<Box>& Boxes() const { return m_boxes; }
    void Clear() { m_boxes.clear(); }

private:
    friend int ShowMessageBox(HWND, LPCTSTR, LPCTSTR, UINT);
    Answer m_answer;
    std::vector<Box> m_boxes;
};
