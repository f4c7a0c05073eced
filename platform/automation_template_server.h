#pragma once
// The class factory that serves each automation object as a new document of a document template.
#include "platform/automation_server.h"

class CDocTemplate;

enum OLE_APPTYPE { OAT_INPLACE_SERVER = 0, OAT_SERVER = 1, OAT_CONTAINER = 2, OAT_DISPATCH_OBJECT = 3 };

class COleTemplateServer : public COleObjectFactory {
public:
    COleTemplateServer();

    // bMultiInstance: each creation gets a process of its own.
    void ConnectTemplate(REFCLSID clsid, CDocTemplate* pDocTemplate, BOOL bMultiInstance);
    // Registers this program as the local server of the template's document type (its registry file type
    // and type name). Only dispatch objects exist here: the application type adds nothing.
    BOOL UpdateRegistry(OLE_APPTYPE nAppType);
    BOOL UpdateRegistry(LPCTSTR lpszProgID = nullptr) override;

    // A new, hidden document of the template, marked modified.
    CAutomationObject* OnCreateObject() override;

private:
    CDocTemplate* m_pDocTemplate = nullptr;
};
