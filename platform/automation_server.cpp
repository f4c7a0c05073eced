/*
 * Serves, in a process started by an automation client, the requests arriving on the channel it
 * inherited. One ClientSession reads framed requests whenever the socket becomes readable and
 * answers each with a status and a description. Create makes one object through the first
 * registered factory whose class id text matches. Invoke looks the method up by dispatch
 * identifier and checks the argument types before calling it. Release, or the end of the
 * connection, gives the object its final release. The lock count, user control and the session
 * together decide when the process quits.
 */
#include "platform/automation_server.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/automation_channel.h"
#include "platform/automation_registration.h"

using ostrel::automation::Channel;
using ostrel::automation::Kind;

namespace {

// Each factory adds itself here on construction and removes itself on destruction. The list is a
// function-local static, so factories that are themselves statics find it ready.
std::vector<COleObjectFactory*>& factories() {
    static std::vector<COleObjectFactory*> all;
    return all;
}

// Lock count and user control together decide quitting: the process quits only when the count is
// zero and user control is FALSE. User control starts TRUE, so nothing quits until
// AfxOleSetUserCtrl(FALSE) is called.
int gLockCount = 0;
BOOL gUserCtrl = TRUE;

// While a call runs: tells the client the first window the call shows, so that the client's busy dialog
// can bring that window forward.
class ShownWindowReporter : public QObject {
public:
    explicit ShownWindowReporter(std::function<void(WId)> report) : report_(std::move(report)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~ShownWindowReporter() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    // Only the first Show of a top-level Window or Dialog is reported. The filter always returns
    // false, so the event still reaches the widget.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (reported_ || event->type() != QEvent::Show)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow() ||
            (widget->windowType() != Qt::Window && widget->windowType() != Qt::Dialog))
            return false;
        reported_ = true;
        report_(widget->winId());
        return false;
    }

private:
    std::function<void(WId)> report_;
    bool reported_ = false;
};

void quitWhenIdle() {
    // Queued, so that a quit asked for before the event loop runs is not lost.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

// The one client of this process, its one object, and what it asks for.
class ClientSession {
public:
    explicit ClientSession(std::unique_ptr<Channel> channel) : channel_(std::move(channel)) {
        // Each time the channel's descriptor becomes readable, serve runs.
        notifier_ = std::make_unique<QSocketNotifier>(channel_->fd(), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { serve(); });
    }

private:
    void reply(HRESULT status, const std::string& description) {
        channel_->send(Kind::Reply, ostrel::automation::Writer()
                                        .u32(static_cast<uint32_t>(status))
                                        .bytes(QByteArray::fromStdString(description))
                                        .take());
    }

    void serve() {
        ostrel::automation::Frame frame;
        // Every complete frame already buffered is handled in one call. NeedMore waits for the
        // next readable signal, and once the client is gone no more frames are handled.
        while (!gone_) {
            switch (channel_->receive(frame)) {
            case Channel::Status::NeedMore: return;
            case Channel::Status::Frame: handle(frame); break;
            case Channel::Status::Invalid:
                std::fprintf(stderr, "automation: a malformed request arrived; the connection is closed\n");
                clientGone();
                return;
            case Channel::Status::Closed: clientGone(); return;
            }
        }
    }

    void handle(const ostrel::automation::Frame& frame) {
        ostrel::automation::Reader in(frame.payload);
        switch (frame.kind) {
        case Kind::Create: {
            std::string classId = in.bytes().toStdString();
            if (!in.ok() || !in.atEnd())
                return refuse();
            return create(classId);
        }
        // Invoke payload: a u32 id, u16 flags, a u8 count, then for each argument a u16 type and
        // its bytes.
        case Kind::Invoke: {
            DISPID id = static_cast<DISPID>(in.u32());
            WORD flags = in.u16();
            uint8_t count = in.u8();
            CAutomationObject::Arguments arguments;
            std::string types;
            for (uint8_t i = 0; i < count && in.ok(); ++i) {
                const uint16_t type = in.u16();
                // A type must fit in one byte of the VTS_ string it is compared with. Zero would
                // end that string early, and anything above 255 would not fit.
                if (type == 0 || type > 0xFF)
                    return refuse();
                types += static_cast<char>(type);
                arguments.push_back(in.bytes().toStdString());
            }
            // Trailing bytes or a short payload end the connection instead of calling anything.
            if (!in.ok() || !in.atEnd())
                return refuse();
            return invoke(id, flags, types, arguments);
        }
        // Releasing with no object held still answers S_OK.
        case Kind::Release:
            if (!in.atEnd())
                return refuse();
            releaseObject();
            return reply(S_OK, {});
        // Only this side sends Reply and Window frames, so a client that sends one is cut off.
        case Kind::Reply:
        case Kind::Window: return refuse();
        }
    }

    void refuse() {
        std::fprintf(stderr, "automation: an unexpected request arrived; the connection is closed\n");
        clientGone();
    }

    void create(const std::string& classId) {
        // A second Create is refused without touching the object already held.
        if (object_)
            return reply(E_FAIL, "This server serves one object only.");
        auto& all = factories();
        auto factory = std::find_if(all.begin(), all.end(), [&](COleObjectFactory* f) {
            return f->IsRegistered() && GuidToText(f->GetClassID()) == classId;
        });
        if (factory == all.end())
            return reply(CO_E_SERVER_EXEC_FAILURE, "The class is not served here.");
        // A factory for single-use servers serves one creation: a second client gets a process of its own.
        if ((*factory)->IsMultiInstance())
            (*factory)->Revoke();
        object_ = (*factory)->OnCreateObject();
        if (!object_)
            return reply(E_FAIL, "The object could not be created.");
        reply(S_OK, {});
    }

    void invoke(DISPID id, WORD flags, const std::string& types, const CAutomationObject::Arguments& arguments) {
        if (!object_)
            return reply(RPC_E_DISCONNECTED, "The object is not connected to the server.");
        const auto& map = object_->GetDispatchMap();
        // Dispatch identifiers are 1-based positions in the map: id 3 calls map[2], and 0,
        // negatives or ids past the end are not found. Only plain method calls are accepted.
        if (id < 1 || static_cast<size_t>(id) > map.size() || flags != DISPATCH_METHOD)
            return reply(DISP_E_MEMBERNOTFOUND, "Member not found.");
        const auto& method = map[static_cast<size_t>(id - 1)];
        // The count is checked before the types, so two arguments sent to a one-string method give
        // a bad parameter count rather than a type mismatch.
        if (types.size() != std::char_traits<char>::length(method.params))
            return reply(DISP_E_BADPARAMCOUNT, "Invalid number of parameters.");
        if (types != method.params)
            return reply(DISP_E_TYPEMISMATCH, "Type mismatch.");
        // The method may run a modal loop for as long as the user likes; the client waits and sends nothing,
        // and an end of the connection meanwhile is taken up once the method has returned.
        notifier_->setEnabled(false);
        {
            // The reporter lives only while the method runs, so a Window frame can reach the
            // client before the Reply.
            ShownWindowReporter reporter(
                [this](WId window) { channel_->send(Kind::Window, ostrel::automation::Writer().u64(window).take()); });
            method.call(*object_, arguments);
        }
        notifier_->setEnabled(true);
        reply(S_OK, {});
    }

    void releaseObject() {
        if (!object_)
            return;
        // object_ is cleared before OnFinalRelease, so the object is never released twice, even if
        // that call leads back here.
        CAutomationObject* object = object_;
        object_ = nullptr;
        object->OnFinalRelease();
    }

    // No request can arrive any more: what the client held is released, and nothing keeps the process.
    void clientGone() {
        gone_ = true;
        notifier_->setEnabled(false);
        releaseObject();
        // With a lock still held, or under user control, the process stays after its client has
        // gone.
        if (gLockCount == 0 && !gUserCtrl)
            quitWhenIdle();
    }

    std::unique_ptr<Channel> channel_;
    std::unique_ptr<QSocketNotifier> notifier_;
    CAutomationObject* object_ = nullptr;
    bool gone_ = false;
};

// Holds the process's one session, created by RegisterAll.
std::unique_ptr<ClientSession>& session() {
    static std::unique_ptr<ClientSession> theSession;
    return theSession;
}

}  // namespace

void AfxOleLockApp() { ++gLockCount; }

void AfxOleUnlockApp() {
    // Extra unlocks leave the count at zero. Only the unlock that brings it to zero can quit.
    if (gLockCount > 0 && --gLockCount == 0 && !gUserCtrl)
        quitWhenIdle();
}

void AfxOleSetUserCtrl(BOOL bUserCtrl) { gUserCtrl = bUserCtrl; }

BOOL AfxOleGetUserCtrl() { return gUserCtrl; }

COleObjectFactory::COleObjectFactory(REFCLSID clsid, BOOL bMultiInstance, LPCTSTR lpszProgID)
    : m_clsid(clsid), m_bMultiInstance(bMultiInstance), m_strProgID(lpszProgID ? lpszProgID : "") {
    factories().push_back(this);
}

COleObjectFactory::~COleObjectFactory() { std::erase(factories(), this); }

BOOL COleObjectFactory::RegisterAll() {
    auto channel = ostrel::automation::takeInheritedChannel();
    if (!channel) {
        // Only the client that starts a server can reach it: without one, no request will ever come.
        std::fprintf(stderr, "automation: started for automation without a client; nothing to serve\n");
        if (gLockCount == 0 && !gUserCtrl)
            quitWhenIdle();
        return FALSE;
    }
    // Factories are marked registered only when a client's channel exists, so create can match
    // them only then.
    for (auto* factory : factories())
        factory->m_bRegistered = TRUE;
    session() = std::make_unique<ClientSession>(std::move(channel));
    return TRUE;
}

BOOL COleObjectFactory::UpdateRegistryAll(BOOL bRegister) {
    BOOL ok = TRUE;
    // Unregistering is not done: FALSE writes nothing and reports success.
    if (!bRegister)
        return ok;
    for (auto* factory : factories())
        if (!factory->m_strProgID.empty() && !factory->UpdateRegistry())
            ok = FALSE;
    return ok;
}

BOOL COleObjectFactory::UpdateRegistry(LPCTSTR lpszProgID) {
    // The identifier doubles as the type name.
    std::string progId = lpszProgID ? lpszProgID : m_strProgID;
    return RegisterServer(progId, progId);
}

BOOL COleObjectFactory::RegisterServer(const std::string& progId, const std::string& typeName) const {
    if (progId.empty())
        return FALSE;
    // LocalServer32 gets this program's own path alone, which is what a client later starts.
    std::string executable = QCoreApplication::applicationFilePath().toStdString();
    return ostrel::automation::registerLocalServer(progId, GuidToText(m_clsid), typeName, executable) ? TRUE : FALSE;
}
