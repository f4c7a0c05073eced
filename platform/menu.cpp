#include "platform/menu.h"

#include <QCoreApplication>
#include <QMenu>

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    m_items.push_back(Item{nFlags, nIDNewItem, CString(lpszNewItem)});
    return TRUE;
}

const CMenu::Item* CMenu::Find(UINT id, UINT flags) const {
    if (flags & MF_BYPOSITION)
        return id < m_items.size() ? &m_items[id] : nullptr;
    for (const Item& item : m_items) {
        if (!(item.flags & (MF_SEPARATOR | MF_POPUP)) && item.id == id)
            return &item;
    }
    return nullptr;
}

CMenu::Item* CMenu::Find(UINT id, UINT flags) {
    return const_cast<Item*>(static_cast<const CMenu*>(this)->Find(id, flags));
}

UINT CMenu::GetMenuItemID(int nPos) const {
    if (nPos < 0 || std::size_t(nPos) >= m_items.size())
        return UINT(-1);
    const Item& item = m_items[std::size_t(nPos)];
    return item.flags & MF_POPUP ? UINT(-1) : item.flags & MF_SEPARATOR ? 0 : UINT(item.id);
}

int CMenu::GetMenuString(UINT nIDItem, CString& text, UINT nFlags) const {
    const Item* item = Find(nIDItem, nFlags);
    text = item ? item->text : CString();
    return text.GetLength();
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    Item* item = Find(nIDEnableItem, nEnable);
    if (!item)
        return UINT(-1);
    const UINT previous = item->flags & (MF_GRAYED | MF_DISABLED);
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    Item* item = Find(nIDCheckItem, nCheck);
    if (!item)
        return UINT(-1);
    const UINT previous = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~MF_CHECKED) | (nCheck & MF_CHECKED);
    return previous;
}

CMenu* CMenu::GetSubMenu(int nPos) const {
    if (nPos < 0 || std::size_t(nPos) >= m_items.size() || !(m_items[std::size_t(nPos)].flags & MF_POPUP))
        return nullptr;
    return reinterpret_cast<CMenu*>(m_items[std::size_t(nPos)].id);
}

void CMenu::Fill(QMenu* menu, const std::function<void(UINT)>& onChoose) const {
    for (const Item& item : m_items) {
        if (item.flags & MF_SEPARATOR) {
            menu->addSeparator();
            continue;
        }
        // The text after a tab is the item's shortcut, shown at the right.
        const QString text = item.text.ToQString();
        if (item.flags & MF_POPUP) {
            QMenu* sub = menu->addMenu(text);
            reinterpret_cast<const CMenu*>(item.id)->Fill(sub, onChoose);
            continue;
        }
        QAction* action = menu->addAction(text);
        action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
        if (item.flags & MF_CHECKED) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        const UINT id = UINT(item.id);
        // The choice is carried out once the menu has closed, as the platform's menus do.
        QObject::connect(action, &QAction::triggered, menu, [onChoose, id] {
            QMetaObject::invokeMethod(QCoreApplication::instance(), [onChoose, id] { onChoose(id); }, Qt::QueuedConnection);
        });
    }
}

QMenu* CMenu::Popup(QWidget* parent, const QPoint& globalPos, std::function<void(UINT)> onChoose) const {
    auto* menu = new QMenu(parent);
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    Fill(menu, onChoose);
    menu->popup(globalPos);
    return menu;
}
