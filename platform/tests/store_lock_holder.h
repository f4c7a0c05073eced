#pragma once
// Another program holding the settings store's lock for as long as this object lives: flock(1), whose
// command says so once it holds the lock and then waits for its input to end.
#include <QProcess>
#include <QString>

class StoreLockHolder {
public:
    explicit StoreLockHolder(const QString& lockPath) {
        m_holder.start("flock", {"--exclusive", lockPath, "--command", "echo locked; exec cat >/dev/null"});
        // The wait ends when the holder speaks or ends; its limit only guards against a hang.
        while (!m_said.contains('\n') && m_holder.waitForReadyRead(30000))
            m_said += m_holder.readAllStandardOutput();
    }
    ~StoreLockHolder() {
        m_holder.closeWriteChannel();
        m_holder.waitForFinished();
    }
    StoreLockHolder(const StoreLockHolder&) = delete;
    StoreLockHolder& operator=(const StoreLockHolder&) = delete;

    bool Holds() const { return m_said == "locked\n"; }

private:
    QProcess m_holder;
    QByteArray m_said;
};
