/*
 * Chooses where one printing's pages go and reports whether they went out. A native printer is
 * painted on directly. A printer that prints to a file gets a PDF writer of the job's own over a
 * file the job opened, copying the printer's resolution, page layout, title, creator and PDF
 * version. A printer with no file name gets no device. finish either closes the writer and checks
 * the file or reads the native printer's state, and fail records the cause.
 */
#include "platform/print_job.h"

#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace ostrel::print {

PrintJob::PrintJob(QPrinter& printer) : printer_(printer) {
    // Native output paints straight onto the printer, and no file is opened.
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        pages_ = &printer;
        return;
    }
    // A PDF printer without a file is what Qt gives when no printer is set up at all.
    if (printer.outputFileName().isEmpty()) {
        fail("No printer is available.");
        return;
    }
    file_ = std::make_unique<QFile>(printer.outputFileName());
    // Truncate empties an existing file before anything is written.
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(printer.outputFileName() + ": " + file_->errorString());
        return;
    }
    writer_ = std::make_unique<QPdfWriter>(file_.get());
    writer_->setResolution(printer.resolution());
    writer_->setPageLayout(printer.pageLayout());
    writer_->setTitle(printer.docName());
    writer_->setCreator(printer.creator());
    writer_->setPdfVersion(printer.pdfVersion());
    pages_ = writer_.get();
}

PrintJob::~PrintJob() = default;

bool PrintJob::finish() {
    if (writer_) {
        // Destroying the writer ends its PDF, and its last bytes reach the file before the file is
        // checked.
        writer_.reset();
        // A write that failed is remembered by the file; its buffer's last bytes fail only here.
        const bool written = file_->flush() && file_->error() == QFileDevice::NoError;
        if (!written)
            fail(file_->fileName() + ": " + file_->errorString());
        file_->close();
        // Removal is limited to a regular file with that name.
        if (!written && QFileInfo(file_->fileName()).isFile())
            file_->remove();
        file_.reset();
    } else if (pages_ && (printer_.printerState() == QPrinter::Error || printer_.printerState() == QPrinter::Aborted)) {
        fail({});
    }
    // After finish there is no device, and a second call returns the same result.
    pages_ = nullptr;
    return !failed_;
}

void PrintJob::fail(const QString& cause) {
    failed_ = true;
    failure_ = cause;
}

bool choosePrinter(QPrinter& printer, const QString& name) {
    // A name the system does not know leaves the printer unchanged.
    if (QPrinterInfo::printerInfo(name).isNull())
        return false;
    printer.setPrinterName(name);
    return true;
}

}  // namespace ostrel::print
