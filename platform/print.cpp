#include "platform/print.h"

#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace ostrel::print {

namespace {

PrintDialogSeam*& currentSeam() {
    static PrintDialogSeam* seam = nullptr;
    return seam;
}

}  // namespace

QPrinter& applicationPrinter() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

PrintDialogSeam::PrintDialogSeam(Answer answer) : m_answer(std::move(answer)), m_outer(currentSeam()) {
    currentSeam() = this;
}

PrintDialogSeam::~PrintDialogSeam() { currentSeam() = m_outer; }

bool answerFromSeam(PrintDialogSeam::Kind kind, QPrinter& printer, bool& accepted) {
    PrintDialogSeam* seam = currentSeam();
    if (!seam) return false;
    ++seam->m_count;
    accepted = seam->m_answer(kind, printer);
    return true;
}

bool runPrintDialog(QPrinter& printer, QWidget* parent) {
    bool accepted = false;
    if (answerFromSeam(PrintDialogSeam::Kind::Print, printer, accepted)) return accepted;
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool runPageSetupDialog(QPrinter& printer, QWidget* parent) {
    bool accepted = false;
    if (answerFromSeam(PrintDialogSeam::Kind::PageSetup, printer, accepted)) return accepted;
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

QWidget* makePreviewPane(QPrinter& printer, int pages, PreviewActions actions, QWidget* parent) {
    auto* pane = new QWidget(parent);
    auto* preview = new QPrintPreviewWidget(&printer, pane);
    preview->setObjectName("printPreview");
    QObject::connect(preview, &QPrintPreviewWidget::paintRequested, pane, actions.paint);
    preview->setViewMode(pages == 2 ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView);

    auto* buttons = new QHBoxLayout;
    auto addButton = [&](const QString& caption, auto onClick) {
        auto* button = new QPushButton(caption, pane);
        button->setObjectName(QString(caption).remove('&').remove(' ').remove('.'));
        buttons->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, pane, onClick);
        return button;
    };
    addButton("&Print...", actions.print);
    addButton("&Next Page", [preview] { preview->setCurrentPage(preview->currentPage() + 1); });
    addButton("Pre&v Page", [preview] { preview->setCurrentPage(preview->currentPage() - 1); });
    QPushButton* pagesButton = addButton(pages == 2 ? "&One Page" : "&Two Page", [] {});
    QObject::connect(pagesButton, &QPushButton::clicked, pane, [preview, pagesButton, changed = actions.pagesChanged] {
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
    layout->addWidget(preview, 1);
    return pane;
}

}  // namespace ostrel::print
