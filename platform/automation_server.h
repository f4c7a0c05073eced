#pragma once
// The server side of automation: class factories, the application lock, and the objects they serve.
// A server process serves the clients' requests arriving on its inherited channel (automation_channel.h).
#include <functional>
#include <string>
#include <vector>

#include "platform/automation_types.h"

// What an automation object offers the channel: its dispatch map, and the end of the client's reference.
class CAutomationObject {
public:
    using Arguments = std::vector<std::string>;
    struct Method {
        const char* name;
        const char* params;  // VTS_ string: one type byte per argument
        std::function<void(CAutomationObject&, const Arguments&)> call;
    };
    // The methods in the order of the map: the first has dispatch identifier 1.
    using DispatchMap = std::vector<Method>;

    virtual ~CAutomationObject() = default;
    virtual const DispatchMap& GetDispatchMap() const = 0;
    // The client's last reference has gone: the object closes itself.
    virtual void OnFinalRelease() = 0;
};

// A dispatch-map row for a method taking one string and returning nothing.
template <class T>
CAutomationObject::Method DispMethod(const char* name, void (T::*method)(LPCTSTR)) {
    return {name, VTS_BSTR, [method](CAutomationObject& self, const CAutomationObject::Arguments& arguments) {
                (dynamic_cast<T&>(self).*method)(arguments.at(0).c_str());
            }};
}

// The application lock: an application started for automation ends when the last lock goes.
void AfxOleLockApp();
void AfxOleUnlockApp();
// Under user control (started by hand), the application does not end with the last lock.
void AfxOleSetUserCtrl(BOOL bUserCtrl);
BOOL AfxOleGetUserCtrl();

class COleObjectFactory {
public:
    COleObjectFactory(REFCLSID clsid, BOOL bMultiInstance, LPCTSTR lpszProgID);
    virtual ~COleObjectFactory();
    COleObjectFactory(const COleObjectFactory&) = delete;
    COleObjectFactory& operator=(const COleObjectFactory&) = delete;

    // Starts serving the requests of the client that started this process; FALSE when no client did.
    static BOOL RegisterAll();
    // Writes the registration of every factory that has a programmatic identifier.
    static BOOL UpdateRegistryAll(BOOL bRegister = TRUE);

    REFCLSID GetClassID() const { return m_clsid; }
    BOOL IsRegistered() const { return m_bRegistered; }
    BOOL IsMultiInstance() const { return m_bMultiInstance; }
    void Revoke() { m_bRegistered = FALSE; }

    // Makes the object for a client's creation request; nullptr when it cannot.
    virtual CAutomationObject* OnCreateObject() = 0;

protected:
    // The registration: this program as the local server of the class, under the programmatic identifier.
    BOOL RegisterServer(const std::string& progId, const std::string& typeName) const;
    virtual BOOL UpdateRegistry(LPCTSTR lpszProgID = nullptr);

    CLSID m_clsid;
    BOOL m_bMultiInstance;
    std::string m_strProgID;

private:
    BOOL m_bRegistered = FALSE;
};
