#pragma once

#include <QHash>
#include <QString>

// The outcome of one secret-store operation. The secret travels only in value.
struct SecretResult
{
    enum class Status
    {
        Ok,
        NotFound,    // the store works but holds no secret of that name
        Unavailable, // there is no secret store on this system
        Failed       // the store is there but refused or failed; see error
    };
    Status status = Status::Failed;
    QString value; // the secret read; empty for every other operation
    QString error; // never contains the secret

    bool ok() const { return status == Status::Ok; }
};

// One named secret at a time in the system's secret store. Every call finishes before it
// returns, so callers can treat it like a file read or write.
class SecretStore
{
public:
    virtual ~SecretStore();

    virtual SecretResult read(const QString &name) = 0;
    virtual SecretResult write(const QString &name, const QString &secret) = 0;
    // Removing a secret that is not there reports NotFound.
    virtual SecretResult remove(const QString &name) = 0;
};

// A store in memory, for tests and for callers that must not touch the system's store.
// An unavailable one answers every call with Unavailable, like a system without a store; a
// refusing one reads but fails every change, like a locked store.
class MemorySecretStore : public SecretStore
{
public:
    void setAvailable(bool available) { m_available = available; }
    void setRefusingChanges(bool refusing) { m_refusing = refusing; }
    bool contains(const QString &name) const { return m_secrets.contains(name); }
    QString value(const QString &name) const { return m_secrets.value(name); }
    int size() const { return int(m_secrets.size()); }

    SecretResult read(const QString &name) override;
    SecretResult write(const QString &name, const QString &secret) override;
    SecretResult remove(const QString &name) override;

private:
    bool m_available = true;
    bool m_refusing = false;
    QHash<QString, QString> m_secrets;
};
