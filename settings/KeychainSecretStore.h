#pragma once

#include "SecretStore.h"

// The system's secret store through QtKeychain (the Secret Service or KWallet here, the
// Keychain or Credential Manager elsewhere). Each call waits for its job in a local event
// loop that takes no user input, so it must run on the thread of the application object.
class KeychainSecretStore : public SecretStore
{
public:
    // service groups the secrets of both programs in the store.
    explicit KeychainSecretStore(const QString &service = QStringLiteral("velmer"));

    SecretResult read(const QString &name) override;
    SecretResult write(const QString &name, const QString &secret) override;
    SecretResult remove(const QString &name) override;

private:
    QString m_service;
};
