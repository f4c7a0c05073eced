/*
 * Provides the one application printer, the print and printer set-up dialogs, the printing of a
 * text document, and the preview pane. Before showing anything, both dialogs give an active
 * PrintDialogSeam the chance to answer, and count each such answer. printText lays out a copy of
 * the document at the page size of the device it paints on. It then draws the printer's page range
 * one page-high band at a time. makePreviewPane paints the preview at once through the caller's
 * paint action, and returns null when that gives no page.
 */
#include "platform/print.h"

#include <QAbstractTextDocumentLayout>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>
#include <memory>

namespace ostrel::print {

// The printer is a function-local static made on first use and kept for the whole run, so settings
// chosen in either dialog carry over to later printings.
QPrinter& applicationPrinter() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

// Returns true when a seam answered, with its answer in accepted; returning false leaves accepted
// untouched, so the caller shows the real dialog.
bool answerFromSeam(PrintDialogSeam::Kind kind, QPrinter& printer, bool& accepted) {
    PrintDialogSeam* seam = PrintDialogSeam::Active();
    if (!seam)
        return false;
    ++seam->m_count;
    accepted = seam->m_answer(kind, printer);
    return true;
}

bool runPrintDialog(QPrinter& printer, QWidget* parent) {
    bool accepted = false;
    if (answerFromSeam(PrintDialogSeam::Kind::Print, printer, accepted))
        return accepted;
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool runPrintSetupDialog(QPrinter& printer, QWidget* parent) {
    bool accepted = false;
    if (answerFromSeam(PrintDialogSeam::Kind::PrintSetup, printer, accepted))
        return accepted;
    // The print dialog without the page range of one printing: the printer chosen, and the paper and
    // orientation under its Properties, stay in the printer for the next printing.
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle("Print Setup");
    // Setting the options replaces all of them, so page range, selection and current page are not
    // offered.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // Where the dialog has no such button box or OK button, the label stays as it was.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText("OK");
    return dialog.exec() == QDialog::Accepted;
}

void printText(const QTextDocument& text, const QFont& font, const QPrinter& printer, QPagedPaintDevice& pages) {
    // A clone is laid out, so the caller's document keeps its own font, wrapping and page size.
    const std::unique_ptr<QTextDocument> document(text.clone());
    document->setDefaultFont(font);
    QTextOption option = document->defaultTextOption();
    // Lines wrap at word boundaries, and a word wider than the page breaks anywhere.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    document->documentLayout()->setPaintDevice(&pages);
    // The paint rectangle is in device pixels at the device's dpi; making its size the document's
    // page size puts page N at y from (N-1) times its height.
    const QRectF page = pages.pageLayout().paintRectPixels(pages.logicalDpiX());
    document->setPageSize(page.size());

    QPainter painter(&pages);
    // If the painter failed to begin on the device, nothing is printed.
    if (!painter.isActive())
        return;
    const int count = document->pageCount();
    int first = 1, last = count;
    // A range is used only when one is chosen and it starts above 0. A toPage of 0 means the last
    // page, and the end is capped at the page count: from 2 to 9 on a 5-page text prints pages 2
    // to 5.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = std::min(count, printer.toPage() > 0 ? printer.toPage() : count);
    }
    for (int number = first; number <= last; ++number) {
        // The painter has already begun the first page, so a new page is started only before each
        // page after it.
        if (number > first)
            pages.newPage();
        // The layout keeps every line whole on one page; each page shows its own band of the text.
        const QRectF band(0, (number - 1) * page.height(), page.width(), page.height());
        painter.save();
        // Shifting up by the band's top draws band N at the page's origin: with a 1000-pixel page,
        // page 3 shows y from 2000 to 3000.
        painter.translate(0, -band.top());
        painter.setClipRect(band);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = band;
        // Text is drawn black whatever the palette is.
        context.palette.setColor(QPalette::Text, Qt::black);
        document->documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

QWidget* makePreviewPane(QPrinter& printer, int pages, PreviewActions actions, QWidget* parent) {
    auto* pane = new QWidget(parent);
    auto* preview = new QPrintPreviewWidget(&printer, pane);
    preview->setObjectName("printPreview");
    QObject::connect(preview, &QPrintPreviewWidget::paintRequested, pane, actions.paint);
    // Any pages value other than 2 shows one page.
    preview->setViewMode(pages == 2 ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView);
    // The pages are painted now rather than when first shown, so that a preview without any is never shown.
    preview->updatePreview();
    if (preview->pageCount() == 0) {
        delete pane;
        return nullptr;
    }

    auto* buttons = new QHBoxLayout;
    auto addButton = [&](const QString& caption, auto onClick) {
        auto* button = new QPushButton(caption, pane);
        // Object names are the captions without ampersands, spaces and dots, such as PrevPage from
        // "Pre&v Page".
        button->setObjectName(QString(caption).remove('&').remove(' ').remove('.'));
        buttons->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, pane, onClick);
        return button;
    };
    addButton("&Print...", actions.print);
    addButton("&Next Page", [preview] { preview->setCurrentPage(preview->currentPage() + 1); });
    addButton("Pre&v Page", [preview] { preview->setCurrentPage(preview->currentPage() - 1); });
    // This click action is empty; the toggle is connected below because it needs the button
    // itself.
    QPushButton* pagesButton = addButton(pages == 2 ? "&One Page" : "&Two Page", [] {});
    QObject::connect(pagesButton, &QPushButton::clicked, pane, [preview, pagesButton, changed = actions.pagesChanged] {
        // Switches between the two modes, relabels the button to offer the other mode, and reports
        // the new count, 1 or 2.
        const bool two = preview->viewMode() != QPrintPreviewWidget::FacingPagesView;
        preview->setViewMode(two ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView);
        pagesButton->setText(two ? "&One Page" : "&Two Page");
        changed(two ? 2 : 1);
    });
    addButton("Zoom &In", [preview] { preview->zoomIn(); });
    addButton("Zoom &Out", [preview] { preview->zoomOut(); });
    addButton("&Close", actions.close);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    // A stretch factor of 1 gives the preview all the spare height below the buttons.
    layout->addWidget(preview, 1);
    return pane;
}

}  // namespace ostrel::print
