/*
 * Adapts a document template into a class factory. ConnectTemplate takes the class id, the
 * instance flag and the programmatic identifier (the template's file type id) from the template.
 * Each creation opens a new document, which is itself the automation object handed to the client.
 */
#include "platform/automation_template_server.h"

#include "platform/doc_template.h"
#include "platform/document.h"

COleTemplateServer::COleTemplateServer() : COleObjectFactory(CLSID{}, FALSE, nullptr) {}

void COleTemplateServer::ConnectTemplate(REFCLSID clsid, CDocTemplate* pDocTemplate, BOOL bMultiInstance) {
    m_clsid = clsid;
    m_pDocTemplate = pDocTemplate;
    m_bMultiInstance = bMultiInstance;
    CString progId;
    pDocTemplate->GetDocString(progId, CDocTemplate::regFileTypeId);
    m_strProgID = progId.str();
}

BOOL COleTemplateServer::UpdateRegistry(OLE_APPTYPE) { return UpdateRegistry(static_cast<LPCTSTR>(nullptr)); }

BOOL COleTemplateServer::UpdateRegistry(LPCTSTR lpszProgID) {
    if (!m_pDocTemplate)
        return FALSE;
    CString typeName;
    m_pDocTemplate->GetDocString(typeName, CDocTemplate::regFileTypeName);
    // The type name falls back to the identifier when the template gives none.
    return RegisterServer(lpszProgID ? lpszProgID : m_strProgID, typeName.IsEmpty() ? m_strProgID : typeName.str());
}

CAutomationObject* COleTemplateServer::OnCreateObject() {
    if (!m_pDocTemplate)
        return nullptr;
    CDocument* document = m_pDocTemplate->OpenDocumentFile(nullptr, FALSE);
    if (!document)
        return nullptr;
    if (!document->IsAutomationEnabled()) {
        // A document that does not take automation is closed again, so no unused document is left
        // open.
        document->OnCloseDocument();
        return nullptr;
    }
    document->SetModifiedFlag(TRUE);
    return document;
}
