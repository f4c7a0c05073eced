#pragma once
// The busy cursor over the whole application for as long as the object lives: around work the user waits
// for, such as opening or saving a large file. Message boxes shown meanwhile keep the usual pointer.
#include <QGuiApplication>

class CWaitCursor {
public:
    CWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
