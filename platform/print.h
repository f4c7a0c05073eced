#pragma once
// Printing: the application's printer (what Print Setup changes), the print and printer set-up dialogs
// with their test seam, the printing of a text, and the print-preview pane a frame shows in its view's place.
#include <functional>
#include <utility>

#include "platform/test_seam.h"

class QFont;
class QPagedPaintDevice;
class QPrinter;
class QTextDocument;
class QWidget;

namespace ostrel::print {

// One printer for the whole run, as the print set-up left it.
QPrinter& applicationPrinter();

// Shows the platform's print dialog; false when the user cancels.
bool runPrintDialog(QPrinter& printer, QWidget* parent);
// Shows the printer set-up: the choice of printer, its paper and orientation, which the next printing
// uses. False when the user cancels.
bool runPrintSetupDialog(QPrinter& printer, QWidget* parent);

// Prints the text page by page in the font (sized in points, so that it comes out on paper at that size),
// wrapped to the width of the page, in the printer's page range; nothing is added to the pages. The
// pages go where the printing puts them: the printer, the PDF file it prints to, or a preview.
void printText(const QTextDocument& text, const QFont& font, const QPrinter& printer, QPagedPaintDevice& pages);

// Test seam: while one exists, the print and printer set-up dialogs are not shown; the answer gets the
// printer (to set it up, say, for a PDF file) and returns whether the dialog was accepted.
class PrintDialogSeam : public TestSeam<PrintDialogSeam> {
public:
    enum class Kind { Print, PrintSetup };
    using Answer = std::function<bool(Kind, QPrinter&)>;
    explicit PrintDialogSeam(Answer answer) : m_answer(std::move(answer)) {}
    int Count() const { return m_count; }

private:
    friend bool answerFromSeam(Kind, QPrinter&, bool&);
    Answer m_answer;
    int m_count = 0;
};

struct PreviewActions {
    std::function<void(QPrinter*)> paint;   // renders the content onto the preview's printer
    std::function<void()> print;            // the preview's Print button
    std::function<void()> close;            // its Close button
    std::function<void(int)> pagesChanged;  // one or two pages shown side by side
};
// The preview: a row of buttons over the pages; pages is 1 or 2. Null when painting gave no page.
QWidget* makePreviewPane(QPrinter& printer, int pages, PreviewActions actions, QWidget* parent);

}  // namespace ostrel::print
