/*
 * Turns each SecretStore operation into one QtKeychain job under the service name, then maps the
 * job's outcome to the SecretResult that SecretStore::call waits for. A failure carries the job's
 * error text, and only a successful read carries a value.
 */
#include "KeychainSecretStore.h"

#include <qt6keychain/keychain.h>

namespace {
// NoBackendAvailable and NotImplemented become Unavailable, which SaveOptions treats as having no
// store at all. Any error not named here becomes Failed.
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
} // namespace

KeychainSecretStore::KeychainSecretStore(const QString &service) : m_service(service) {}

void KeychainSecretStore::start(Operation operation, const QString &name, const QString &secret,
                                Done done)
{
    QKeychain::Job *job = nullptr;
    switch (operation) {
    case Operation::Read: job = new QKeychain::ReadPasswordJob(m_service); break;
    case Operation::Write: {
        auto *writing = new QKeychain::WritePasswordJob(m_service);
        writing->setTextData(secret);
        job = writing;
        break;
    }
    case Operation::Remove: job = new QKeychain::DeletePasswordJob(m_service); break;
    }
    job->setKey(name);
    // The job deletes itself once finished; one the store never answers outlives the wait.
    job->setAutoDelete(true);
    // The job is also the connection's context, so the connection goes away with the job. done may
    // still run after SecretStore::call has timed out, and call then drops the answer.
    QObject::connect(job, &QKeychain::Job::finished, job, [done](QKeychain::Job *finished) {
        SecretResult result;
        result.status = statusOf(finished->error());
        if (!result.ok())
            result.error = finished->errorString();
        else if (auto *reading = qobject_cast<QKeychain::ReadPasswordJob *>(finished))
            result.value = reading->textData();
        done(result);
    });
    job->start();
}
