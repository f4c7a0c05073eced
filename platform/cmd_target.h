#pragma once

#include <functional>
#include <vector>

#include "platform/types.h"

class CCmdTarget;
class CDC;
class CWnd;

// What one message carries to its handler. Commands and notifications carry their id in `id`.
struct MessageArgs {
    UINT id = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    void* extra = nullptr;  // command routing's extra data (for example an update-interface object)
};

// One row of a message map: a window message, or (message WM_COMMAND) a command or notification code
// for a range of ids, and the handler it reaches.
struct MessageMapEntry {
    UINT message = 0;
    int code = 0;
    UINT firstId = 0, lastId = 0;
    std::function<LRESULT(CCmdTarget&, const MessageArgs&)> call;
};

// A class's own rows, chained to its base class's map.
struct CMessageMap {
    const CMessageMap* base = nullptr;
    std::vector<MessageMapEntry> entries;
};

// Declares the message map of a class that has one; its definition is
//   const CMessageMap& CMyClass::ClassMessageMap() {
//       static const CMessageMap map{&CBase::ClassMessageMap(), { OnBnClicked(1022, &CMyClass::OnThing), ... }};
//       return map;
//   }
#define DECLARE_MESSAGE_MAP()                                                       \
public:                                                                             \
    static const CMessageMap& ClassMessageMap();                                    \
    const CMessageMap& GetMessageMap() const override { return ClassMessageMap(); } \
                                                                                    \
private:

// The root of message handling: owns a message map and receives routed commands.
class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    static const CMessageMap& ClassMessageMap();
    virtual const CMessageMap& GetMessageMap() const { return ClassMessageMap(); }

    // Offers a command (or a notification code with its id) to this target's map; TRUE when a row took it.
    // Windows that route further (a dialog to the application, a frame to its view and document) extend it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra = nullptr);

    // The first row, searching this class's map and then its bases', for a message (and code and id).
    const MessageMapEntry* FindMessageEntry(UINT message, int code = 0, UINT id = 0) const;
};

// Row makers. Each takes a handler with its natural signature.

// A command (menu item, accelerator or button) with id `id`.
template <class T>
MessageMapEntry OnCommand(UINT id, void (T::*handler)()) {
    return {WM_COMMAND, int(CN_COMMAND), id, id, [handler](CCmdTarget& target, const MessageArgs&) -> LRESULT {
                (static_cast<T&>(target).*handler)();
                return 0;
            }};
}

// Commands with ids from `firstId` to `lastId`; the handler receives the id.
template <class T>
MessageMapEntry OnCommandRange(UINT firstId, UINT lastId, void (T::*handler)(UINT)) {
    return {WM_COMMAND, int(CN_COMMAND), firstId, lastId,
            [handler](CCmdTarget& target, const MessageArgs& args) -> LRESULT {
                (static_cast<T&>(target).*handler)(args.id);
                return 0;
            }};
}

// A notification `code` from control `id`.
template <class T>
MessageMapEntry OnNotification(UINT code, UINT id, void (T::*handler)()) {
    return {WM_COMMAND, int(code), id, id, [handler](CCmdTarget& target, const MessageArgs&) -> LRESULT {
                (static_cast<T&>(target).*handler)();
                return 0;
            }};
}

template <class T>
MessageMapEntry OnBnClicked(UINT id, void (T::*handler)()) {
    return OnNotification(BN_CLICKED, id, handler);
}
template <class T>
MessageMapEntry OnEnKillFocus(UINT id, void (T::*handler)()) {
    return OnNotification(EN_KILLFOCUS, id, handler);
}

// Window messages, each with the handler's natural arguments.
template <class T>
MessageMapEntry OnWindowMessage(UINT message, void (T::*handler)()) {
    return {message, 0, 0, 0, [handler](CCmdTarget& target, const MessageArgs&) -> LRESULT {
                (static_cast<T&>(target).*handler)();
                return 0;
            }};
}
template <class T>
MessageMapEntry OnWmPaint(void (T::*handler)()) {
    return OnWindowMessage(WM_PAINT, handler);
}
template <class T>
MessageMapEntry OnWmClose(void (T::*handler)()) {
    return OnWindowMessage(WM_CLOSE, handler);
}

template <class T>
MessageMapEntry OnWmTimer(void (T::*handler)(UINT_PTR)) {
    return {WM_TIMER, 0, 0, 0, [handler](CCmdTarget& target, const MessageArgs& args) -> LRESULT {
                (static_cast<T&>(target).*handler)(UINT_PTR(args.wParam));
                return 0;
            }};
}

// The character code in wParam; the repeat count in the low word of lParam, the key flags in the high word.
template <class T>
MessageMapEntry OnWmChar(void (T::*handler)(UINT, UINT, UINT)) {
    return {WM_CHAR, 0, 0, 0, [handler](CCmdTarget& target, const MessageArgs& args) -> LRESULT {
                (static_cast<T&>(target).*handler)(UINT(args.wParam), LOWORD(UINT_PTR(args.lParam)),
                                                   HIWORD(UINT_PTR(args.lParam)));
                return 0;
            }};
}

template <class T>
MessageMapEntry OnWmSysCommand(void (T::*handler)(UINT, LPARAM)) {
    return {WM_SYSCOMMAND, 0, 0, 0, [handler](CCmdTarget& target, const MessageArgs& args) -> LRESULT {
                (static_cast<T&>(target).*handler)(UINT(args.wParam), args.lParam);
                return 0;
            }};
}

template <class T>
MessageMapEntry OnWmQueryDragIcon(HCURSOR (T::*handler)()) {
    return {WM_QUERYDRAGICON, 0, 0, 0, [handler](CCmdTarget& target, const MessageArgs&) -> LRESULT {
                return reinterpret_cast<LRESULT>((static_cast<T&>(target).*handler)());
            }};
}

// WM_CTLCOLOR carries the device context in wParam and a CtlColorArgs in lParam.
struct CtlColorArgs {
    CWnd* pWnd;
    UINT nCtlColor;
};
template <class T>
MessageMapEntry OnWmCtlColor(HBRUSH (T::*handler)(CDC*, CWnd*, UINT)) {
    return {WM_CTLCOLOR, 0, 0, 0, [handler](CCmdTarget& target, const MessageArgs& args) -> LRESULT {
                const auto* color = reinterpret_cast<const CtlColorArgs*>(args.lParam);
                return reinterpret_cast<LRESULT>((static_cast<T&>(target).*handler)(reinterpret_cast<CDC*>(args.wParam),
                                                                                    color->pWnd, color->nCtlColor));
            }};
}
