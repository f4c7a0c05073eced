#pragma once
// The viewer's resource ids.
#include "platform/types.h"

constexpr UINT IDP_OLE_INIT_FAILED = 100;
constexpr UINT IDR_MAINFRAME = 128;   // menu, accelerators, icon and document-template string
constexpr UINT IDR_VARNELTYPE = 129;  // the document type's icon
