/*
 * Provides an edit view that wraps lines and prints through the edit view base. The message map
 * adds a reflected change notification that keeps the document unmodified, and routes the print
 * commands to the generic view handlers. The document reaches this view to set its font and text
 * and to serialize it.
 */
#include "viewer/varnel1_show_view.h"

#include "viewer/varnel1_show_doc.h"

IMPLEMENT_DYNCREATE(CVarnel1ShowView)

const CMessageMap& CVarnel1ShowView::ClassMessageMap() {
    static const CMessageMap map{&CEditView::ClassMessageMap(),
                                 {
                                     OnControlReflect(EN_CHANGE, &CVarnel1ShowView::OnChange),
                                     OnCommand(ID_FILE_PRINT, &CView::OnFilePrint),
                                     OnCommand(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint),
                                     OnCommand(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview),
                                 }};
    return map;
}

// The cast relies on this view being attached only to CVarnel1ShowDoc.
CVarnel1ShowDoc* CVarnel1ShowView::GetDocument() const { return static_cast<CVarnel1ShowDoc*>(CView::GetDocument()); }

BOOL CVarnel1ShowView::PreCreateWindow(CREATESTRUCT& cs) {
    BOOL result = CEditView::PreCreateWindow(cs);
    // Cleared after the base call has set its styles, so the removal takes effect.
    cs.style &= ~(ES_AUTOHSCROLL | WS_HSCROLL);
    return result;
}

BOOL CVarnel1ShowView::OnPreparePrinting(CPrintInfo* pInfo) { return CEditView::OnPreparePrinting(pInfo); }

void CVarnel1ShowView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) { CEditView::OnBeginPrinting(pDC, pInfo); }

void CVarnel1ShowView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) { CEditView::OnEndPrinting(pDC, pInfo); }

// Found before the edit view's own handling of the same notification, which therefore never marks the
// document modified: an edit clears the mark instead.
void CVarnel1ShowView::OnChange() {
    // No document means there is no flag to clear.
    if (CDocument* document = CView::GetDocument())
        document->SetModifiedFlag(FALSE);
}
