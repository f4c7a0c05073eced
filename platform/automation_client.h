#pragma once
// The client side of automation: an object created by programmatic identifier in a server process of its
// own, started for this creation, and called by dispatch identifier.
#include "platform/automation_types.h"

// The connection to one object in one server process.
struct IDispatch;
typedef IDispatch* LPDISPATCH;

// Why an automation request failed.
class COleException {
public:
    SCODE m_sc = S_OK;
};

class COleDispatchDriver {
public:
    COleDispatchDriver();
    ~COleDispatchDriver();
    COleDispatchDriver(const COleDispatchDriver&) = delete;
    COleDispatchDriver& operator=(const COleDispatchDriver&) = delete;

    // Finds the server registered for the identifier, starts it and creates the object; FALSE, quietly,
    // when any of that fails, with the reason in *pError when one is given: REGDB_E_CLASSNOTREG (no
    // server registered for the identifier), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) (its registered
    // program is not there), CO_E_SERVER_EXEC_FAILURE (it could not be started, or did not answer), or
    // the server's own refusal.
    BOOL CreateDispatch(LPCTSTR lpszProgID, COleException* pError = nullptr);
    // Releases the object (the server then ends); nothing when none is held.
    void ReleaseDispatch();
    // Calls the member. The arguments follow pbParamInfo (VTS_BSTR: a LPCTSTR). Waits, painting but holding
    // the user's input, until the server answers; a failure is reported in the stop-icon error box.
    // Without an object it does nothing. Results are not supported: vtRet must be VT_EMPTY.
    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);

    LPDISPATCH m_lpDispatch;
    BOOL m_bAutoRelease;
};
