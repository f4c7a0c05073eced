#pragma once

#include <optional>
#include <string>

#include "platform/types.h"

class QPixmap;

// A program's resources live in Qt's resource system, compiled into the program:
//   :/res/strings.txt        one string a line, "<id><TAB><text>", with \n, \t and \\ escapes;
//   :/res/icon/<id>/<file>   the images of one icon, one file for each size;
//   :/res/bitmap/<id>.<ext>  one picture.
std::optional<std::string> AfxResourceString(UINT id);
// The icon stays loaded for the whole run (a shared resource icon); null when there is none.
HICON AfxLoadIcon(UINT id);
// A null pixmap when there is none.
QPixmap AfxLoadBitmap(UINT id);
