#pragma once

#include <QHash>
#include <QString>
#include <chrono>
#include <functional>

// The outcome of one secret-store operation. The secret travels only in value.
struct SecretResult
{
    enum class Status
    {
        Ok,
        NotFound,    // the store works but holds no secret of that name
        Unavailable, // there is no secret store on this system
        Failed,      // the store is there but refused or failed; see error
        TimedOut     // the store gave no answer in time (say, it waits to be unlocked)
    };
    Status status = Status::Failed;
    QString value; // the secret read; empty for every other operation
    QString error; // never contains the secret

    bool ok() const { return status == Status::Ok; }
};

// One named secret at a time in the system's secret store. Each call waits for the store's
// answer, at most timeout(), so callers can treat it like a file read or write; a store that
// asks the user to create or unlock it never holds a window up for longer than that.
class SecretStore
{
public:
    enum class Operation
    {
        Read,
        Write,
        Remove
    };
    using Done = std::function<void(const SecretResult &result)>;

    static constexpr std::chrono::milliseconds DefaultTimeout{5000};

    virtual ~SecretStore();

    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    std::chrono::milliseconds timeout() const { return m_timeout; }

    SecretResult read(const QString &name);
    SecretResult write(const QString &name, const QString &secret);
    // Removing a secret that is not there reports NotFound.
    SecretResult remove(const QString &name);

protected:
    // Starts one operation on the thread of the application object. done is called once with
    // the outcome, at once or later from the event loop; an answer after the timeout is
    // dropped. secret is empty but for Write.
    virtual void start(Operation operation, const QString &name, const QString &secret,
                       Done done) = 0;

private:
    SecretResult call(Operation operation, const QString &name, const QString &secret);

    std::chrono::milliseconds m_timeout = DefaultTimeout;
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

protected:
    void start(Operation operation, const QString &name, const QString &secret, Done done) override;
    // The answer the store gives at once.
    SecretResult answer(Operation operation, const QString &name, const QString &secret);

private:
    bool m_available = true;
    bool m_refusing = false;
    QHash<QString, QString> m_secrets;
};
