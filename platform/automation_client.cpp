#include "platform/automation_client.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdarg>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "platform/automation_channel.h"
#include "platform/automation_message_filter.h"
#include "platform/automation_registration.h"
#include "platform/message_box.h"
#include "platform/registry.h"

using ostrel::automation::Channel;
using ostrel::automation::Frame;
using ostrel::automation::Kind;

struct IDispatch {
    ostrel::automation::StartedServer server;
    bool broken = false;  // the server has gone or answered nonsense: no more calls
    WId window = 0;       // the window the server shows for the call, once it has said so
};

namespace {

// Creation waits this long for a server that started but does not answer; calls wait as long as the user.
constexpr int kCreationTimeoutMs = 30000;
constexpr int kReleaseTimeoutMs = 10000;

struct Answer {
    HRESULT status = S_OK;
    std::string description;
};

const char kServerEnded[] = "The automation server ended before the call was complete.";

// Keeps the window the server reports; false when the report is malformed.
bool takeWindow(IDispatch& connection, const Frame& frame) {
    ostrel::automation::Reader in(frame.payload);
    const uint64_t window = in.u64();
    if (!in.ok() || !in.atEnd() || window == 0 || window > std::numeric_limits<WId>::max())
        return false;
    connection.window = WId(window);
    return true;
}

// Reads what the server sends until `done` says so or the time is up (-1: no limit); the channel's last
// status. The window the server reports on the way is kept, and is not something `done` sees. Every wait
// goes through the message filter, creation and release as well as the call: input held in the call
// would otherwise take effect while the object is still being released.
Channel::Status awaitChannel(IDispatch& connection, Frame& frame, int timeoutMs,
                             const std::function<bool(Channel::Status)>& done) {
    Channel& channel = *connection.server.channel;
    Channel::Status status = Channel::Status::NeedMore;
    // Takes every whole frame that has arrived; true once `done`.
    const auto takeArrived = [&] {
        do {
            status = channel.receive(frame);
            if (status == Channel::Status::Frame && frame.kind == Kind::Window) {
                if (takeWindow(connection, frame))
                    continue;
                status = Channel::Status::Invalid;
            }
            if (done(status))
                return true;
        } while (status == Channel::Status::Frame);
        return false;
    };
    if (takeArrived())
        return status;
    bool finished = false;
    QSocketNotifier notifier(channel.fd(), QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        if (!takeArrived())
            return;
        finished = true;
        notifier.setEnabled(false);
    });
    bool expired = false;
    QTimer timer;
    if (timeoutMs >= 0) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&expired] { expired = true; });
        timer.start(timeoutMs);
    }
    ostrel::automation::waitFilteringMessages([&] { return finished || expired; },
                                              [&connection] { return connection.window; });
    return status;
}

// Waits for the server's reply to the last request; false, with the connection broken, when none came.
bool awaitReply(IDispatch& connection, Answer& answer, int timeoutMs) {
    Frame frame;
    const Channel::Status status =
        awaitChannel(connection, frame, timeoutMs, [](Channel::Status s) { return s != Channel::Status::NeedMore; });
    if (status == Channel::Status::Frame && frame.kind == Kind::Reply) {
        ostrel::automation::Reader in(frame.payload);
        answer.status = static_cast<HRESULT>(in.u32());
        answer.description = in.bytes().toStdString();
        if (in.ok() && in.atEnd())
            return true;
    }
    connection.broken = true;
    answer.status = RPC_E_DISCONNECTED;
    answer.description = kServerEnded;
    return false;
}

// After the last release the server ends; its end closes the channel.
bool awaitServerEnd(IDispatch& connection, int timeoutMs) {
    Frame frame;
    return awaitChannel(connection, frame, timeoutMs, [](Channel::Status s) {
               return s == Channel::Status::Closed || s == Channel::Status::Invalid;
           }) != Channel::Status::NeedMore;
}

// The server process outlives our interest in it by a moment; it is reaped when it ends.
void letProcessEnd(std::unique_ptr<QProcess> process, bool kill) {
    if (!process)
        return;
    if (kill)
        process->kill();
    process->waitForFinished(kill ? 1000 : 100);
    if (process->state() == QProcess::NotRunning || !QCoreApplication::instance())
        return;
    QProcess* ending = process.release();
    ending->setParent(QCoreApplication::instance());
    QObject::connect(ending, &QProcess::finished, ending, &QObject::deleteLater);
}

void closeConnection(IDispatch* connection, bool kill) {
    connection->server.channel.reset();
    letProcessEnd(std::move(connection->server.process), kill);
    delete connection;
}

}  // namespace

COleDispatchDriver::COleDispatchDriver() : m_lpDispatch(nullptr), m_bAutoRelease(TRUE) {}

COleDispatchDriver::~COleDispatchDriver() { ReleaseDispatch(); }

BOOL COleDispatchDriver::CreateDispatch(LPCTSTR lpszProgID, COleException* pError) {
    ReleaseDispatch();
    const auto fail = [pError](SCODE reason) {
        if (pError)
            pError->m_sc = reason;
        return FALSE;
    };
    auto server = ostrel::automation::findLocalServer(lpszProgID ? lpszProgID : "");
    if (!server)
        return fail(REGDB_E_CLASSNOTREG);
    const QString executable = QString::fromStdString(server->executable);
    if (!QFileInfo(executable).isFile())
        return fail(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    auto started = ostrel::automation::startServer(executable, {QStringLiteral("-Embedding")});
    if (!started)
        return fail(CO_E_SERVER_EXEC_FAILURE);
    auto* connection = new IDispatch{std::move(*started)};
    Answer answer;
    bool sent = connection->server.channel->send(
        Kind::Create, ostrel::automation::Writer().bytes(QByteArray::fromStdString(server->classId)).take());
    if (!sent || !awaitReply(*connection, answer, kCreationTimeoutMs) || answer.status != S_OK) {
        closeConnection(connection, true);
        return fail(answer.status != S_OK && answer.status != RPC_E_DISCONNECTED ? answer.status
                                                                                 : CO_E_SERVER_EXEC_FAILURE);
    }
    m_lpDispatch = connection;
    m_bAutoRelease = TRUE;
    return TRUE;
}

void COleDispatchDriver::ReleaseDispatch() {
    if (!m_lpDispatch)
        return;
    IDispatch* connection = m_lpDispatch;
    m_lpDispatch = nullptr;
    bool answered = false;
    if (m_bAutoRelease && !connection->broken && connection->server.channel->send(Kind::Release, {})) {
        Answer answer;
        answered = awaitReply(*connection, answer, kReleaseTimeoutMs) && awaitServerEnd(*connection, kReleaseTimeoutMs);
    }
    closeConnection(connection, !answered && !connection->broken);
}

void COleDispatchDriver::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void*, const BYTE* pbParamInfo,
                                      ...) {
    if (!m_lpDispatch)
        return;
    Answer answer;
    if (m_lpDispatch->broken) {
        answer.status = RPC_E_DISCONNECTED;
        answer.description = kServerEnded;
    } else if (vtRet != VT_EMPTY) {
        answer.status = DISP_E_TYPEMISMATCH;
        answer.description = "Type mismatch.";
    } else {
        const char* types =
            reinterpret_cast<const char*>(pbParamInfo ? pbParamInfo : reinterpret_cast<const BYTE*>(""));
        ostrel::automation::Writer out;
        out.u32(static_cast<uint32_t>(dwDispID)).u16(wFlags).u8(static_cast<uint8_t>(std::strlen(types)));
        va_list arguments;
        va_start(arguments, pbParamInfo);
        bool supported = true;
        for (const char* type = types; *type; ++type) {
            if (*type != VT_BSTR) {
                supported = false;
                break;
            }
            const char* text = va_arg(arguments, const char*);
            out.u16(VT_BSTR).bytes(QByteArray(text ? text : ""));
        }
        va_end(arguments);
        if (!supported) {
            answer.status = DISP_E_TYPEMISMATCH;
            answer.description = "Type mismatch.";
        } else if (!m_lpDispatch->server.channel->send(Kind::Invoke, out.take())) {
            m_lpDispatch->broken = true;
            answer.status = RPC_E_DISCONNECTED;
            answer.description = kServerEnded;
        } else {
            awaitReply(*m_lpDispatch, answer, -1);
        }
    }
    if (answer.status != S_OK)
        AfxMessageBox(answer.description.c_str(), MB_OK | MB_ICONSTOP);
}
