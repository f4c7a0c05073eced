#include "platform/dialog_template.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "platform/controls.h"
#include "platform/edit_menu.h"
#include "platform/frames.h"
#include "platform/paste_guard.h"
#include "platform/resources.h"
#include "platform/wnd.h"

namespace {

constexpr const char* kStyleProperty = "ostrelStyle";
constexpr const char* kKindProperty = "ostrelKind";

// Tells the control's parent what happened to it, as WM_COMMAND notifications.
void Notify(QWidget* control, UINT code) {
    QWidget* parent = control->parentWidget();
    if (!parent)
        return;
    if (CWnd* owner = CWnd::FromHandlePermanent(parent))
        owner->SendMessage(WM_COMMAND, MAKEWPARAM(UINT(CWnd::GetControlId(control)), code), LPARAM(control));
}

// Keeps the mouse press now on its way to a control from pressing it. Qt moves the focus before it
// delivers the press that moved it, so the press comes right after; the next turn of the event loop
// ends the wait, should none come.
class PressCanceller : public QObject {
public:
    explicit PressCanceller(QWidget* control) : QObject(control) {
        control->installEventFilter(this);
        QTimer::singleShot(0, this, &PressCanceller::Stop);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (m_stopped || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick))
            return false;
        Stop();
        return true;
    }

private:
    void Stop() {
        m_stopped = true;
        deleteLater();
    }
    bool m_stopped = false;
};

// Focus notifications of an edit control. A popup (such as the edit's own context menu) takes no focus
// from it, as the platform's menus do not. A click on another control that the kill-focus handler
// refuses, taking the focus back (as the denominator check does, after its message), presses nothing:
// on the platform the message takes the mouse from the button, which then neither stays down nor
// clicks.
class EditNotifier : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* edit = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::FocusIn) {
            Notify(edit, EN_SETFOCUS);
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::PopupFocusReason)
                return false;
            QPointer<QWidget> clicked = reason == Qt::MouseFocusReason ? QApplication::focusWidget() : nullptr;
            Notify(edit, EN_KILLFOCUS);
            if (clicked && QApplication::focusWidget() != clicked)
                new PressCanceller(clicked);
        }
        return false;
    }
};

class OwnerDrawButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The background erase: the face shows the dialog's own colour.
        painter.fillRect(rect(), palette().window());
        DrawOwnerDrawnItem(this, painter);
    }
};

Qt::Alignment TextAlignment(DWORD style, DWORD center, DWORD right) {
    const DWORD align = style & 0x3;
    return align == center ? Qt::AlignHCenter : align == right ? Qt::AlignRight : Qt::AlignLeft;
}

QString Caption(const DialogItemTemplate& item) { return QString::fromUtf8(item.caption ? item.caption : ""); }

UINT ResourceId(const DialogItemTemplate& item) {
    const QString caption = Caption(item);
    return caption.startsWith(QLatin1Char('#')) ? caption.mid(1).toUInt() : 0;
}

QWidget* CreateEdit(QWidget* dialog, const DialogItemTemplate& item) {
    auto* edit = new QLineEdit(Caption(item), dialog);
    edit->setAlignment(TextAlignment(item.style, ES_CENTER, ES_RIGHT) | Qt::AlignVCenter);
    edit->setReadOnly(item.style & ES_READONLY);
    edit->setFrame(item.style & WS_BORDER);
    // A disabled edit shows its text in the platform's grey for disabled text, dark enough to read on
    // whatever colour its owner gives it.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x6D, 0x6D, 0x6D));
    edit->setPalette(palette);
    edit->installEventFilter(new EditNotifier(edit));
    UseEditContextMenu(edit);
    IgnorePasteKeysWithoutText(edit);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { Notify(edit, EN_CHANGE); });
    return edit;
}

QWidget* CreateButton(QWidget* dialog, const DialogItemTemplate& item, const DialogUnits& units,
                      QButtonGroup*& radioGroup) {
    const DWORD type = item.style & BS_TYPEMASK;
    QAbstractButton* button = nullptr;
    switch (type) {
    case BS_GROUPBOX: {
        auto* group = new GroupFrame(Caption(item), units.BaseY() / 2, dialog);
        // A group box only frames its neighbours: it never covers them or takes their clicks.
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        group->lower();
        return group;
    }
    case BS_AUTORADIOBUTTON: {
        auto* radio = new QRadioButton(Caption(item), dialog);
        radio->setAutoExclusive(false);
        if (!radioGroup || (item.style & WS_GROUP)) {
            radioGroup = new QButtonGroup(dialog);
            radioGroup->setExclusive(true);
        }
        radioGroup->addButton(radio);
        button = radio;
        break;
    }
    case BS_AUTOCHECKBOX: button = new QCheckBox(Caption(item), dialog); break;
    case BS_OWNERDRAW: button = new OwnerDrawButton(Caption(item), dialog); break;
    default: {
        auto* push = new QPushButton(Caption(item), dialog);
        push->setAutoDefault(false);  // the dialog itself decides what Enter presses
        push->setDefault(type == BS_DEFPUSHBUTTON);
        button = push;
        break;
    }
    }
    QObject::connect(button, &QAbstractButton::clicked, button, [button] { Notify(button, BN_CLICKED); });
    return button;
}

QWidget* CreateStatic(QWidget* dialog, const DialogItemTemplate& item) {
    const DWORD type = item.style & SS_TYPEMASK;
    if (type == SS_BLACKFRAME)
        return new BlackFrame(dialog);
    auto* label = new QLabel(dialog);
    if (type == SS_ICON || type == SS_BITMAP) {
        QPixmap picture;
        if (type == SS_ICON) {
            const HICON icon = AfxLoadIcon(ResourceId(item));
            picture = icon ? icon->pixmap(32, 32) : QPixmap();
        } else {
            picture = AfxLoadBitmap(ResourceId(item));
        }
        // Shown at its own size, centred in the control (and cut to it where it is larger).
        label->setPixmap(picture);
        label->setAlignment(Qt::AlignCenter);
        return label;
    }
    label->setText(Caption(item));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(TextAlignment(item.style, SS_CENTER, SS_RIGHT) | Qt::AlignTop);
    return label;
}

QWidget* CreateListBox(QWidget* dialog, const DialogItemTemplate& item) {
    auto* list = new QListWidget(dialog);  // CListBox::AddString keeps a sorted list in order
    if (item.style & LBS_NOTIFY) {
        QObject::connect(list, &QListWidget::currentRowChanged, list, [list] { Notify(list, LBN_SELCHANGE); });
        QObject::connect(list, &QListWidget::itemDoubleClicked, list, [list] { Notify(list, LBN_DBLCLK); });
    }
    return list;
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int alphabet =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_baseX = (alphabet / 26 + 1) / 2;
    m_baseY = metrics.height();
}

int DialogUnits::X(int units) const { return (units * m_baseX + 2) / 4; }
int DialogUnits::Y(int units) const { return (units * m_baseY + 4) / 8; }

QRect DialogUnits::Rect(int x, int y, int cx, int cy) const {
    const int left = X(x), top = Y(y);
    return QRect(left, top, X(x + cx) - left, Y(y + cy) - top);
}

void CreateDialogControls(QWidget* dialog, const DialogTemplate& dlgTemplate, const DialogUnits& units) {
    QButtonGroup* radioGroup = nullptr;
    for (const DialogItemTemplate& item : dlgTemplate.items) {
        const QRect rect = units.Rect(item.x, item.y, item.cx, item.cy);
        QWidget* control = nullptr;
        switch (item.kind) {
        case ControlKind::Edit: control = CreateEdit(dialog, item); break;
        case ControlKind::Button: control = CreateButton(dialog, item, units, radioGroup); break;
        case ControlKind::Static: control = CreateStatic(dialog, item); break;
        case ControlKind::ListBox: control = CreateListBox(dialog, item); break;
        }
        if (item.kind != ControlKind::Button || (item.style & BS_TYPEMASK) != BS_AUTORADIOBUTTON)
            radioGroup = nullptr;  // any other control ends a run of radio buttons
        CWnd::SetControlId(control, item.id);
        control->setProperty(kStyleProperty, uint(item.style));
        control->setProperty(kKindProperty, int(item.kind));
        if (auto* group = dynamic_cast<GroupFrame*>(control))
            group->SetFrameGeometry(rect);
        else
            control->setGeometry(rect);
        const bool takesFocus = item.kind == ControlKind::Edit || item.kind == ControlKind::ListBox ||
                                (item.kind == ControlKind::Button && (item.style & BS_TYPEMASK) != BS_GROUPBOX);
        control->setFocusPolicy(!takesFocus                 ? Qt::NoFocus
                                : (item.style & WS_TABSTOP) ? Qt::StrongFocus
                                                            : Qt::ClickFocus);
        control->setEnabled(!(item.style & WS_DISABLED));
        control->setVisible(item.style & WS_VISIBLE);
    }
}

DWORD GetControlStyle(const QWidget* control) { return control ? control->property(kStyleProperty).toUInt() : 0; }

ControlKind GetControlKind(const QWidget* control) {
    return ControlKind(control ? control->property(kKindProperty).toInt() : 0);
}
