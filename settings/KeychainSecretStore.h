#pragma once

#include "SecretStore.h"

// The system's secret store through QtKeychain (the Secret Service or KWallet here, the
// Keychain or Credential Manager elsewhere). Runs on the thread of the application object.
class KeychainSecretStore : public SecretStore
{
public:
    // service groups the secrets of both programs in the store.
    explicit KeychainSecretStore(const QString &service = QStringLiteral("velmer"));

protected:
    void start(Operation operation, const QString &name, const QString &secret, Done done) override;

private:
    QString m_service;
};
