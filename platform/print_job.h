#pragma once
// One printing onto a printer, from its start to what became of it.
#include <QString>
#include <memory>

class QFile;
class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace ostrel::print {

// Qt's own PDF output neither reports a failed write (a full disk) nor recovers from one: every later
// printing through the same printer writes an empty file. So where the printer prints to a file, the
// pages go to a PDF writer of this job's own over a file it checks, and the printer itself is never
// begun; a printer with nowhere to print is not begun either, as a failed start leaves it unchangeable.
class PrintJob {
public:
    explicit PrintJob(QPrinter& printer);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Where the pages are painted; null when they can go nowhere.
    QPagedPaintDevice* pages() const { return pages_; }
    // Once the pages are painted: whether they all went out. A file left incomplete is removed.
    bool finish();
    // Why the pages did not go out, for the user; empty where nothing more is known.
    const QString& failure() const { return failure_; }

private:
    void fail(const QString& cause);

    QPrinter& printer_;
    std::unique_ptr<QFile> file_;
    std::unique_ptr<QPdfWriter> writer_;
    QPagedPaintDevice* pages_ = nullptr;
    bool failed_ = false;
    QString failure_;
};

// Makes the printer print on the printer of that name; false when there is none.
bool choosePrinter(QPrinter& printer, const QString& name);

}  // namespace ostrel::print
