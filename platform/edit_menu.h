#pragma once

class QLineEdit;

// Gives an edit control the platform's plain context menu: Undo, Cut, Copy, Paste, Delete and Select
// All, each available when it can act. It names no shortcuts: a field that filters its characters
// drops the clipboard keys, so a shortcut shown there would promise what the field does not do.
void UseEditContextMenu(QLineEdit* edit);
