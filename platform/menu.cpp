/*
 * Keeps a menu as a flat list of items in the order they were appended, and builds a fresh Qt menu
 * from that list each time it pops up. Find looks an item up by position or by id, and
 * GetMenuString reads an item's text through it. Popup makes a menu that deletes itself as it
 * hides, fills it through Fill, and passes each chosen id to the caller's callback only after the
 * menu has closed.
 */
#include "platform/menu.h"

#include <QCoreApplication>
#include <QMenu>

// Duplicate ids are all kept, and Find by command returns the first one that is not a separator.
BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    m_items.push_back(Item{nFlags, nIDNewItem, CString(lpszNewItem)});
    return TRUE;
}

const CMenu::Item* CMenu::Find(UINT id, UINT flags) const {
    // By position, separators count as items: position 2 of [Open, separator, Exit] is Exit.
    if (flags & MF_BYPOSITION)
        return id < m_items.size() ? &m_items[id] : nullptr;
    for (const Item& item : m_items) {
        if (!(item.flags & MF_SEPARATOR) && item.id == id)
            return &item;
    }
    return nullptr;
}

// A position out of range gives UINT(-1), and a separator gives 0.
UINT CMenu::GetMenuItemID(int nPos) const {
    if (nPos < 0 || std::size_t(nPos) >= m_items.size())
        return UINT(-1);
    const Item& item = m_items[std::size_t(nPos)];
    return item.flags & MF_SEPARATOR ? 0 : UINT(item.id);
}

int CMenu::GetMenuString(UINT nIDItem, CString& text, UINT nFlags) const {
    const Item* item = Find(nIDItem, nFlags);
    // When no item is found, text is emptied, so the length returned is 0.
    text = item ? item->text : CString();
    return text.GetLength();
}

void CMenu::Fill(QMenu* menu, const std::function<void(UINT)>& onChoose) const {
    for (const Item& item : m_items) {
        if (item.flags & MF_SEPARATOR) {
            menu->addSeparator();
            continue;
        }
        // The text after a tab is the item's shortcut, shown at the right.
        QAction* action = menu->addAction(item.text.ToQString());
        // A grayed item is still shown, but it cannot be chosen.
        action->setEnabled(!(item.flags & MF_GRAYED));
        const UINT id = UINT(item.id);
        // The choice is carried out once the menu has closed, as the platform's menus do.
        QObject::connect(action, &QAction::triggered, menu, [onChoose, id] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [onChoose, id] { onChoose(id); }, Qt::QueuedConnection);
        });
    }
}

QMenu* CMenu::Popup(QWidget* parent, const QPoint& globalPos, std::function<void(UINT)> onChoose) const {
    auto* menu = new QMenu(parent);
    // The menu deletes itself after it hides, whether or not an item was chosen, so the caller
    // must not keep the returned pointer past that.
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    Fill(menu, onChoose);
    menu->popup(globalPos);
    return menu;
}
