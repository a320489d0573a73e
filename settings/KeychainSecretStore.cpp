#include "KeychainSecretStore.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {
SecretResult::Status statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError: return SecretResult::Status::Ok;
    case QKeychain::EntryNotFound: return SecretResult::Status::NotFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented: return SecretResult::Status::Unavailable;
    default: return SecretResult::Status::Failed;
    }
}

// Runs the job to its end and reports how it went.
SecretResult finish(QKeychain::Job &job)
{
    job.setAutoDelete(false);
    bool done = false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&done, &loop] {
        done = true;
        loop.quit();
    });
    job.start();
    // No user input while waiting, so the dialog that asked cannot be pressed again.
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    SecretResult result;
    result.status = statusOf(job.error());
    if (!result.ok())
        result.error = job.errorString();
    return result;
}
} // namespace

KeychainSecretStore::KeychainSecretStore(const QString &service) : m_service(service) {}

SecretResult KeychainSecretStore::read(const QString &name)
{
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(name);
    SecretResult result = finish(job);
    if (result.ok())
        result.value = job.textData();
    return result;
}

SecretResult KeychainSecretStore::write(const QString &name, const QString &secret)
{
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(name);
    job.setTextData(secret);
    return finish(job);
}

SecretResult KeychainSecretStore::remove(const QString &name)
{
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(name);
    return finish(job);
}
