#pragma once

#include "SecretStore.h"

#include <QList>

// A secret store for tests: it keeps secrets in memory like MemorySecretStore, counts every
// call by kind, and can hang: a hanging store starts each call and never answers, like a
// wallet waiting to be created or unlocked. Held answers can be given late.
class ScriptedSecretStore : public MemorySecretStore
{
public:
    ScriptedSecretStore();

    void setHanging(bool hanging) { m_hanging = hanging; }
    int reads() const { return m_reads; }
    int writes() const { return m_writes; }
    int removes() const { return m_removes; }
    int calls() const { return m_reads + m_writes + m_removes; }
    // Answers the calls a hanging store held back, after their callers gave up.
    void answerHeld();

protected:
    void start(Operation operation, const QString &name, const QString &secret, Done done) override;

private:
    struct Held
    {
        Operation operation;
        QString name;
        QString secret;
        Done done;
    };
    bool m_hanging = false;
    int m_reads = 0;
    int m_writes = 0;
    int m_removes = 0;
    QList<Held> m_held;
};
