#pragma once
// A document type made known to the desktop: in the registry's classes root as the programs expect it,
// and as a desktop entry under $XDG_DATA_HOME/applications that Linux desktops read. It offers the program
// for its files and makes it the default for none: no mimeapps.list is written.
#include <QIcon>
#include <string>

namespace ostrel::shell {

struct DocumentType {
    std::string typeId;     // e.g. Varnel1Show.Document
    std::string typeName;   // the name users see
    std::string extension;  // e.g. .txt
    std::string appTitle;   // the desktop entry's name
    std::string executable;
    QIcon icon;
    bool compat = true;       // with the icon and the print and print-to commands
    bool ddeRequests = true;  // with the dynamic-data-exchange request of each command
};

// The registry entries: the type's name and open command, with the compatibility entries its icon and its
// print and print-to commands, each command also with its dynamic-data-exchange request when asked for
// (kept for readers of the registry: Linux desktops read the desktop entry).
bool registerInRegistry(const DocumentType& type);
// The desktop entry and its icon; the entry offers the program for the type's files and stays out of the
// application menus. False when either could not be written.
bool writeDesktopEntry(const DocumentType& type);

// Where they go.
std::string desktopEntryPath(const DocumentType& type);
std::string iconPath(const DocumentType& type);

}  // namespace ostrel::shell
