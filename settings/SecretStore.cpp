/*
 * Makes the store's callback operations synchronous. call starts one operation and runs a local
 * event loop, without user input, until the answer or the timeout, whichever comes first.
 * MemorySecretStore answers inside start, so its calls never enter the loop.
 */
#include "SecretStore.h"

#include <QEventLoop>
#include <QTimer>
#include <memory>

SecretStore::~SecretStore() = default;

SecretResult SecretStore::read(const QString &name)
{
    return call(Operation::Read, name, {});
}

SecretResult SecretStore::write(const QString &name, const QString &secret)
{
    return call(Operation::Write, name, secret);
}

SecretResult SecretStore::remove(const QString &name)
{
    return call(Operation::Remove, name, {});
}

SecretResult SecretStore::call(Operation operation, const QString &name, const QString &secret)
{
    // Shared with the callback, which may run long after this call has given up.
    struct Waiting
    {
        bool answered = false;
        SecretResult result;
        QEventLoop *loop = nullptr;
    };
    // Shared ownership keeps the record alive for a callback that fires after call has returned.
    // The loop pointer is cleared before return, so such a callback never touches the destroyed
    // loop.
    const auto waiting = std::make_shared<Waiting>();
    QEventLoop loop;
    waiting->loop = &loop;
    start(operation, name, secret, [waiting](const SecretResult &result) {
        // Also drops a second call of done.
        if (waiting->answered)
            return;
        waiting->answered = true;
        waiting->result = result;
        if (waiting->loop)
            waiting->loop->quit();
    });
    // A store that answered inside start has already set answered, so no loop runs.
    if (!waiting->answered) {
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(m_timeout);
        // No user input while waiting, so the window that asked cannot be used again meanwhile.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    waiting->loop = nullptr;
    if (waiting->answered)
        return waiting->result;
    waiting->answered = true; // a late answer is dropped
    // Example: the default 5000 ms shows as "5 seconds".
    const auto seconds = std::chrono::duration<double>(m_timeout).count();
    return {SecretResult::Status::TimedOut,
            {},
            QStringLiteral("The secret store gave no answer within %1 seconds.")
                .arg(seconds, 0, 'g', 3)};
}

void MemorySecretStore::start(Operation operation, const QString &name, const QString &secret,
                              Done done)
{
    done(answer(operation, name, secret));
}

SecretResult MemorySecretStore::answer(Operation operation, const QString &name,
                                       const QString &secret)
{
    if (!m_available)
        return {SecretResult::Status::Unavailable, {}, {}};
    // Reads succeed even in a refusing store; only writes and removes are refused.
    if (operation == Operation::Read) {
        const auto found = m_secrets.constFind(name);
        if (found == m_secrets.cend())
            return {SecretResult::Status::NotFound, {}, {}};
        return {SecretResult::Status::Ok, *found, {}};
    }
    if (m_refusing)
        return {SecretResult::Status::Failed, {}, QStringLiteral("The store is locked.")};
    if (operation == Operation::Write) {
        m_secrets.insert(name, secret);
        return {SecretResult::Status::Ok, {}, {}};
    }
    // QHash::remove returns how many entries it removed, so an absent name gives NotFound.
    if (!m_secrets.remove(name))
        return {SecretResult::Status::NotFound, {}, {}};
    return {SecretResult::Status::Ok, {}, {}};
}
