/*
 * Invokes dispatch id 1 as a method with one string argument.
 */
#include "calculator/viewer_driver.h"

void CViewerDriver::ShowCheat(LPCTSTR lpszCheat) {
    static const BYTE parms[] = VTS_BSTR;
    InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, lpszCheat);
}
