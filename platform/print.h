#pragma once
// Printing: the application's printer (what Print Setup changes), the print and page set-up dialogs with
// their test seam, and the print-preview pane a frame shows in its view's place.
#include <functional>

class QPrinter;
class QWidget;

namespace ostrel::print {

// One printer for the whole run, as the print set-up left it.
QPrinter& applicationPrinter();

// Shows the platform's print dialog; false when the user cancels.
bool runPrintDialog(QPrinter& printer, QWidget* parent);
// Shows the page set-up dialog; false when the user cancels.
bool runPageSetupDialog(QPrinter& printer, QWidget* parent);

// Test seam: while one exists, the print and page set-up dialogs are not shown; the answer gets the printer
// (to set it up, say, for a PDF file) and returns whether the dialog was accepted.
class PrintDialogSeam {
public:
    enum class Kind { Print, PageSetup };
    using Answer = std::function<bool(Kind, QPrinter&)>;
    explicit PrintDialogSeam(Answer answer);
    ~PrintDialogSeam();
    PrintDialogSeam(const PrintDialogSeam&) = delete;
    PrintDialogSeam& operator=(const PrintDialogSeam&) = delete;
    int Count() const { return m_count; }

private:
    friend bool answerFromSeam(Kind, QPrinter&, bool&);
    Answer m_answer;
    int m_count = 0;
    PrintDialogSeam* m_outer;
};

struct PreviewActions {
    std::function<void(QPrinter*)> paint;  // renders the content onto the preview's printer
    std::function<void()> print;           // the preview's Print button
    std::function<void()> close;           // its Close button
    std::function<void(int)> pagesChanged; // one or two pages shown side by side
};
// The preview: a row of buttons over the pages; pages is 1 or 2.
QWidget* makePreviewPane(QPrinter& printer, int pages, PreviewActions actions, QWidget* parent);

}  // namespace ostrel::print
