#include "SecretStore.h"

SecretStore::~SecretStore() = default;

SecretResult MemorySecretStore::read(const QString &name)
{
    if (!m_available)
        return {SecretResult::Status::Unavailable, {}, {}};
    const auto found = m_secrets.constFind(name);
    if (found == m_secrets.cend())
        return {SecretResult::Status::NotFound, {}, {}};
    return {SecretResult::Status::Ok, *found, {}};
}

SecretResult MemorySecretStore::write(const QString &name, const QString &secret)
{
    if (!m_available)
        return {SecretResult::Status::Unavailable, {}, {}};
    if (m_refusing)
        return {SecretResult::Status::Failed, {}, QStringLiteral("The store is locked.")};
    m_secrets.insert(name, secret);
    return {SecretResult::Status::Ok, {}, {}};
}

SecretResult MemorySecretStore::remove(const QString &name)
{
    if (!m_available)
        return {SecretResult::Status::Unavailable, {}, {}};
    if (m_refusing)
        return {SecretResult::Status::Failed, {}, QStringLiteral("The store is locked.")};
    if (!m_secrets.remove(name))
        return {SecretResult::Status::NotFound, {}, {}};
    return {SecretResult::Status::Ok, {}, {}};
}
